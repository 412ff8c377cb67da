// melovia duplicates FOLDER [--json]: the twin sets of a song folder, each a list of
// absolute file names, the sets ordered by their first member.

#include <ostream>

#include "command_registry.h"
#include "core/search/twin_rules.h"
#include "core/text/unicode_conversion.h"
#include "json_writer.h"
#include "lyrics_index_access.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "duplicates FOLDER [--json]";

int runDuplicates(CommandContext& context) {
    std::string argument;
    bool json = false;
    if (!parsePathAndJsonFlag(context.arguments, argument, json)) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const std::string folder = absoluteSongFolder(argument);
    if (folder.empty()) {
        context.err << "melovia: not a folder: " << argument << '\n';
        return exitFailure;
    }
    const auto sets = search::findTwinSets(updatedLyricsIndex(folder)->twinCandidates());
    if (json) {
        JsonWriter writer(context.out);
        writer.beginArray();
        for (const auto& set : sets) {
            writer.beginArray();
            for (const std::u16string& file : set) {
                writer.value(std::u16string_view(file));
            }
            writer.endArray();
        }
        writer.endArray();
        return exitSuccess;
    }
    // One file per line, a blank line between sets.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (i > 0) {
            context.out << '\n';
        }
        for (const std::u16string& file : sets[i]) {
            context.out << text::utf16ToUtf8(file) << '\n';
        }
    }
    return exitSuccess;
}

const CommandRegistration registration{"duplicates", {usage, runDuplicates}};

} // namespace
} // namespace melovia::cli
