#pragma once

#include <filesystem>

#include "core/schedule/schedule_items.h"

namespace melovia::schedule {

// The owner of one schedule load.
class ScheduleFile {
public:
    // Fills the items from a schedule file. Only an existing file that cannot be opened
    // raises (StreamError "Cannot open file ..."); every other failure, a missing file or
    // an empty name leaves the schedule empty, never partly read.
    void loadFromFile(const std::filesystem::path& fileName);

    ScheduleItems& items() { return items_; }
    const ScheduleItems& items() const { return items_; }

private:
    ScheduleItems items_;
};

} // namespace melovia::schedule
