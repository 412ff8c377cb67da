/*
 * Fits text to workbook cells in two independent ways: xmlSafeText() returns a copy with unusable
 * units replaced, while cutLongCells() shortens cells in place and reports the rows it touched.
 * Both count UTF-16 units and keep surrogate pairs whole.
 */
#include "core/output/cell_text.h"

#include "core/text/unicode_conversion.h"

namespace melovia::output {
namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool xmlCanCarry(char16_t c) {
    return (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFE && c != 0xFFFF;
}

// Cuts one text; true when it was too long.
bool cutToLimit(std::u16string& text) {
    if (text.size() <= maxCellText) {
        return false;
    }
    std::size_t cut = maxCellText;
    // `text[cut]` exists because the text is longer than the limit. When a pair straddles it,
    // 32,766 units are kept.
    if (isHighSurrogate(text[cut - 1]) && isLowSurrogate(text[cut])) {
        --cut;
    }
    text.resize(cut);
    return true;
}

} // namespace

std::u16string xmlSafeText(std::u16string_view text) {
    std::u16string safe(text);
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char16_t c = safe[i];
        if (isHighSurrogate(c) && i + 1 < safe.size() && isLowSurrogate(safe[i + 1])) {
            ++i; // a whole pair
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || !xmlCanCarry(c)) {
            // One unit replaces one unit, so the length stays the same and a text within the cell
            // limit remains so.
            safe[i] = 0xFFFD;
        }
    }
    return safe;
}

std::string cutLongCells(ReportTable& table) {
    std::string names;
    std::size_t count = 0;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        bool cut = false;
        for (auto& cell : table.rows[row]) {
            if (auto* text = std::get_if<std::u16string>(&cell)) {
                // The call stands left of `||` so that it runs for every text cell, even after an
                // earlier one in the row was cut.
                cut = cutToLimit(*text) || cut;
            }
        }
        if (cut) {
            // A row counts once however many of its cells were cut; the first name gets no comma.
            names += (count++ == 0 ? "" : ", ");
            names += row < table.rowNames.size() ? text::utf16ToUtf8(table.rowNames[row])
                                                 : "row " + std::to_string(row + 1);
        }
    }
    if (count == 0) {
        return {};
    }
    return "A cell holds at most 32,767 characters, so the text of " + std::to_string(count) +
           (count == 1 ? " song was" : " songs was") + " cut: " + names;
}

} // namespace melovia::output
