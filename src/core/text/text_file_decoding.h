#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/ansi_code_page.h"

namespace melovia::text {

enum class TextEncoding { Ansi, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian };

// Only a byte-order mark selects a Unicode form; UTF-8 without one reads as ANSI.
TextEncoding detectEncoding(std::string_view bytes);

// The whole file as text: the byte-order mark is dropped and the first NUL ends the text.
// An odd last byte of a UTF-16 file is ignored.
std::u16string decodeTextFile(std::string_view bytes,
                              const AnsiCodePage& codePage = defaultAnsiCodePage());

// Lines at CR LF, lone CR or lone LF; the breaks are not kept and a final break adds no
// empty line.
std::vector<std::u16string> splitLines(std::u16string_view text);

// decodeTextFile followed by splitLines.
std::vector<std::u16string>
decodeTextFileLines(std::string_view bytes, const AnsiCodePage& codePage = defaultAnsiCodePage());

} // namespace melovia::text
