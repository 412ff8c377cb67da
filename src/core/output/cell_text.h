#pragma once

// What every workbook cell must satisfy, the same for both formats: no text longer than a
// spreadsheet cell holds, and for the XML format no character XML cannot carry.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/output/report_table.h"

namespace melovia::output {

// Excel's limit of characters in one cell.
inline constexpr std::size_t maxCellText = 32767;

// `text` with every character XML 1.0 cannot carry (controls but tab, LF and CR; U+FFFE and
// U+FFFF; halves of surrogate pairs standing alone) replaced by U+FFFD.
std::u16string xmlSafeText(std::u16string_view text);

// Cuts every text cell longer than maxCellText to that length (never between the halves of a
// surrogate pair) and gives one message naming the songs so cut (rowNames); empty when none
// was cut.
std::string cutLongCells(ReportTable& table);

} // namespace melovia::output
