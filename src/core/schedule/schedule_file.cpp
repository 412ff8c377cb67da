#include "core/schedule/schedule_file.h"

#include <system_error>

#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"

namespace melovia::schedule {

void ScheduleFile::loadFromFile(const std::filesystem::path& fileName) {
    items_.clear();
    std::error_code error;
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) {
        return;
    }
    const std::string bytes = stream::readWholeFile(fileName); // open errors reach the caller
    try {
        items_.loadFromStream(bytes);
    } catch (const std::exception&) {
        items_.clear(); // a broken file gives an empty schedule, never a partial one
    }
}

} // namespace melovia::schedule
