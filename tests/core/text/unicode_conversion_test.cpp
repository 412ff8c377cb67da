/*
 * Checks the conversions between UTF-16 and three byte forms: UTF-8, the default ANSI code page
 * and file names. They differ in how they treat what does not fit: malformed UTF-8 becomes a
 * replacement character, the code page writes a question mark, and file names keep the odd bytes
 * so that they can be restored.
 */
#include "core/text/ansi_code_page.h"
#include "core/text/unicode_conversion.h"

#include <gtest/gtest.h>

using namespace melovia::text;

TEST(UnicodeConversion, RoundTripsBmpAndSupplementaryCharacters) {
    const std::u16string text = u"Größe € \U0001F3B5";
    EXPECT_EQ(utf16ToUtf8(text), "Gr\xC3\xB6\xC3\x9F"
                                 "e \xE2\x82\xAC \xF0\x9F\x8E\xB5");
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
}

TEST(UnicodeConversion, EncodesEachCodeUnitOnItsOwnWhenAsked) {
    // The note is the surrogate pair D83C DFB5; each half is written as three bytes, ED A0 BC and
    // ED BE B5, instead of one four-byte sequence.
    EXPECT_EQ(utf16CodeUnitsToUtf8(u"\U0001F3B5"), "\xED\xA0\xBC\xED\xBE\xB5");
}

TEST(UnicodeConversion, ReplacesMalformedUtf8) {
    EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(utf8ToUtf16("\xFF"
                          "b"),
              u"\uFFFD"
              u"b");
    // The overlong pair gives one replacement character, not one for each byte.
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD");
}

TEST(Windows1252, MapsEveryByteAndRefusesWhatItLacks) {
    const auto& cp = defaultAnsiCodePage();
    // The way back only works if no two bytes share a character, so the five bytes that
    // Windows-1252 leaves unassigned need units of their own too.
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = cp.decodeByte(static_cast<unsigned char>(byte));
        EXPECT_EQ(cp.encodeCodeUnit(unit), byte);
    }
    EXPECT_EQ(cp.decode("\x80\x9F\xE4"), u"€Ÿä");
    EXPECT_FALSE(cp.canEncode(u"Ω"));
    EXPECT_EQ(cp.encode(u"aΩ"), "a?");
}

TEST(FileNameBytes, EveryByteSequenceComesBackAndValidUtf8IsDecoded) {
    using namespace melovia::text;
    // ED B2 80 is the surrogate DC80 written as UTF-8. Decoded as such it would come back as the
    // single byte 80, so it has to be treated as invalid bytes.
    const std::string samples[] = {"plain.sng",    "\xC3\xA4rger.sng", "\xE4rger.sng",
                                   "\xFF\xFE",     "\xED\xB2\x80",     "\xF0\x9F\x98\x80 smile",
                                   "\xF0\x9F\x98", "\xC0\xAF",         std::string("a\x80", 2)};
    for (const std::string& bytes : samples) {
        EXPECT_EQ(utf16ToFileNameBytes(fileNameBytesToUtf16(bytes)), bytes) << bytes;
    }
    EXPECT_EQ(fileNameBytesToUtf16("\xC3\xA4"), u"\u00E4");
    // An invalid byte becomes the code unit DC00 plus its value, here DC00 + E4 = DCE4.
    EXPECT_EQ(fileNameBytesToUtf16("\xE4x"), std::u16string({char16_t(0xDCE4), u'x'}));
    EXPECT_EQ(fileNameBytesToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_NE(fileNameBytesToUtf16("\xE4"), fileNameBytesToUtf16("\xF6"));
}
