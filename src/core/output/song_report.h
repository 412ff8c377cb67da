#pragma once

// Which columns a song report shows and what stands in each cell: the one place the window's
// export and print and the command line's export and print take them from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/song_record.h"
#include "core/output/report_table.h"

namespace melovia::output {

struct ReportColumn {
    catalogue::SongColumn column;
    std::u16string caption;
};

// The columns a print shows unless the user asks for the grid's own: Title, Key, Author, Musik.
const std::vector<catalogue::SongColumn>& fixedPrintColumns();

// "Title,Key,Musik" as columns, in that order; field names compared ignoring ASCII case.
// On an unknown or empty name: nothing, and `unknown` holds the offending name.
std::optional<std::vector<catalogue::SongColumn>> parseColumnList(std::string_view list,
                                                                  std::string& unknown);

// A cell as the report shows it: text columns as text, the chord check as a truth value,
// counts, quality checks and the schedule index as numbers, a missing count as empty.
ReportCell reportCell(const catalogue::SongRecord& record, catalogue::SongColumn column);

// The report of `records` in the given order under the columns' captions.
ReportTable buildSongReport(const std::vector<const catalogue::SongRecord*>& records,
                            const std::vector<ReportColumn>& columns);

} // namespace melovia::output
