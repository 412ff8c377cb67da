#pragma once

// Brings the catalogue table in line with a plan of disk changes, reading new and changed
// songs with the scan's own reader, in one update of the table (one reset for observers,
// however many files changed).

#include <functional>
#include <string_view>
#include <vector>

#include "core/catalogue/disk_change_plan.h"
#include "core/catalogue/song_catalogue.h"

namespace melovia::catalogue {

struct DiskChangeOutcome {
    std::vector<SkippedSongFile> skipped; // files that could not be read, as the scan words it
    int rowsRemoved = 0;
    int rowsAdded = 0;
    bool reloadNeeded = false; // the plan asks for a full reload; nothing was changed
};

// True for a file whose current content the table already holds (our own write-back), so
// that it is not read again.
using AlreadyCurrent = std::function<bool(std::u16string_view absoluteFileName)>;

DiskChangeOutcome applyDiskChanges(SongCatalogue& catalogue, const DiskChangePlan& plan,
                                   const AlreadyCurrent& alreadyCurrent = {});

} // namespace melovia::catalogue
