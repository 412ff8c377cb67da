// melovia duplicates FOLDER [--json]: the twin sets of a song folder, each a
// list of absolute file names, the sets ordered by their first member.

#include <ostream>

#include "command_registry.h"
#include "core/search/twin_rules.h"
#include "core/text/unicode_conversion.h"
#include "json_writer.h"
#include "lyrics_index_access.h"
#include "path_argument.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

// No sets gives [] with json and no output at all without it, so only the exit code tells a reader
// of the plain form that nothing was found.
void writeSets(std::ostream& out, const std::vector<std::vector<std::u16string>>& sets, bool json) {
    if (json) {
        JsonWriter writer(out);
        writer.beginArray();
        for (const auto& set : sets) {
            writer.beginArray();
            for (const std::u16string& file : set) {
                writer.value(std::u16string_view(file));
            }
            writer.endArray();
        }
        writer.endArray();
        return;
    }
    // One file per line, a blank line between sets.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // The blank line goes before each set but the first, so the output neither begins nor ends
        // with one.
        if (i > 0) {
            out << '\n';
        }
        for (const std::u16string& file : sets[i]) {
            out << text::utf16ToFileNameBytes(file) << '\n';
        }
    }
}

int runDuplicates(CommandContext& context) {
    const std::string& argument = context.arguments.positional[0];
    const std::string folder = absoluteSongFolder(argument);
    if (folder.empty()) {
        // The result of fail is dropped on purpose: it is 1, which for this command means that no
        // twins were found. An error has to answer 2.
        fail(context.err, "not a folder: " + quotedName(argument));
        return exitSearchError;
    }
    const auto sets = search::findTwinSets(updatedLyricsIndex(folder)->twinCandidates());
    writeSets(context.out, sets, context.arguments.has("--json"));
    // Follows grep: 0 when there is at least one set, 1 when the search ran and found none.
    return sets.empty() ? exitNoMatch : exitSuccess;
}

// The two 1s demand exactly one FOLDER. The last two values are hostArguments and failureExit; the
// latter has to be given here, since its default of 1 would make an error look like "none found".
const CommandRegistration registration{
    "duplicates",
    {"FOLDER",
     "the twin sets of a song folder, each a list of absolute file names",
     {jsonOption},
     1,
     1,
     runDuplicates,
     "Twins have the same title once punctuation, blanks, case and accents are "
     "ignored, or\n"
     "the same first two lyrics lines. Without --json a blank line parts the "
     "sets.\n"
     "Exit status: 0 twins found, 1 none found, 2 an error.",
     false,
     exitSearchError}};

} // namespace
} // namespace melovia::cli
