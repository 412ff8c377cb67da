/*
 * Builds workbooks in memory and reads them back with a small reader of its own, so the writer is
 * checked against the file format and not against itself. workbookStream follows the sector chains
 * of the compound file to get the Workbook stream, and readCells walks that stream's records and
 * returns the cells by row and column. The tests compare those cells with the table they started
 * from. Further tests cover the limits: long string tables, the last row, overlong text and large
 * or tiny streams.
 */
#include "core/output/xls_workbook.h"

#include "core/output/compound_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace melovia::output {
namespace {

// Puts a little-endian word together from the highest byte down: 2C 01 00 00 gives 0x12C, or 300.
// The cast to unsigned char prevents sign extension, and at() throws when the offset lies past the
// end.
std::uint32_t u32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// The shift binds tighter than the or, so only the second byte moves up by 8 bits.
std::uint16_t u16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

// Reads the compound file the way a reader must: the FAT from the header's slots and the
// DIFAT chain, then the "Workbook" stream along its chain.
std::string workbookStream(const std::string& file) {
    EXPECT_EQ(file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(file.size() % 512, 0u);
    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector n at 512 * (n +
    // 1).
    const auto sector = [&](std::uint32_t n) { return std::size_t{512} * (n + 1); };
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatCount = u32(file, 0x2C);
    // The header has room for 109 FAT sector numbers. Further ones come from the DIFAT chain
    // below.
    for (std::uint32_t i = 0; i < 109 && i < fatCount; ++i) {
        fatSectors.push_back(u32(file, 0x4C + 4 * i));
    }
    for (std::uint32_t difat = u32(file, 0x44); difat != 0xFFFFFFFE;
         difat = u32(file, sector(difat) + 508)) {
        // A DIFAT sector holds 127 numbers, and its last word, at byte 508, names the next DIFAT
        // sector. The count check keeps unused slots out of the list.
        for (std::uint32_t i = 0; i < 127 && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(u32(file, sector(difat) + 4 * i));
        }
    }
    EXPECT_EQ(fatSectors.size(), fatCount);
    std::vector<std::uint32_t> fat;
    for (std::uint32_t s : fatSectors) {
        for (std::uint32_t i = 0; i < 128; ++i) {
            fat.push_back(u32(file, sector(s) + 4 * i));
        }
    }
    const std::size_t directory = sector(u32(file, 0x30));
    EXPECT_EQ(file[directory + 0x42], 5); // the root
    // Directory entries are 128 bytes long. The root comes first, so the stream is expected in the
    // second.
    const std::size_t entry = directory + 128;
    std::u16string name;
    for (std::size_t i = 0; u16(file, entry + 2 * i) != 0; ++i) {
        name.push_back(static_cast<char16_t>(u16(file, entry + 2 * i)));
    }
    EXPECT_EQ(name, u"Workbook");
    const std::uint32_t size = u32(file, entry + 0x78);
    // Shorter streams would belong in the mini stream, which this reader doesn't follow.
    EXPECT_GE(size, 4096u);
    std::string stream;
    // Each FAT entry names the sector that follows. Whole sectors are collected, and the resize
    // then drops the filling after the stream's real end.
    for (std::uint32_t s = u32(file, entry + 0x74); s != 0xFFFFFFFE; s = fat.at(s)) {
        stream += file.substr(sector(s), 512);
    }
    EXPECT_GE(stream.size(), size);
    stream.resize(size);
    return stream;
}

using Cells = std::map<std::pair<int, int>, ReportCell>;

// The cells of the one sheet, text looked up in the shared string table (with its
// continuation records).
Cells readCells(const std::string& file) {
    const std::string stream = workbookStream(file);
    std::vector<std::u16string> strings;
    Cells cells;
    std::size_t at = 0;
    std::string sst; // the table's bytes with the continuations' flag bytes marked
    // Offsets within sst at which a continuation record's data begins. The decoder needs them to
    // find the repeated flag bytes.
    std::set<std::size_t> continuationStarts;
    // Text cells hold only an index, so they wait here until the string table is decoded.
    std::map<std::pair<int, int>, std::uint32_t> stringCells;
    int ends = 0;
    // Each record starts with four bytes, its type and the length of its data.
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = u16(stream, at);
        const std::uint16_t length = u16(stream, at + 2);
        EXPECT_LE(length, 8224);
        const std::string data = stream.substr(at + 4, length);
        at += 4u + length;
        if (type == 0x00FC) {
            sst = data;
        } else if (type == 0x003C) {
            // The offset must be taken before the data is appended, or it would point at the end
            // of the continuation.
            continuationStarts.insert(sst.size());
            sst += data;
        } else if (type == 0x00FD) {
            // Row and column come first, at bytes 0 and 2. The string index follows at byte 6.
            stringCells[{u16(data, 0), u16(data, 2)}] = u32(data, 6);
        } else if (type == 0x0203) {
            double value;
            // Joins the two halves into the 64-bit pattern of the double. memcpy then reads it as
            // a number without breaking the aliasing rules.
            const std::uint64_t bits = std::uint64_t{u32(data, 6)} | std::uint64_t{u32(data, 10)}
                                                                         << 32;
            std::memcpy(&value, &bits, sizeof value);
            cells[{u16(data, 0), u16(data, 2)}] = value;
        } else if (type == 0x0205) {
            // Byte 7 tells an error code from a truth value, so it must be 0 here.
            EXPECT_EQ(data[7], 0);
            cells[{u16(data, 0), u16(data, 2)}] = data[6] != 0;
        } else if (type == 0x000A && ++ends == 2) {
            break; // the globals' end, then the sheet's
        }
    }
    // Decode the table: cch, flag, characters; a character run that reaches a continuation
    // start skips the flag byte repeated there.
    std::size_t pos = 8;
    // The table opens with two four-byte counts. The second is the number of distinct strings, and
    // the strings begin at byte 8.
    const std::uint32_t unique = u32(sst, 4);
    for (std::uint32_t i = 0; i < unique; ++i) {
        const std::uint16_t count = u16(sst, pos);
        // Flag 1 means two bytes per character, the only form this decoder reads.
        EXPECT_EQ(sst[pos + 2], 1);
        pos += 3;
        std::u16string text;
        while (text.size() < count) {
            // The flag is repeated only where a string is split within its characters. A string
            // that begins exactly at a continuation has just its own header, hence the check for
            // empty text.
            if (!text.empty() && continuationStarts.contains(pos)) {
                EXPECT_EQ(sst[pos], 1);
                ++pos;
            }
            text.push_back(static_cast<char16_t>(u16(sst, pos)));
            pos += 2;
        }
        strings.push_back(text);
    }
    for (const auto& [position, index] : stringCells) {
        cells[position] = strings.at(index);
    }
    return cells;
}

TEST(XlsWorkbook, KeepsEachKindOfCellAndAnyUnicodeText) {
    ReportTable table;
    table.headers = {u"Titel", u"Akkorde", u"Sprachen", u"Leer"};
    table.rows = {
        {std::u16string(u"Großer Gott, wir loben dich"), true, 2.0, std::monostate{}},
        {std::u16string(u"Ἅγιος ὁ Θεός 🎵"), false, -1.5, std::u16string()},
    };
    const Cells cells = readCells(buildXlsWorkbook(table, u"Songs"));
    EXPECT_EQ(cells.at({0, 0}), ReportCell(std::u16string(u"Titel")));
    EXPECT_EQ(cells.at({0, 3}), ReportCell(std::u16string(u"Leer")));
    EXPECT_EQ(cells.at({1, 0}), ReportCell(std::u16string(u"Großer Gott, wir loben dich")));
    EXPECT_EQ(cells.at({1, 1}), ReportCell(true));
    EXPECT_EQ(cells.at({1, 2}), ReportCell(2.0));
    // An empty cell leaves no record at all, while an empty string is stored and read back as
    // text.
    EXPECT_FALSE(cells.contains({1, 3}));
    EXPECT_EQ(cells.at({2, 0}), ReportCell(std::u16string(u"Ἅγιος ὁ Θεός 🎵")));
    EXPECT_EQ(cells.at({2, 1}), ReportCell(false));
    EXPECT_EQ(cells.at({2, 2}), ReportCell(-1.5));
    EXPECT_EQ(cells.at({2, 3}), ReportCell(std::u16string()));
}

TEST(XlsWorkbook, SplitsLongStringTablesOverContinuationRecords) {
    ReportTable table;
    table.headers = {u"Text"};
    // Distinct long strings force strings to be split inside their characters.
    for (int i = 0; i < 40; ++i) {
        // Each string takes over 2,000 bytes, about 80 KB together, far more than one record of
        // 8,224 bytes holds. The differing lengths move the split points about.
        table.rows.push_back({std::u16string(1000 + static_cast<std::size_t>(i), u'ä') +
                              static_cast<char16_t>(u'A' + i % 26)});
    }
    const Cells cells = readCells(buildXlsWorkbook(table, u"Songs"));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(cells.at({i + 1, 0}),
                  ReportCell(std::u16string(1000 + static_cast<std::size_t>(i), u'ä') +
                             static_cast<char16_t>(u'A' + i % 26)));
    }
}

TEST(XlsWorkbook, HoldsTheFormatsLastRow) {
    ReportTable table;
    table.headers = {u"Nr"};
    for (std::size_t i = 0; i < xlsMaxDataRows; ++i) {
        table.rows.push_back({static_cast<double>(i)});
    }
    const Cells cells = readCells(buildXlsWorkbook(table, u"Songs"));
    // Row 0 holds the header, so the data value 65534 stands in row 65535, the highest a 16-bit
    // row number can name.
    EXPECT_EQ(cells.at({65535, 0}), ReportCell(65534.0));
    EXPECT_EQ(cells.size(), xlsMaxDataRows + 1);
}

TEST(CompoundFile, StreamsBeyondTheHeadersFatSlotsGoThroughDifatSectors) {
    // More than 109 FAT sectors of 128 sectors of 512 bytes.
    std::string stream(9'000'000, '\0');
    // Marks each 512-byte piece with its number modulo 251, so sectors read back in the wrong
    // order would differ.
    for (std::size_t i = 0; i < stream.size(); i += 512) {
        stream[i] = static_cast<char>(i / 512 % 251);
    }
    const std::string file = buildCompoundFile(u"Workbook", stream);
    // The stream fills 17,579 sectors, which need at least 138 FAT sectors. The 109 slots of the
    // header can't list them, and one DIFAT sector takes the rest.
    EXPECT_GT(u32(file, 0x2C), 109u);
    EXPECT_EQ(u32(file, 0x48), 1u); // one DIFAT sector
    EXPECT_EQ(workbookStream(file), stream);
}

TEST(CompoundFile, ShortStreamsArePaddedToTheMiniStreamCutoff) {
    const std::string file = buildCompoundFile(u"Workbook", "abc");
    // 3 bytes and 4093 NULs make 4096, the size from which a stream lies in ordinary sectors.
    EXPECT_EQ(workbookStream(file), std::string("abc") + std::string(4093, '\0'));
    EXPECT_EQ(u32(file, 0x44), 0xFFFFFFFEu); // no DIFAT sector
}

TEST(XlsWorkbook, RefusesMoreRowsThanTheFormatHolds) {
    ReportTable table;
    table.headers = {u"Nr"};
    // One row more than fits. The builder must throw and name the limit in its message.
    table.rows.resize(xlsMaxDataRows + 1, {1.0});
    try {
        buildXlsWorkbook(table, u"Songs");
        FAIL() << "expected a length error";
    } catch (const std::length_error& error) {
        EXPECT_NE(std::string(error.what()).find("65535"), std::string::npos);
    }
}

TEST(XlsWorkbook, CutsOverlongTextWithoutSplittingACharacter) {
    ReportTable table;
    table.headers = {u"Kommentar"};
    // The first note sign takes two units and would cross the limit, so it is dropped whole and
    // the cell ends one unit short.
    std::u16string text(xlsMaxCellText - 1, u'a');
    text += u"🎵🎵";
    table.rows.push_back({text});
    const Cells cells = readCells(buildXlsWorkbook(table, u"Songs"));
    EXPECT_EQ(cells.at({1, 0}), ReportCell(std::u16string(xlsMaxCellText - 1, u'a')));
}

} // namespace
} // namespace melovia::output
