/*
 * Builds a BIFF8 workbook in memory as one stream of records and wraps it in a compound file. The
 * stream holds the workbook globals first, with fonts, formats, sheet list and shared strings, and
 * then the single sheet. The sheet is nevertheless built first, because writing its cells fills
 * the SharedStrings that the globals must contain. The string index and the sheet list store
 * absolute stream positions, so the sizes of the parts before them have to be known exactly when
 * they are written.
 */
#include "core/output/xls_workbook.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/output/compound_file.h"
#include "core/output/little_endian_bytes.h"

namespace melovia::output {

namespace {

namespace record {
constexpr std::uint16_t bof = 0x0809;
constexpr std::uint16_t endOfFile = 0x000A;
constexpr std::uint16_t codePage = 0x0042;
constexpr std::uint16_t window1 = 0x003D;
constexpr std::uint16_t font = 0x0031;
constexpr std::uint16_t extendedFormat = 0x00E0;
constexpr std::uint16_t style = 0x0293;
constexpr std::uint16_t sheet = 0x0085;
constexpr std::uint16_t sharedStrings = 0x00FC;
constexpr std::uint16_t continuation = 0x003C;
constexpr std::uint16_t sharedStringIndex = 0x00FF;
constexpr std::uint16_t dimensions = 0x0200;
constexpr std::uint16_t window2 = 0x023E;
constexpr std::uint16_t stringCell = 0x00FD;
constexpr std::uint16_t numberCell = 0x0203;
constexpr std::uint16_t booleanCell = 0x0205;
} // namespace record

// The most data a BIFF8 record may carry, without its four bytes of type and length; longer
// content goes on in continuation records.
constexpr std::size_t maxRecordData = 8224;
constexpr std::uint16_t utf16Flag = 0x01;
// Cells refer to formats by position, so these two numbers depend on the order in which
// globalsBeforeSheetList writes them.
constexpr std::uint16_t cellFormat = 15;   // the first format after the 15 style formats
constexpr std::uint16_t headerFormat = 16; // the same in bold
// An index record holds a 2-byte bucket size and 8 bytes per entry, so (8224 - 2) / 8 = 1027
// entries fit.
constexpr std::size_t maxIndexBuckets = (maxRecordData - 2) / 8;

// The length field has 16 bits and nothing is split here: the caller must keep `data` within
// maxRecordData.
void appendRecord(std::string& out, std::uint16_t type, std::string_view data) {
    appendUint16(out, type);
    appendUint16(out, static_cast<std::uint16_t>(data.size()));
    out += data;
}

void appendUtf16(std::string& out, std::u16string_view text) {
    for (char16_t unit : text) {
        appendUint16(out, unit);
    }
}

// `substream` tells what follows: 0x0005 for the workbook globals, 0x0010 for a worksheet. Each
// such record is closed by its own endOfFile record.
std::string beginningOfFile(std::uint16_t substream) {
    std::string data;
    appendUint16(data, 0x0600); // BIFF8
    appendUint16(data, substream);
    appendUint16(data, 0x0DBB); // build and year of the Excel 97 that introduced the format
    appendUint16(data, 0x07CC);
    appendUint32(data, 0);
    appendUint32(data, 0x00000006);
    return data;
}

std::string fontRecord(bool bold) {
    std::string data;
    appendUint16(data, 200); // 10 points in twentieths
    appendUint16(data, 0);
    appendUint16(data, 0x7FFF); // the window's text colour
    appendUint16(data, bold ? 700 : 400);
    appendUint16(data, 0);
    appendUint8(data, 0);
    appendUint8(data, 0);
    appendUint8(data, 0);
    appendUint8(data, 0);
    const std::string_view name = "Arial";
    appendUint8(data, static_cast<std::uint8_t>(name.size()));
    appendUint8(data, 0); // one byte per character
    data += name;
    return data;
}

// `isStyle` separates the style formats, which cells do not use directly, from the cell formats,
// whose parent is style format 0. `usedAttributes` flags the attribute groups that count: 0x08 on
// the header format makes its own font apply.
std::string extendedFormatRecord(std::uint16_t fontIndex, bool isStyle,
                                 std::uint8_t usedAttributes) {
    std::string data;
    appendUint16(data, fontIndex);
    appendUint16(data, 0);                         // number format "General"
    appendUint16(data, isStyle ? 0xFFF5 : 0x0001); // locked; a style has no parent
    appendUint8(data, 0x20);                       // bottom aligned
    appendUint8(data, 0);
    appendUint8(data, 0);
    appendUint8(data, usedAttributes);
    appendUint32(data, 0); // no borders
    appendUint32(data, 0);
    appendUint16(data, 0x20C0); // automatic pattern colours
    return data;
}

// The strings of all text cells, each stored once, and where each cell's string sits.
class SharedStrings {
public:
    // Returns the position of the text in the table, adding it on first sight. Adding "A", "B",
    // "A" gives 0, 1, 0, with three uses in total and two unique strings; the table's header
    // states both counts. Texts that differ only behind the cell limit share one entry, since the
    // cut comes before the lookup.
    std::uint32_t add(std::u16string_view text) {
        if (text.size() > xlsMaxCellText) {
            std::size_t cut = xlsMaxCellText;
            // A high surrogate as the last kept unit would lose its partner, so the cut moves from
            // 32767 to 32766.
            if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) {
                --cut; // never split a surrogate pair
            }
            text = text.substr(0, cut);
        }
        ++total_;
        const auto [it, added] =
            indexOf_.try_emplace(std::u16string(text), static_cast<std::uint32_t>(unique_.size()));
        if (added) {
            // The pointer goes to the key inside the map. Elements of an unordered_map stay where
            // they are when it rehashes, so the pointers remain valid as strings are added.
            unique_.push_back(&it->first);
        }
        return it->second;
    }

