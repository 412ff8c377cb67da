#include "core/catalogue/file_stamp.h"

#include <charconv>

#include "core/fileio/file_replace_system.h"

namespace melovia::catalogue {

namespace fs = std::filesystem;

std::optional<FileStamp> readFileStamp(const fs::path& file) {
    const auto facts = fileio::fileReplaceSystem().regularFileFacts(file);
    if (!facts) {
        return std::nullopt;
    }
    return FileStamp{facts->size, facts->modified};
}

std::string formatFileStamp(const FileStamp& stamp) {
    return std::to_string(stamp.size) + ':' + std::to_string(stamp.modified);
}

std::optional<FileStamp> parseFileStamp(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    FileStamp stamp;
    const char* sizeEnd = text.data() + colon;
    const auto [sizeStop, sizeError] = std::from_chars(text.data(), sizeEnd, stamp.size);
    const char* end = text.data() + text.size();
    const auto [timeStop, timeError] = std::from_chars(sizeEnd + 1, end, stamp.modified);
    if (sizeError != std::errc() || sizeStop != sizeEnd || timeError != std::errc() ||
        timeStop != end || colon == 0) {
        return std::nullopt;
    }
    return stamp;
}

} // namespace melovia::catalogue
