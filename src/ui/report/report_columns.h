#pragma once

// Report columns with the captions the grid shows in the active language.

#include <vector>

#include "core/catalogue/song_record.h"
#include "core/output/song_report.h"

namespace melovia::ui {

// The grid's caption of a record column; the field name for the two columns the grid has
// not ("AbsoluteFileName", "LangCount").
std::u16string reportColumnCaption(catalogue::SongColumn column);

std::vector<output::ReportColumn> reportColumns(const std::vector<catalogue::SongColumn>& columns);

} // namespace melovia::ui
