#pragma once

// The songs of a schedule, read as the window lists them: the one place the window's
// "Load Schedule" and `melovia export --schedule` take them from.

#include <string>
#include <string_view>
#include <vector>

#include "core/environment/path_style.h"

namespace melovia::catalogue {
class SongCatalogue;
}

namespace melovia::schedule {

class ScheduleItems;

// Whether a schedule entry names a song file: ".sng" in any letter case after the last dot
// of its last component.
bool isSongEntry(std::u16string_view fileName, environment::PathStyle style);

// Appends the song entries of `items` to the catalogue's schedule table in schedule order,
// each resolved against the song base folder and read like a catalogue song (so that its
// "AblaufplanIndex" comes from the shared load counter). A song outside the base folder gets
// an empty "Folder". A song that cannot be read is left out and the others still come; the
// result holds the message of each one left out, in schedule order.
std::vector<std::string> appendScheduleSongs(catalogue::SongCatalogue& data,
                                             const ScheduleItems& items,
                                             std::u16string_view songBaseFolder,
                                             std::u16string_view currentDir,
                                             environment::PathStyle style);

} // namespace melovia::schedule
