/*
 * Walks a folder tree and turns the files it meets into UTF-8 paths with size and modification
 * time. The walk hands each file to a callback, which either reads its stamp or, with stamps
 * skipped, only checks that it is a regular file. A file whose check or stamp fails is left out
 * without ending the listing.
 */
#include "core/search/song_file_listing.h"

#include "core/catalogue/file_stamp.h"
#include "core/text/unicode_conversion.h"

namespace melovia::search {

namespace fs = std::filesystem;

std::vector<SongFileStamp> listSongFiles(const std::string& folderUtf8,
                                         const catalogue::FolderIdentity& identity,
                                         ListedStamps stamps) {
    std::vector<SongFileStamp> files;
    catalogue::SongFolderWalk walk(
        catalogue::nativePathStyle(), identity,
        [&files, stamps](std::u16string fileName, const fs::directory_entry& entry) {
            if (stamps == ListedStamps::Skipped) {
                // The error_code overload does not throw; an entry that cannot be checked counts
                // as not regular.
                std::error_code error;
                if (entry.is_regular_file(error)) {
                    files.push_back({text::utf16ToUtf8(fileName), 0, 0});
                }
                return true;
            }
            // One call to the system per file: this runs over every song of the folder.
            if (const auto stamp = catalogue::readFileStamp(entry.path())) {
                files.push_back({text::utf16ToUtf8(fileName),
                                 static_cast<std::int64_t>(stamp->size), stamp->modified});
            }
            return true;
        },
        [](std::u16string_view, std::string_view, const std::error_code&) { return true; });
    // The callback fills the list by reference, so it is complete only once this call returns.
    walk.walk(text::utf8ToUtf16(folderUtf8));
    return files;
}

} // namespace melovia::search
