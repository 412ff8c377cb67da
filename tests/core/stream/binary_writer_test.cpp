/*
 * Pins the bytes BinaryWriter produces and checks that BinaryReader gets the values back. A value
 * is a tag byte and, where needed, a payload, with numbers and lengths in little-endian order. For
 * numbers the caller takes the tag with readTag before asking for the payload, while readString
 * takes the tag itself. Data that ends too early raises StreamError.
 */
#include "core/stream/binary_reader.h"
#include "core/stream/binary_writer.h"

#include "core/stream/stream_error.h"

#include <gtest/gtest.h>

namespace melovia::stream {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

struct IntegerCase {
    std::int64_t value;
    std::string expected;
};

class IntegerTags : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTags, TakeTheSmallestTagThatHoldsTheValue) {
    BinaryWriter out;
    out.writeInteger(GetParam().value);
    EXPECT_EQ(out.bytes(), GetParam().expected);
    BinaryReader in(out.bytes());
    EXPECT_EQ(in.readIntegerPayload(in.readTag()), GetParam().value);
}

// The values sit on or next to the range limits: -128 still fits one byte under tag 2, while -129
// needs two under tag 3 and is FF7F, stored as 7F FF.
INSTANTIATE_TEST_SUITE_P(
    Ranges, IntegerTags,
    ::testing::Values(IntegerCase{127, bytes({2, 0x7F})}, IntegerCase{-128, bytes({2, 0x80})},
                      IntegerCase{128, bytes({3, 0x80, 0})},
                      IntegerCase{-129, bytes({3, 0x7F, 0xFF})},
                      IntegerCase{-32768, bytes({3, 0, 0x80})},
                      IntegerCase{32768, bytes({4, 0, 0x80, 0, 0})},
                      IntegerCase{-32769, bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
                      IntegerCase{0x80000000LL, bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0})}));

struct StringCase {
    std::u16string text;
    std::string expected;
};

class StringTags : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTags, FollowTheUtf8AnsiUtf16Rule) {
    BinaryWriter out;
    out.writeString(GetParam().text);
    EXPECT_EQ(out.bytes(), GetParam().expected);
    BinaryReader in(out.bytes());
    EXPECT_EQ(in.readString(), GetParam().text);
}

// The tag also sets the unit of the length: the umlaut word has 11 characters but 12 UTF-8 bytes,
// so tag 20 stores 12, whereas tag 18 counts UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Examples, StringTags,
    ::testing::Values(
        StringCase{u"", bytes({18, 0, 0, 0, 0})},
        StringCase{u"Titel #2", bytes({6, 8}) + "Titel #2"},
        StringCase{u"\u00DCbersetzung", bytes({20, 12, 0, 0, 0}) + "\xC3\x9C" + "bersetzung"},
        // Three UTF-8 bytes per character: UTF-16 is shorter.
        StringCase{u"\u6B4C", bytes({18, 1, 0, 0, 0, 0x4C, 0x6B})},
        StringCase{std::u16string(256, u'a'), bytes({12, 0, 1, 0, 0}) + std::string(256, 'a')}));

TEST(BinaryWriter, WritesTheNamedIdentifiersAsTheirOwnTags) {
    BinaryWriter out;
    // The first four names match in either letter case and become a bare tag; wsNormal gets tag 7
    // and its length.
    for (const char* name : {"false", "TRUE", "Null", "NIL", "wsNormal"}) {
        out.writeIdentifier(name);
    }
    EXPECT_EQ(out.bytes(), bytes({8, 9, 0, 13, 7, 8}) + "wsNormal");
}

TEST(BinaryWriter, CutsShortStringsAt255Bytes) {
    BinaryWriter out;
    out.writeShortString(std::string(300, 'x'));
    EXPECT_EQ(out.bytes(), bytes({255}) + std::string(255, 'x'));
}

TEST(BinaryWriter, WritesFloatsAsExtendedAndReadsThemBack) {
    BinaryWriter out;
    out.writeExtended(1.5);
    // 1.5 is binary 1.1, so the top mantissa byte is C0, stored last of eight, followed by the
    // exponent 3FFF for a power of zero.
    EXPECT_EQ(out.bytes(), bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}));
    BinaryReader in(out.bytes());
    in.readTag();
    EXPECT_EQ(in.readFloatPayload(ValueTag::Extended), 1.5);
}

TEST(BinaryWriter, WritesSetsEndedByAnEmptyName) {
    BinaryWriter out;
    out.writeSet({"fsBold", "fsItalic"});
    EXPECT_EQ(out.bytes(), bytes({11, 6}) + "fsBold" + bytes({8}) + "fsItalic" + bytes({0}));
}

TEST(BinaryReader, RefusesToReadPastTheEnd) {
    const std::string shortString = bytes({20, 9, 0, 0, 0, 'a'});
    BinaryReader in(shortString);
    EXPECT_THROW(in.readString(), StreamError);
    // The list holds the integer 5 but no end tag, so skipping it runs off the data.
    const std::string openList = bytes({1, 2, 5});
    BinaryReader list(openList);
    EXPECT_THROW(list.skipValue(), StreamError);
}

} // namespace
} // namespace melovia::stream
