/*
 * Picks the path style at compile time: Windows where _WIN32 is defined, Posix everywhere else.
 */
#pragma once

#include "core/environment/path_style.h"

namespace melovia::platform {

#ifdef _WIN32
inline constexpr environment::PathStyle nativePathStyle = environment::PathStyle::Windows;
#else
inline constexpr environment::PathStyle nativePathStyle = environment::PathStyle::Posix;
#endif

} // namespace melovia::platform