    // The string table and its index as records, for a table that starts at `streamOffset`.
    std::string records(std::size_t streamOffset) const;

private:
    std::unordered_map<std::u16string, std::uint32_t> indexOf_;
    // The strings in order of first use; a string's place here is the number the cells store.
    std::vector<const std::u16string*> unique_;
    std::uint32_t total_ = 0;
};

// Splits the strings over the table's record and its continuations: a string's header is
// never split; its characters may be, and each continuation then repeats the flag byte.
std::string SharedStrings::records(std::size_t streamOffset) const {
    // bodies[0] becomes the table's record, later ones its continuations. They are collected
    // without record headers, so that their sizes can be compared directly with maxRecordData.
    std::vector<std::string> bodies(1);
    appendUint32(bodies[0], total_);
    appendUint32(bodies[0], static_cast<std::uint32_t>(unique_.size()));
    // The index points at every n-th string, n chosen so that the index fits one record.
    const std::size_t bucket =
        std::max<std::size_t>(8, (unique_.size() + maxIndexBuckets - 1) / maxIndexBuckets);
    std::vector<std::pair<std::size_t, std::size_t>> bucketStarts; // (record, offset in body)
    for (std::size_t i = 0; i < unique_.size(); ++i) {
        const std::u16string& text = *unique_[i];
        // A string starts here only if its 3-byte header and one 2-byte character fit. This keeps
        // the header whole and at least the first character beside it.
        if (bodies.back().size() + 5 > maxRecordData) {
            bodies.emplace_back();
        }
        if (i % bucket == 0) {
            // Noted before the string's header is written, and after a possible new body, so the
            // entry points at the string's first byte.
            bucketStarts.emplace_back(bodies.size() - 1, bodies.back().size());
        }
        appendUint16(bodies.back(), static_cast<std::uint16_t>(text.size()));
        appendUint8(bodies.back(), utf16Flag);
        std::size_t done = 0;
        while (done < text.size()) {
            // Halving rounds down, so an odd last byte stays unused and no character is torn
            // apart. A first string of 5000 characters starts behind 8 + 3 bytes: 4106 characters
            // fit, and the other 894 follow the flag byte in a continuation.
            const std::size_t room = (maxRecordData - bodies.back().size()) / 2;
            if (room == 0) {
                bodies.emplace_back();
                appendUint8(bodies.back(), utf16Flag);
                continue;
            }
            const std::size_t take = std::min(room, text.size() - done);
            appendUtf16(bodies.back(), std::u16string_view(text).substr(done, take));
            done += take;
        }
    }

    std::string out;
    // Stream positions of the finished records. They can be computed only now, because each
    // depends on the full size of the bodies before it.
    std::vector<std::size_t> recordStarts;
    for (std::size_t r = 0; r < bodies.size(); ++r) {
        recordStarts.push_back(streamOffset + out.size());
        appendRecord(out, r == 0 ? record::sharedStrings : record::continuation, bodies[r]);
    }
    std::string index;
    appendUint16(index, static_cast<std::uint16_t>(bucket));
    for (const auto& [recordNumber, offset] : bucketStarts) {
        const std::size_t headerBytes = 4;
        // Each entry gives the string's absolute stream position and its distance from the start
        // of its record, both counting the 4-byte record header. The first string, at offset 8 of
        // the first body, therefore has distance 12.
        appendUint32(index,
                     static_cast<std::uint32_t>(recordStarts[recordNumber] + headerBytes + offset));
        appendUint16(index, static_cast<std::uint16_t>(headerBytes + offset));
        appendUint16(index, 0);
    }
    appendRecord(out, record::sharedStringIndex, index);
    return out;
}

void appendCellHeader(std::string& data, std::size_t row, std::size_t column,
                      std::uint16_t format) {
    appendUint16(data, static_cast<std::uint16_t>(row));
    appendUint16(data, static_cast<std::uint16_t>(column));
    appendUint16(data, format);
}

// Writes the record that fits the cell's kind. An empty cell matches no branch and leaves no
// record, so the sheet simply has a gap there. Text goes into `strings`, and the cell keeps only
// its number.
void appendCell(std::string& out, SharedStrings& strings, std::size_t row, std::size_t column,
                const ReportCell& cell, std::uint16_t format) {
    std::string data;
    appendCellHeader(data, row, column, format);
    if (const auto* text = std::get_if<std::u16string>(&cell)) {
        appendUint32(data, strings.add(*text));
        appendRecord(out, record::stringCell, data);
    } else if (const auto* number = std::get_if<double>(&cell)) {
        const auto bits = std::bit_cast<std::uint64_t>(*number);
        // The IEEE 754 bits of the double, low half first, as little-endian order requires.
        appendUint32(data, static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
        appendUint32(data, static_cast<std::uint32_t>(bits >> 32));
        appendRecord(out, record::numberCell, data);
    } else if (const auto* flag = std::get_if<bool>(&cell)) {
        appendUint8(data, *flag ? 1 : 0);
        appendUint8(data, 0); // a truth value, not an error code
        appendRecord(out, record::booleanCell, data);
    }
}

// Fills `strings` as a side effect, so the string table may be written only after this has
// returned.
std::string sheetStream(const ReportTable& table, SharedStrings& strings) {
    std::string out;
    appendRecord(out, record::bof, beginningOfFile(0x0010));
    std::string dimensions;
    appendUint32(dimensions, 0);
    // One past the last used row: the data rows plus the header row. The column count below
    // follows the same convention.
    appendUint32(dimensions, static_cast<std::uint32_t>(table.rows.size() + 1));
    appendUint16(dimensions, 0);
    appendUint16(dimensions, static_cast<std::uint16_t>(table.headers.size()));
    appendUint16(dimensions, 0);
    appendRecord(out, record::dimensions, dimensions);
    for (std::size_t column = 0; column < table.headers.size(); ++column) {
        appendCell(out, strings, 0, column, table.headers[column], headerFormat);
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const auto& cells = table.rows[row];
        // Cells beyond the headers are dropped, which keeps the column within the range declared
        // above; a short row just ends early.
        for (std::size_t column = 0; column < cells.size() && column < table.headers.size();
             ++column) {
            // Row 0 holds the headers, so data row 0 goes to sheet row 1, and the last of 65535
            // rows to 65535, the highest number a 16-bit row field holds.
            appendCell(out, strings, row + 1, column, cells[column], cellFormat);
        }
    }
    std::string window;
    appendUint16(window, 0x06B6); // grid lines, headings, zeros, selected sheet
    appendUint16(window, 0);
    appendUint16(window, 0);
    appendUint32(window, 64);
    appendUint16(window, 0);
    appendUint16(window, 0);
    appendUint32(window, 0);
    appendRecord(out, record::window2, window);
    appendRecord(out, record::endOfFile, {});
    return out;
}

std::string globalsBeforeSheetList() {
    std::string out;
    appendRecord(out, record::bof, beginningOfFile(0x0005));
    std::string codePage;
    appendUint16(codePage, 1200); // UTF-16
    appendRecord(out, record::codePage, codePage);
    std::string window;
    for (std::uint16_t value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) {
        appendUint16(window, value);
    }
    appendRecord(out, record::window1, window);
    // Font 4 does not exist in this format: the fifth record is font 5.
    for (int i = 0; i < 4; ++i) {
        appendRecord(out, record::font, fontRecord(false));
    }
    appendRecord(out, record::font, fontRecord(true));
    // Formats 0 to 14 are the styles. The two behind them must match cellFormat (15, font 0) and
    // headerFormat (16, font 5, the bold one).
    appendRecord(out, record::extendedFormat, extendedFormatRecord(0, true, 0x00));
    for (int i = 1; i < 15; ++i) {
        appendRecord(out, record::extendedFormat, extendedFormatRecord(0, true, 0xF4));
    }
    appendRecord(out, record::extendedFormat, extendedFormatRecord(0, false, 0x00));
    appendRecord(out, record::extendedFormat, extendedFormatRecord(5, false, 0x08));
    std::string normalStyle;
    appendUint16(normalStyle, 0x8000); // built-in style "Normal" on format 0
    appendUint8(normalStyle, 0);
    appendUint8(normalStyle, 0xFF);
    appendRecord(out, record::style, normalStyle);
    return out;
}

std::string sheetListEntry(std::uint32_t sheetOffset, std::u16string_view name) {
    std::string data;
    appendUint32(data, sheetOffset);
    appendUint8(data, 0); // visible
    appendUint8(data, 0); // worksheet
    appendUint8(data, static_cast<std::uint8_t>(name.size()));
    appendUint8(data, utf16Flag);
    appendUtf16(data, name);
    return data;
}

} // namespace

// The limits are checked before anything is built, since row and column numbers are narrowed to 16
// bits further down.
std::string buildXlsWorkbook(const ReportTable& table, std::u16string_view sheetName) {
    if (table.rows.size() > xlsMaxDataRows) {
        throw std::length_error("An .xls workbook holds at most 65535 rows, the report has " +
                                std::to_string(table.rows.size()) +
                                "; choose the .xlsx format instead");
    }
    if (table.headers.size() > xlsMaxColumns) {
        throw std::length_error("An .xls workbook holds at most 256 columns");
    }
    // A sheet name has at most 31 characters, which also lets its length fit the single byte in
    // the sheet list.
    const std::u16string name(sheetName.substr(0, 31));

    SharedStrings strings;
    const std::string sheet = sheetStream(table, strings);

    std::string globals = globalsBeforeSheetList();
    // The entry has to name the sheet's position before that is known. Its size does not depend on
    // the number, so one with offset 0 is measured: 4 + 8 + 2 bytes per character, or 22 for a
    // five-letter name.
    const std::size_t sheetListSize = 4 + sheetListEntry(0, name).size();
    const std::size_t stringsOffset = globals.size() + sheetListSize;
    const std::string stringRecords = strings.records(stringsOffset);
    // The last 4 are the empty endOfFile record that closes the globals. A record added to the
    // globals after this point would have to be counted here too.
    const std::size_t sheetOffset = stringsOffset + stringRecords.size() + 4;
    appendRecord(globals, record::sheet,
                 sheetListEntry(static_cast<std::uint32_t>(sheetOffset), name));
    globals += stringRecords;
    appendRecord(globals, record::endOfFile, {});
    return buildCompoundFile(u"Workbook", globals + sheet);
}

} // namespace melovia::output
