/*
 * Checks the byte blocks that describe dropped files: a header followed by a UTF-16 list of names,
 * and a separate four-byte drop effect. Names are separated by one NUL and the list ends in two.
 */
#include "core/fileops/file_drop_block.h"

#include <gtest/gtest.h>

using namespace melovia::fileops;
using namespace std::string_view_literals;

TEST(FileDropBlock, EndsInExactlyOnePair) {
    // The sv suffix keeps the NULs inside the literals. Zero, one or two trailing NULs lead to the
    // same ending.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"C:\\a.sng"sv, u"C:\\a.sng\0\0"sv},
        {u"C:\\a.sng\0"sv, u"C:\\a.sng\0\0"sv},
        {u"C:\\a.sng\0\0"sv, u"C:\\a.sng\0\0"sv},
        {u"a\0b"sv, u"a\0b\0\0"sv},
        {u""sv, u"\0\0"sv},
    };
    for (const auto& [files, expected] : cases) {
        EXPECT_EQ(terminateFileList(files), expected);
        EXPECT_EQ(fileDropBlock(files).size(), 20 + 2 * expected.size());
    }
}

TEST(FileDropBlock, HasTheShellLayout) {
    const auto block = fileDropBlock(u"C:\\\u00C4.sng");
    // The name has 8 characters and the list 2 closing NULs, at two bytes each: 20 + 20 = 40
    // bytes.
    ASSERT_EQ(block.size(), 20u + 2 * (8 + 2));
    const std::vector<std::uint8_t> header = {20, 0, 0, 0, 0, 0, 0,    0,    0,    0,
                                              0,  0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 20), header);
    EXPECT_EQ(block[20], 'C');
    EXPECT_EQ(block[21], 0);
    // Byte 26 is 20 + 2 * 3, the low byte of the fourth character.
    EXPECT_EQ(block[26], 0xC4);
    EXPECT_EQ(block[block.size() - 1], 0);
    EXPECT_EQ(block[block.size() - 4], 0);
    EXPECT_EQ(fileDropNames(block), std::vector<std::u16string>{u"C:\\\u00C4.sng"});
    EXPECT_EQ(fileDropNames(fileDropBlock(u"a\0bc"sv)), (std::vector<std::u16string>{u"a", u"bc"}));
}

TEST(DropEffectBlock, IsOneLittleEndianWord) {
    EXPECT_EQ(dropEffectBlock(dropEffectCopy), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(dropEffectBlock(dropEffectMove), (std::vector<std::uint8_t>{2, 0, 0, 0}));
}
