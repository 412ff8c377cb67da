#pragma once

#include <filesystem>

namespace melovia::environment {

// The host's path rules are those of Windows; on Linux the same rules apply with "/" as the
// delimiter. The style is a parameter so that both are tested on any system.
enum class PathStyle {
    Windows, // "\" delimits folders; a file name also starts after a ":"
    Posix,   // "/" delimits folders
};

constexpr char16_t pathDelimiter(PathStyle style) {
    return style == PathStyle::Windows ? u'\\' : u'/';
}

// The style of the system this runs on.
constexpr PathStyle nativePathStyle() {
    return std::filesystem::path::preferred_separator == '\\' ? PathStyle::Windows
                                                              : PathStyle::Posix;
}

} // namespace melovia::environment
