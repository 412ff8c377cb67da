/*
 * Turns a folder argument into a normalised absolute path and opens the lyrics index for such a
 * path, updating it before the caller receives it.
 */
#include "lyrics_index_access.h"

#include "core/catalogue/song_path.h"
#include "core/text/unicode_conversion.h"
#include "index/cache_folder.h"
#include "path_argument.h"

namespace melovia::cli {

std::string absoluteSongFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = fs::absolute(pathOf(folder), error);
    if (error || !fs::is_directory(path, error)) {
        return {};
    }
    std::string absolute =
        text::utf16ToFileNameBytes(catalogue::fromNativePath(path.lexically_normal()));
    // Normalising keeps a trailing slash, so "/songs/" is cut to "/songs" to give one spelling per
    // folder. The size test keeps the root "/" from becoming empty.
    while (absolute.size() > 1 && absolute.ends_with('/')) {
        absolute.pop_back();
    }
    return absolute;
}

std::unique_ptr<index::LyricsIndex> updatedLyricsIndex(const std::string& absoluteFolder) {
    auto lyrics = std::make_unique<index::LyricsIndex>(absoluteFolder, index::korvaneCacheFolder());
    lyrics->update();
    return lyrics;
}

} // namespace melovia::cli
