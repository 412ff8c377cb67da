#pragma once

#include <filesystem>

#include "core/schedule/ablauf_plan_items.h"

namespace melovia::schedule {

// The owner of one schedule load.
class AblaufPlan {
public:
    // Fills the items from a schedule file. Only an existing file that cannot be opened
    // raises (StreamError "Cannot open file ..."); every other failure, a missing file or
    // an empty name leaves the schedule empty, never partly read.
    void loadFromFile(const std::filesystem::path& fileName);

    AblaufPlanItems& items() { return items_; }
    const AblaufPlanItems& items() const { return items_; }

private:
    AblaufPlanItems items_;
};

} // namespace melovia::schedule
