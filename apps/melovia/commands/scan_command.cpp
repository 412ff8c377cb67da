// melovia scan FOLDER [--json]: the song table of a catalogue folder, in table order.

#include <filesystem>
#include <ostream>
#include <system_error>

#include "command_registry.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_path.h"
#include "core/text/unicode_conversion.h"
#include "platform/folder_identity.h"
#include "printable_text.h"
#include "song_record_output.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "scan FOLDER [--json]";

int runScan(CommandContext& context) {
    std::string folder;
    bool json = false;
    if (!parsePathAndJsonFlag(context.arguments, folder, json)) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const std::u16string base = text::fileNameBytesToUtf16(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(catalogue::toNativePath(base), error)) {
        // An empty table would read as a catalogue without songs.
        context.err << "melovia: cannot scan \"" << printable(folder) << "\": "
                    << (error ? error.message()
                              : std::make_error_code(std::errc::not_a_directory).message())
                    << '\n';
        return exitFailure;
    }
    catalogue::SongCatalogue data;
    data.setFolderIdentity(platform::folderIdentity);
    const auto result = data.loadSongs(base);
    for (const auto& skipped : result.skipped) {
        context.err << "melovia: skipped "
                    << printable(text::utf16ToFileNameBytes(skipped.fileName)) << ": "
                    << printable(skipped.message) << '\n';
    }
    const auto& songs = data.songs();
    if (json) {
        JsonWriter writer(context.out);
        writer.beginArray();
        for (int row = 0; row < songs.rowCount(); ++row) {
            writeSongJson(writer, songs.row(row));
        }
        writer.endArray();
        context.out << '\n';
    } else {
        std::vector<const catalogue::SongRecord*> records;
        records.reserve(static_cast<std::size_t>(songs.rowCount()));
        for (int row = 0; row < songs.rowCount(); ++row) {
            records.push_back(&songs.row(row));
        }
        writeSongTable(context.out, records);
    }
    return exitSuccess;
}

const CommandRegistration registration{"scan", {usage, runScan}};

} // namespace
} // namespace melovia::cli
