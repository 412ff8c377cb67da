#pragma once

// The report of the grid as the user sees it: its songs in the order shown, every group
// expanded, filters and search applied, under the chosen columns.

#include <vector>

#include "core/catalogue/song_record.h"
#include "core/output/report_table.h"

namespace melovia::ui {

class SongGridView;

// The grid's visible columns in the order shown.
std::vector<catalogue::SongColumn> visibleGridColumns(const SongGridView& grid);

// The records of the rows shown, top to bottom, whatever groups are collapsed.
std::vector<const catalogue::SongRecord*> songsAsShown(const SongGridView& grid);

output::ReportTable gridReport(const SongGridView& grid,
                               const std::vector<catalogue::SongColumn>& columns);

} // namespace melovia::ui
