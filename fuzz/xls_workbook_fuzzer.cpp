// The .xls writer on any cell text: a compound file whatever the cells hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/output/xls_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace melovia::output;
    ReportTable table;
    table.headers = {u"Title", u"LangCount", u"HasChords"};
    std::u16string text;
    // Two bytes make one UTF-16 unit, low byte first, and an odd last byte is dropped. The bytes
    // 41 00 0A 00 give one row: "A", 1.0, false.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == u'\n') {
            // Text, number and truth value in one row, so each kind of cell is written; an empty
            // text gives true in the third.
            table.rows.push_back({text, static_cast<double>(text.size()), text.empty()});
            text.clear();
        } else {
            text += unit;
        }
    }
    // What follows the last line break, possibly nothing, still becomes a row, here with an empty
    // cell in the middle.
    table.rows.push_back({text, std::monostate{}, true});
    // A long cell too, past the format's limit.
    table.rows.push_back(
        {std::u16string(xlsMaxCellText + 3, text.empty() ? u'x' : text[0]), 1.5, false});
    std::string bytes;
    try {
        bytes = buildXlsWorkbook(table, text.substr(0, 31));
    } catch (const std::length_error&) {
        // A table the writer refuses as too large is an accepted outcome.
        return 0;
    }
    // The eight signature bytes of a compound file, whose sectors here are 512 bytes, so the
    // length has to be a multiple of that.
    if (!bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || bytes.size() % 512 != 0) {
        std::abort();
    }
    return 0;
}
