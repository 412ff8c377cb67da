#include "lyrics_index_access.h"

#include "index/cache_folder.h"

namespace melovia::cli {

std::string absoluteSongFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path =
        fs::absolute(fs::path(std::u8string(folder.begin(), folder.end())), error);
    if (error || !fs::is_directory(path, error)) {
        return {};
    }
    const std::u8string text = path.lexically_normal().u8string();
    std::string absolute(text.begin(), text.end());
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
