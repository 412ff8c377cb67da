#include "core/search/song_file_listing.h"

#include "core/catalogue/song_path.h"

#include <chrono>

namespace melovia::search {

namespace fs = std::filesystem;

namespace {

// Song names are compared as the scan compares them: the extension's ASCII letters only.
bool hasSongExtension(const std::string& name) {
    return catalogue::hasSongExtension(std::u16string(name.begin(), name.end()));
}

std::string nameOf(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return {name.begin(), name.end()};
}

void listFolder(const fs::path& folder, const std::string& text,
                std::vector<SongFileStamp>& files) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = nameOf(entry.path());
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            if (!name.starts_with('.') && !entry.is_symlink(kindError)) {
                listFolder(entry.path(), text + name + '/', files);
            }
            continue;
        }
        if (!hasSongExtension(name) || !entry.is_regular_file(kindError)) {
            continue;
        }
        std::error_code statError;
        const auto size = entry.file_size(statError);
        const auto modified = entry.last_write_time(statError);
        if (statError) {
            continue;
        }
        files.push_back({text + name, static_cast<std::int64_t>(size),
                         static_cast<std::int64_t>(modified.time_since_epoch().count())});
    }
}

} // namespace

std::vector<SongFileStamp> listSongFiles(const std::string& folderUtf8) {
    std::vector<SongFileStamp> files;
    if (folderUtf8.empty()) {
        return files;
    }
    const fs::path folder(std::u8string(folderUtf8.begin(), folderUtf8.end()));
    listFolder(folder, folderUtf8.ends_with('/') ? folderUtf8 : folderUtf8 + '/', files);
    return files;
}

} // namespace melovia::search
