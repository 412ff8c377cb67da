#include "report_request.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <ostream>

#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_path.h"
#include "core/schedule/schedule_file.h"
#include "core/schedule/schedule_songs.h"
#include "core/stream/stream_error.h"
#include "core/text/unicode_conversion.h"
#include "language_choice.h"
#include "ui/grid/column_ranks.h"
#include "ui/song_table_model.h"

namespace melovia::cli {

namespace {

std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string knownFields() {
    std::string list;
    for (int index = 0; index < catalogue::songColumnCount; ++index) {
        list += (index == 0 ? "" : ", ");
        list += catalogue::columnInfo(catalogue::columnAt(index)).name;
    }
    return list;
}

} // namespace

std::optional<ReportRequest> parseReportRequest(const std::vector<std::string>& arguments,
                                                bool allowSchedule, std::ostream& err) {
    ReportRequest request;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--columns" || argument == "--language" ||
                                (allowSchedule && argument == "--schedule");
        if (!takesValue) {
            if (argument.starts_with("--")) {
                err << "melovia: unknown option " << argument << '\n';
                return std::nullopt;
            }
            positional.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size()) {
            err << "melovia: " << argument << " needs a value\n";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (argument == "--columns") {
            std::string unknown;
            auto columns = output::parseColumnList(value, unknown);
            if (!columns) {
                err << "melovia: unknown column \"" << unknown << "\"; the columns are "
                    << knownFields() << '\n';
                return std::nullopt;
            }
            request.columns = std::move(*columns);
        } else if (argument == "--language") {
            request.german = germanFromOption(value);
            if (!request.german) {
                err << "melovia: the language is de or en, not \"" << value << "\"\n";
                return std::nullopt;
            }
        } else {
            request.schedule = value;
        }
    }
    if (positional.size() != 2) {
        return std::nullopt;
    }
    request.folder = positional[0];
    request.output = positional[1];
    return request;
}

std::optional<std::vector<const catalogue::SongRecord*>>
loadReportSongs(const ReportRequest& request, catalogue::SongCatalogue& catalogue,
                std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(utf8Path(request.folder), error)) {
        err << "melovia: no such folder: " << request.folder << '\n';
        return std::nullopt;
    }
    const std::u16string folder = text::utf8ToUtf16(request.folder);
    const catalogue::SongTable* table = &catalogue.songs();
    if (!request.schedule) {
        const auto result = catalogue.loadSongs(folder);
        for (const auto& skipped : result.skipped) {
            err << "melovia: skipped " << text::utf16ToUtf8(skipped.fileName) << ": "
                << skipped.message << '\n';
        }
    } else {
        table = &catalogue.schedule();
        if (!std::filesystem::is_regular_file(utf8Path(*request.schedule), error)) {
            err << "melovia: no such schedule file: " << *request.schedule << '\n';
            return std::nullopt;
        }
        try {
            schedule::ScheduleFile plan;
            plan.loadFromFile(utf8Path(*request.schedule));
            schedule::appendScheduleSongs(catalogue, plan.items(), folder,
                                          std::filesystem::current_path(error).generic_u16string(),
                                          catalogue.pathStyle());
        } catch (const stream::StreamError& failure) {
            err << "melovia: " << failure.what() << '\n';
            return std::nullopt;
        } catch (const catalogue::SongFileError& failure) {
            err << "melovia: " << failure.what() << '\n';
            return std::nullopt;
        }
    }
    std::vector<int> rows(static_cast<std::size_t>(table->rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    if (!request.schedule) {
        const ui::SongTableModel model(catalogue.songs());
        const std::vector<int> ranks = ui::rankColumn(
            model, catalogue::columnIndex(catalogue::SongColumn::Title), ui::CellKind::Text);
        std::stable_sort(rows.begin(), rows.end(), [&ranks](int a, int b) {
            return ranks[static_cast<std::size_t>(a)] < ranks[static_cast<std::size_t>(b)];
        });
    }
    std::vector<const catalogue::SongRecord*> records;
    records.reserve(rows.size());
    for (const int row : rows) {
        records.push_back(&table->row(row));
    }
    return records;
}

} // namespace melovia::cli
