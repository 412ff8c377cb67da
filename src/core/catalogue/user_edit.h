#pragma once

// What a user may change in a song record and what such a change brings with it: the one
// rule for the window's edit mode and `melovia set`.

#include <vector>

#include "core/catalogue/song_record.h"

namespace melovia::catalogue {

// Every column but the derived ones ("AbsoluteFileName", "Folder", "HasChords") and the
// schedule index.
bool isUserSettable(SongColumn column);

// What an emptied cell stores: no language count, an unchecked quality check, empty text.
SongValue emptyValue(SongColumn column);

struct FieldEdit {
    SongColumn column;
    SongValue value;
};

// The values to store for the user's edits of one record, in order: each edit that changes
// its field, then "SongQACopyright" back to unchecked when a title, author or copyright text
// changed and the edits do not set that check themselves.
std::vector<FieldEdit> storedChanges(const SongRecord& record, const std::vector<FieldEdit>& edits);

} // namespace melovia::catalogue
