// melovia show FILE.sng [--json]: the record of one song file, its own folder
// as base folder.

#include <ostream>

#include "command_registry.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "path_argument.h"
#include "printable_text.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

int runShow(CommandContext& context) {
    catalogue::SongCatalogue data;
    const std::u16string fileName = pathText(context.arguments.positional[0]);
    const auto name = catalogue::fileNameOf(fileName, data.pathStyle());
    // The folder part keeps its trailing separator: "/songs/a.sng" has 12 units and its name 5,
    // which leaves 7 for "/songs/". A bare file name gives 0. It is set before the load so that it
    // is in place when the record is built.
    data.setBaseFolderLength(static_cast<int>(fileName.size() - name.size()));
    try {
        data.loadSongFile(fileName);
    } catch (const catalogue::SongFileError& error) {
        // Returning here keeps row(0) below from being asked for after a failed load.
        return fail(context.err, printable(error.what()));
    }
    const auto& record = data.songs().row(0);
    if (context.arguments.has("--json")) {
        // The writer buffers its text and sends it out when the outermost value is closed, at the
        // latest when it is destroyed on return.
        JsonWriter writer(context.out);
        writeSongJson(writer, record);
        return exitSuccess;
    }
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        const auto column = catalogue::columnAt(i);
        context.out << catalogue::columnInfo(column).name << '\t' << songCellText(record, column)
                    << '\n';
    }
    return exitSuccess;
}

const CommandRegistration registration{"show",
                                       {"FILE.sng",
                                        "one song's record, a column name and its value per line",
                                        {jsonOption},
                                        1,
                                        1,
                                        runShow}};

} // namespace
} // namespace melovia::cli
