#include "core/catalogue/file_stamp.h"

#include <charconv>
#include <chrono>

namespace melovia::catalogue {

namespace fs = std::filesystem;

std::optional<FileStamp> readFileStamp(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    return FileStamp{size, static_cast<std::int64_t>(nanoseconds.count())};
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
