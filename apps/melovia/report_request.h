#pragma once

// What "melovia export" and "melovia print" share: their arguments, the songs
// of a folder or of a schedule in order, and the report's columns.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "argument_parser.h"
#include "core/catalogue/song_catalogue.h"
#include "core/output/song_report.h"

namespace melovia::cli {

struct ReportRequest {
    std::string folder;
    std::string output;
    std::optional<std::vector<catalogue::SongColumn>> columns; // the command's own without
    std::optional<std::string> schedule; // a schedule file whose songs are listed instead
    std::optional<bool> german;          // the window's choice without
};

// FOLDER OUT [--columns FIELD,...] [--schedule FILE] [--language de|en].
// Nothing, and the problem in `problem`, when a value is wrong.
std::optional<ReportRequest> reportRequest(const ParsedArguments& arguments, std::string& problem);

// The songs the report lists, in order: the catalogue sorted by title as the
// grid sorts it, or the schedule's songs in schedule order. Nothing, after a
// message to `err`, when the folder or the schedule cannot be read.
std::optional<std::vector<const catalogue::SongRecord*>>
loadReportSongs(const ReportRequest& request, catalogue::SongCatalogue& catalogue,
                std::ostream& err);

} // namespace melovia::cli
