#pragma once

// One song of a bulk edit into its file: through the same write-back as a single edit, with
// the file's own lyrics, and only while the file's header still reads as the grid showed it.
// Nobody is asked per song: a song changed by another program is refused and listed.

#include <optional>
#include <string>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_record.h"
#include "core/edit/file_change.h"

namespace melovia::edit {

enum class SongWriteOutcome {
    Written,
    ChangedSince, // the file's header differs from `shown`: another program wrote it
    NotWritten,   // the file could not be read or written; `message` says why
};

struct SongWriteResult {
    SongWriteOutcome outcome = SongWriteOutcome::NotWritten;
    std::string message;              // UTF-8, for NotWritten
    std::optional<FileChange> change; // for Written: what takes it back
};

// `shown` is the table's row as the plan saw it, `song` the record to store (same file).
SongWriteResult writePlannedSong(catalogue::SongCatalogue& data, const catalogue::SongRecord& shown,
                                 catalogue::SongRecord song);

} // namespace melovia::edit
