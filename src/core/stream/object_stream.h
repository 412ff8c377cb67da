#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/stream/property_io.h"
#include "core/stream/streamable.h"
#include "core/text/ansi_code_page.h"

namespace melovia::stream {

// The root record of `object` in binary form, or converted to text. The object name is
// the class name without its first character; a collection's items follow as "items".
std::string saveObjectToStream(Streamable& object, bool asText,
                               const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// Reads a binary or text record into the existing object and answers whether the input was
// binary. Properties read before a failure stay applied. Throws StreamError.
bool loadObjectFromStream(Streamable& object, std::string_view bytes,
                          const SkippedPropertyHook& onSkipped = {},
                          const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// Writes through a ".$$$" file that then replaces the target; on failure the target is
// untouched and StreamError carries the reason.
void saveObjectToFile(Streamable& object, const std::filesystem::path& path, bool asText,
                      const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// A text parse error gets CR LF and the file's name (without folder) appended.
bool loadObjectFromFile(Streamable& object, const std::filesystem::path& path,
                        const SkippedPropertyHook& onSkipped = {},
                        const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// The whole file, or StreamError "Cannot open file "%s". reason".
std::string readWholeFile(const std::filesystem::path& path);

} // namespace melovia::stream
