/*
 * Turns parsed arguments into a checked ReportRequest, then fills a catalogue and lists its
 * records in report order. reportRequest() checks the option values, and loadReportSongs() does
 * the reading. With a schedule, the songs come from the catalogue's schedule table in its row
 * order; without one, the folder is scanned and the rows are sorted by title. A bad option value
 * comes back through `problem`, while a folder or schedule that cannot be read is reported
 * straight to `err`.
 */
#include "report_request.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <ostream>

#include "command_registry.h"
#include "core/catalogue/song_file_error.h"
#include "core/schedule/schedule_file.h"
#include "core/schedule/schedule_songs.h"
#include "core/stream/stream_error.h"
#include "language_choice.h"
#include "path_argument.h"
#include "printable_text.h"
#include "song_record_output.h"
#include "ui/grid/column_ranks.h"
#include "ui/song_table_model.h"

namespace melovia::cli {

namespace {

std::string knownFields() {
    std::string list;
    for (int index = 0; index < catalogue::songColumnCount; ++index) {
        list += (index == 0 ? "" : ", ");
        list += catalogue::columnInfo(catalogue::columnAt(index)).name;
    }
    return list;
}

// The schedule's songs into the catalogue's schedule table; false after a
// message.
bool loadScheduleSongs(const ReportRequest& request, catalogue::SongCatalogue& catalogue,
                       std::ostream& err) {
    std::error_code error;
    // With the error_code form a path that cannot be examined gives false instead of throwing, so
    // it gets the same message as a missing file.
    if (!std::filesystem::is_regular_file(pathOf(*request.schedule), error)) {
        fail(err, "no such schedule file: " + quotedName(*request.schedule));
        return false;
    }
    try {
        schedule::ScheduleFile plan;
        plan.loadFromFile(pathOf(*request.schedule));
        // As in the window: the songs found come, and each one missing is named.
        for (const std::string& unread : schedule::appendScheduleSongs(
                 catalogue, plan.items(), pathText(request.folder),
                 catalogue::fromNativePath(std::filesystem::current_path(error)),
                 catalogue.pathStyle())) {
            // A missing song is reported but does not stop the report: the function still returns
            // true with the songs that were found.
            fail(err, printable(unread));
        }
    } catch (const stream::StreamError& failure) {
        fail(err, printable(failure.what()));
        return false;
    }
    return true;
}

// The catalogue's rows as the grid sorts them at first: by title, with its
// collator.
std::vector<int> rowsByTitle(catalogue::SongTable& songs) {
    std::vector<int> rows(static_cast<std::size_t>(songs.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    const ui::SongTableModel model(songs);
    const std::vector<int> ranks = ui::rankColumn(
        model, catalogue::columnIndex(catalogue::SongColumn::Title), ui::CellKind::Text);
    // ranks[r] is the sort position of row r, so no titles are compared here. Ranks {2, 0, 1} turn
    // rows {0, 1, 2} into {1, 2, 0}; rows of equal rank keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [&ranks](int a, int b) {
        return ranks[static_cast<std::size_t>(a)] < ranks[static_cast<std::size_t>(b)];
    });
    return rows;
}

} // namespace

std::optional<ReportRequest> reportRequest(const ParsedArguments& arguments, std::string& problem) {
    ReportRequest request;
    // at() throws when fewer than two positional arguments are present, so their number must have
    // been checked before this call.
    request.folder = arguments.positional.at(0);
    request.output = arguments.positional.at(1);
    request.schedule = arguments.value("--schedule");
    if (const auto columns = arguments.value("--columns")) {
        std::string unknown;
        request.columns = output::parseColumnList(*columns, unknown);
        if (!request.columns) {
            problem =
                "unknown column " + quotedName(unknown) + "; the columns are " + knownFields();
            return std::nullopt;
        }
    }
    if (const auto language = arguments.value("--language")) {
        request.german = germanFromOption(*language);
        if (!request.german) {
            problem = "the language is de or en, not " + quotedName(*language);
            return std::nullopt;
        }
    }
    return request;
}

std::optional<std::vector<const catalogue::SongRecord*>>
loadReportSongs(const ReportRequest& request, catalogue::SongCatalogue& catalogue,
                std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(pathOf(request.folder), error)) {
        fail(err, "no such folder: " + quotedName(request.folder));
        return std::nullopt;
    }
    std::vector<const catalogue::SongRecord*> records;
    if (request.schedule) {
        if (!loadScheduleSongs(request, catalogue, err)) {
            return std::nullopt;
        }
        // The pointers lead into the catalogue's own table, so the catalogue must outlive the
        // returned list.
        for (int row = 0; row < catalogue.schedule().rowCount(); ++row) {
            records.push_back(&catalogue.schedule().row(row));
        }
        return records;
    }
    // Files the scan skipped are only named on `err`; the rest are still listed.
    writeSkippedFiles(err, catalogue.loadSongs(pathText(request.folder)).skipped);
    for (const int row : rowsByTitle(catalogue.songs())) {
        records.push_back(&catalogue.songs().row(row));
    }
    return records;
}

} // namespace melovia::cli
