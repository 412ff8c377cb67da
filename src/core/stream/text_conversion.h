#pragma once

#include <string>
#include <string_view>

#include "core/text/ansi_code_page.h"

namespace melovia::stream {

// One binary record (from "TPF0") as text: CR LF lines, two spaces per level, strings in
// 64-character pieces, "." as the decimal separator. Throws StreamError.
std::string convertBinaryToText(std::string_view binary,
                                const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// Parses the text form into one binary record. Throws TextParseError ("... on line N").
std::string convertTextToBinary(std::string_view text,
                                const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

} // namespace melovia::stream
