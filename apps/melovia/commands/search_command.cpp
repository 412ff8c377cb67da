// melovia search FOLDER WORD... [--lyrics] [--json]: the songs the window's search shows,
// in title order.

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "command_registry.h"
#include "core/catalogue/song_catalogue.h"
#include "core/search/search_folding.h"
#include "core/search/song_search.h"
#include "core/settings/shown_columns.h"
#include "core/text/unicode_conversion.h"
#include "language_choice.h"
#include "lyrics_index_access.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "search FOLDER WORD... [--lyrics] [--json] [--language de|en]";

using catalogue::SongColumn;

struct SearchArguments {
    std::string folder;
    std::u16string words;
    bool lyrics = false;
    bool json = false;
    std::optional<bool> german;
};

bool parse(const std::vector<std::string>& arguments, SearchArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--language") {
            parsed.german =
                i + 1 < arguments.size() ? germanFromOption(arguments[++i]) : std::nullopt;
            if (!parsed.german) {
                return false;
            }
        } else if (argument == "--lyrics") {
            parsed.lyrics = true;
        } else if (argument == "--json") {
            parsed.json = true;
        } else if (argument.starts_with("--")) {
            return false; // an option this command does not know, not a word to look for
        } else if (parsed.folder.empty()) {
            parsed.folder = argument;
        } else {
            parsed.words += text::utf8ToUtf16(argument) + u' ';
        }
    }
    return !parsed.folder.empty() && !search::searchWords(parsed.words).empty();
}

int runSearch(CommandContext& context) {
    SearchArguments arguments;
    if (!parse(context.arguments, arguments)) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const std::string folder = absoluteSongFolder(arguments.folder);
    if (folder.empty()) {
        context.err << "melovia: not a folder: " << arguments.folder << '\n';
        return exitFailure;
    }
    const std::vector<std::u16string> words = search::searchWords(arguments.words);
    std::vector<std::unordered_set<std::string>> inLyrics(words.size());
    if (arguments.lyrics) {
        const auto lyrics = updatedLyricsIndex(folder);
        for (std::size_t i = 0; i < words.size(); ++i) {
            for (std::string& path : lyrics->pathsWithWord(words[i])) {
                inLyrics[i].insert(std::move(path));
            }
        }
    }
    // The columns the window shows with fresh settings in the language it would speak.
    const auto columns = search::searchedColumns(settings::defaultShownColumns(
        arguments.german ? *arguments.german : germanLikeTheWindow()));
    catalogue::SongCatalogue data;
    const auto result = data.loadSongs(text::utf8ToUtf16(folder));
    for (const auto& skipped : result.skipped) {
        context.err << "melovia: skipped " << text::utf16ToUtf8(skipped.fileName) << ": "
                    << skipped.message << '\n';
    }
    struct Found {
        std::u16string title;
        const catalogue::SongRecord* record;
    };
    std::vector<Found> found;
    const auto& songs = data.songs();
    for (int row = 0; row < songs.rowCount(); ++row) {
        const catalogue::SongRecord& record = songs.row(row);
        const std::string path = text::utf16ToUtf8(record.text(SongColumn::AbsoluteFileName));
        if (search::isFound(search::searchKey(record, columns), words,
                            [&](std::size_t word) { return inLyrics[word].contains(path); })) {
            found.push_back({search::foldForSearch(record.text(SongColumn::Title)), &record});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.title < b.title; });
    std::vector<const catalogue::SongRecord*> records;
    for (const Found& song : found) {
        records.push_back(song.record);
    }
    if (arguments.json) {
        JsonWriter writer(context.out);
        writer.beginArray();
        for (const auto* record : records) {
            writeSongJson(writer, *record);
        }
        writer.endArray();
    } else {
        writeSongTable(context.out, records);
    }
    return records.empty() ? exitNoMatch : exitSuccess;
}

const CommandRegistration registration{"search", {usage, runSearch}};

} // namespace
} // namespace melovia::cli
