#pragma once

#include <string>
#include <string_view>

namespace melovia::text {

// Malformed UTF-8 becomes U+FFFD, one per bad sequence, so no input is ever refused.
std::u16string utf8ToUtf16(std::string_view utf8);

// A lone surrogate is encoded as its own three-byte sequence, so nothing is dropped.
std::string utf16ToUtf8(std::u16string_view utf16);
// The same, appended to `out` (no string of its own for each piece).
void appendUtf16AsUtf8(std::string& out, std::u16string_view utf16);

// Every UTF-16 code unit on its own (CESU-8 style): a character outside the BMP becomes
// two three-byte sequences. Needed where a peer expects exactly that form.
std::string utf16CodeUnitsToUtf8(std::u16string_view utf16);

// File names on POSIX systems are bytes and need not be UTF-8. Valid UTF-8 is decoded; every
// byte of an invalid sequence becomes its own lone surrogate U+DC80..U+DCFF, and
// fileNameToBytes turns those back into the bytes, so every name read from disk names the
// same file again (the "surrogateescape" of common practice).
std::u16string fileNameBytesToUtf16(std::string_view bytes);
std::string utf16ToFileNameBytes(std::u16string_view name);

// How many bytes from the start form whole, valid UTF-8 sequences (no overlong forms, no
// surrogates, nothing above U+10FFFF): bytes.size() when all of them do.
std::size_t validUtf8Length(std::string_view bytes);

} // namespace melovia::text
