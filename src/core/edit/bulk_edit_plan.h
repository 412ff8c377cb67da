#pragma once

// A bulk edit: one column set to one value in every selected song. The plan says, before
// anything is written, which songs get the value (with the copyright check cleared where the
// single edit clears it), which hold it already and which are refused, and why.

#include <span>
#include <vector>

#include "core/catalogue/song_record.h"
#include "core/catalogue/song_table.h"

namespace melovia::edit {

enum class BulkRefusal {
    ColumnNotSettable, // a derived or read-only column
    SameFileName,      // one name for several files in one step would rename them onto each other
    LineBreak,         // a header line cannot carry it
    TooLong,           // the column would cut it, and part of what was typed would be lost
    OutOfRange,        // a quality check takes 0, 1 or 2
    NoFile,            // the row names no song file
};

struct PlannedWrite {
    int row;                    // in the song table
    catalogue::SongRecord song; // the row with the new value: what the file is to hold
};

struct RefusedSong {
    int row;
    BulkRefusal reason;
};

struct BulkEditPlan {
    std::vector<PlannedWrite> writes;
    std::vector<int> unchanged; // rows that hold the value already
    std::vector<RefusedSong> refused;
};

// Whether a bulk edit may set the column at all.
bool isBulkSettable(catalogue::SongColumn column);

// Plans the edit over the given rows of the table (a row listed twice counts once; rows
// outside the table are ignored). The value is of the column's kind.
BulkEditPlan planBulkEdit(const catalogue::SongTable& table, std::span<const int> rows,
                          catalogue::SongColumn column, const catalogue::SongValue& value);

} // namespace melovia::edit
