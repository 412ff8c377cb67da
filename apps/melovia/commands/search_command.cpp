// melovia search FOLDER WORD... [--lyrics] [--json] [--language de|en]: the
// songs the window's search shows, in title order.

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
#include "path_argument.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

using catalogue::SongColumn;

// Per word, the songs (absolute UTF-8 names) whose lyrics hold it.
std::vector<std::unordered_set<std::string>>
songsWithLyricsWords(const std::string& folder, const std::vector<std::u16string>& words) {
    // Entry i belongs to words[i]; the lookup in runSearch relies on this shared index.
    std::vector<std::unordered_set<std::string>> found(words.size());
    const auto lyrics = updatedLyricsIndex(folder);
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::string& path : lyrics->pathsWithWord(words[i])) {
            found[i].insert(std::move(path));
        }
    }
    return found;
}

std::vector<const catalogue::SongRecord*>
inTitleOrder(std::vector<const catalogue::SongRecord*> records) {
    // The folded title is computed once per record and kept beside it, so the sort doesn't fold
    // again at each comparison.
    std::vector<std::pair<std::u16string, const catalogue::SongRecord*>> keyed;
    keyed.reserve(records.size());
    for (const auto* record : records) {
        keyed.emplace_back(search::foldForSearch(record->text(SongColumn::Title)), record);
    }
    // Keys compare by UTF-16 code unit, not by a locale's rules. Songs with equal folded titles
    // keep the order they came in, which is the catalogue's row order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        records[i] = keyed[i].second;
    }
    return records;
}

int runSearch(CommandContext& context) {
    const auto& positional = context.arguments.positional;
    std::u16string typed;
    // Starts at 1 because positional[0] is the folder. The added space keeps arguments apart:
    // "blue" and "moon" give "blue moon ", the same text as the one quoted argument "blue moon"
    // gives.
    for (std::size_t i = 1; i < positional.size(); ++i) {
        typed += text::utf8ToUtf16(positional[i]) + u' ';
    }
    const std::vector<std::u16string> words = search::searchWords(typed);
    // The minimum of two arguments doesn't rule this out: an empty second argument leaves just a
    // space in typed.
    if (words.empty()) {
        return usageError(context, "no word to look for");
    }
    // Stays empty without --language, which leaves the choice to germanLikeTheWindow() below.
    std::optional<bool> german;
    if (const auto language = context.arguments.value("--language")) {
        german = germanFromOption(*language);
        if (!german) {
            return usageError(context, "the language is de or en, not " + quotedName(*language));
        }
    }
    const std::string folder = absoluteSongFolder(positional[0]);
    if (folder.empty()) {
        // The result of fail() is dropped on purpose: it is 1, which for this command means that
        // nothing was found. An error has to exit with 2.
        fail(context.err, "not a folder: " + quotedName(positional[0]));
        return exitSearchError;
    }
    // Without --lyrics there is still one empty set per word, so inLyrics[word] is a valid access
    // that finds nothing.
    const auto inLyrics = context.arguments.has("--lyrics")
                              ? songsWithLyricsWords(folder, words)
                              : std::vector<std::unordered_set<std::string>>(words.size());
    // What the window shows with fresh settings in the language it would speak.
    const auto columns = search::searchedColumns(
        settings::defaultShownColumns(german ? *german : germanLikeTheWindow()));
    // Owns the records that found points to, so it must outlive the output, and loading has to be
    // over before the first pointer is taken.
    catalogue::SongCatalogue data;
    // Skipped files are reported on the error stream and leave the exit code as it is.
    writeSkippedFiles(context.err, data.loadSongs(pathText(folder)).skipped);
    std::vector<const catalogue::SongRecord*> found;
    for (int row = 0; row < data.songs().rowCount(); ++row) {
        const catalogue::SongRecord& record = data.songs().row(row);
        // Matched byte for byte with the names from the lyrics index, so both must be absolute and
        // UTF-8.
        const std::string path = text::utf16ToUtf8(record.text(SongColumn::AbsoluteFileName));
        if (search::isFound(search::searchKey(record, columns), words,
                            [&](std::size_t word) { return inLyrics[word].contains(path); })) {
            found.push_back(&record);
        }
    }
    // Read before the move below, after which found no longer tells whether there was a match.
    const bool anyFound = !found.empty();
    writeSongs(context.out, inTitleOrder(std::move(found)), context.arguments.has("--json"));
    return anyFound ? exitSuccess : exitNoMatch;
}

// The last two values are hostArguments and failureExit; the latter makes an error while the
// command runs exit with 2 instead of the default 1.
const CommandRegistration registration{
    "search",
    {"FOLDER WORD...",
     "the songs the window's search shows, in title order",
     {{"--lyrics", "", "also look in the lyrics (through the lyrics index)"},
      jsonOption,
      {"--language", "de|en", "search the columns the window shows in that language"}},
     2,
     anyNumber,
     runSearch,
     "A song is found when every word is in a column the window shows with "
     "fresh settings\n"
     "(or, with --lyrics, in its lyrics). Without --language the language is "
     "the window's:\n"
     "the host's setting, else " MELOVIA_SYSTEM_LANGUAGE ".\n"
     "Exit status: 0 songs found, 1 none found, 2 an error.",
     false,
     exitSearchError}};

} // namespace
} // namespace melovia::cli
