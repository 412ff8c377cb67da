// melovia scan FOLDER [--json]: the song table of a catalogue folder, in table
// order.

#include <filesystem>
#include <ostream>
#include <system_error>

#include "command_registry.h"
#include "core/catalogue/song_catalogue.h"
#include "core/text/unicode_conversion.h"
#include "path_argument.h"
#include "platform/folder_identity.h"
#include "printable_text.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

int runScan(CommandContext& context) {
    const std::string& folder = context.arguments.positional[0];
    std::error_code error;
    // The overload with error_code reports instead of throwing. For an existing plain file it
    // answers false without an error, which is why the message then falls back to not_a_directory.
    if (!std::filesystem::is_directory(pathOf(folder), error)) {
        // An empty table would read as a catalogue without songs.
        return fail(context.err,
                    "cannot scan " + quotedName(folder) + ": " +
                        (error ? error.message()
                               : std::make_error_code(std::errc::not_a_directory).message()));
    }
    catalogue::SongCatalogue data;
    // Has to be set before loadSongs, which does the scan.
    data.setFolderIdentity(platform::folderIdentity);
    const auto result = data.loadSongs(pathText(folder));
    // Skipped files go to standard error, so the table or JSON on standard output stays whole, and
    // they leave the exit code at 0.
    writeSkippedFiles(context.err, result.skipped);
    const auto& songs = data.songs();
    // Holds pointers into the table of data, which therefore has to stay alive and unchanged until
    // writeSongs is done. The rows are taken in table order, without sorting.
    std::vector<const catalogue::SongRecord*> records;
    records.reserve(static_cast<std::size_t>(songs.rowCount()));
    for (int row = 0; row < songs.rowCount(); ++row) {
        records.push_back(&songs.row(row));
    }
    writeSongs(context.out, records, context.arguments.has("--json"));
    return exitSuccess;
}

const CommandRegistration registration{
    "scan",
    {"FOLDER",
     "scan a song folder tree as the window does and print the song table",
     {jsonOption},
     1,
     1,
     runScan,
     "Song files that cannot be read are named on standard error; the scan "
     "goes on."}};

} // namespace
} // namespace melovia::cli
