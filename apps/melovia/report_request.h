#pragma once

// What "melovia export" and "melovia print" share: their arguments, the songs of a folder or
// of a schedule in order, and the report's columns.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/song_catalogue.h"
#include "core/output/song_report.h"

namespace melovia::cli {

struct ReportRequest {
    std::string folder;
    std::string output;
    std::vector<catalogue::SongColumn> columns;
    std::optional<std::string> schedule; // a schedule file whose songs are listed instead
    bool german = false;
};

// FOLDER OUT [--columns FIELD,...] [--schedule FILE] [--language de|en]; `allowSchedule`
// says whether the command takes --schedule. Messages go to `err`; nothing on bad input.
std::optional<ReportRequest> parseReportRequest(const std::vector<std::string>& arguments,
                                                const std::vector<catalogue::SongColumn>& defaults,
                                                bool allowSchedule, std::ostream& err);

// The songs the report lists, in order: the catalogue sorted by title, or the schedule's
// songs in schedule order. Nothing, after a message to `err`, when the folder or the
// schedule cannot be read.
std::optional<std::vector<const catalogue::SongRecord*>>
loadReportSongs(const ReportRequest& request, catalogue::SongCatalogue& catalogue,
                std::ostream& err);

} // namespace melovia::cli
