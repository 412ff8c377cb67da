#include "core/search/song_file_listing.h"

#include "core/text/unicode_conversion.h"

namespace melovia::search {

namespace fs = std::filesystem;

std::vector<SongFileStamp> listSongFiles(const std::string& folderUtf8,
                                         const catalogue::FolderIdentity& identity) {
    std::vector<SongFileStamp> files;
    catalogue::SongFolderWalk walk(
        catalogue::nativePathStyle(), identity,
        [&files](std::u16string fileName, const fs::directory_entry& entry) {
            std::error_code kindError;
            std::error_code sizeError;
            std::error_code timeError;
            if (!entry.is_regular_file(kindError)) {
                return true;
            }
            const auto size = entry.file_size(sizeError);
            const auto modified = entry.last_write_time(timeError);
            if (!sizeError && !timeError) {
                files.push_back({text::utf16ToUtf8(fileName), static_cast<std::int64_t>(size),
                                 static_cast<std::int64_t>(modified.time_since_epoch().count())});
            }
            return true;
        },
        [](std::u16string_view, std::string_view, const std::error_code&) { return true; });
    walk.walk(text::utf8ToUtf16(folderUtf8));
    return files;
}

} // namespace melovia::search
