#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/ansi_code_page.h"

namespace melovia::text {

enum class TextEncoding { Ansi, Utf8, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian };

// The encoding a byte-order mark names; Ansi without one.
TextEncoding markedEncoding(std::string_view bytes);

// How a song file is read. A byte-order mark decides. Without one, the text (the bytes
// before the first NUL) is UTF-8 when it is valid UTF-8 and holds a non-ASCII byte, and ANSI
// otherwise: real ANSI text with letters beyond ASCII is almost never valid UTF-8, while
// UTF-8 read as ANSI would come back doubled from the first write.
TextEncoding detectEncoding(std::string_view bytes);

// The same decision from the first bytes of a file (complete: they are the whole file), or
// nothing while it needs more of them.
std::optional<TextEncoding> detectEncodingOfStart(std::string_view firstBytes, bool complete);

// The whole file as text: the byte-order mark is dropped and the first NUL ends the text.
// An odd last byte of a UTF-16 file is ignored.
std::u16string decodeTextFile(std::string_view bytes,
                              const AnsiCodePage& codePage = defaultAnsiCodePage());
// The same in a given encoding, for files read by other rules than song files.
std::u16string decodeTextFile(std::string_view bytes, TextEncoding encoding,
                              const AnsiCodePage& codePage = defaultAnsiCodePage());

// What decodeTextFile loses of these bytes, as a sentence for the user: a NUL ends the text
// early (also UTF-16 without a byte-order mark, read as ANSI), a byte left over after the
// last UTF-16 unit, or UTF-8 that is not valid. Nothing when the text holds the whole file.
std::optional<std::string> textDecodingLoss(std::string_view bytes,
                                            const AnsiCodePage& codePage = defaultAnsiCodePage());

// Lines at CR LF, lone CR or lone LF; the breaks are not kept and a final break adds no
// empty line.
std::vector<std::u16string> splitLines(std::u16string_view text);

// The line of the text that starts at `at`, split as splitLines splits; moves `at` past its
// break. For readers that need a few lines of a long text without copying them all.
std::u16string_view nextLine(std::u16string_view text, std::size_t& at);

// decodeTextFile followed by splitLines.
std::vector<std::u16string>
decodeTextFileLines(std::string_view bytes, const AnsiCodePage& codePage = defaultAnsiCodePage());

} // namespace melovia::text
