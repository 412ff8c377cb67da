// melovia show FILE.sng [--json]: the record of one song file, its own folder as base folder.

#include <ostream>

#include "command_registry.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/text/unicode_conversion.h"
#include "printable_text.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "show FILE.sng [--json]";

int runShow(CommandContext& context) {
    std::string file;
    bool json = false;
    if (!parsePathAndJsonFlag(context.arguments, file, json)) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    catalogue::SongCatalogue data;
    const std::u16string fileName = text::fileNameBytesToUtf16(file);
    const auto name = catalogue::fileNameOf(fileName, data.pathStyle());
    data.setBaseFolderLength(static_cast<int>(fileName.size() - name.size()));
    try {
        data.loadSongFile(fileName);
    } catch (const catalogue::SongFileError& error) {
        context.err << "melovia: " << printable(error.what()) << '\n';
        return exitFailure;
    }
    const auto& record = data.songs().row(0);
    if (json) {
        JsonWriter writer(context.out);
        writeSongJson(writer, record);
        context.out << '\n';
        return exitSuccess;
    }
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        const auto column = catalogue::columnAt(i);
        context.out << catalogue::columnInfo(column).name << '\t' << songCellText(record, column)
                    << '\n';
    }
    return exitSuccess;
}

const CommandRegistration registration{"show", {usage, runShow}};

} // namespace
} // namespace melovia::cli
