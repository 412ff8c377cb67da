#pragma once

// Song records on standard output, shared by the commands that list songs.

#include <ostream>
#include <string>
#include <vector>

#include "argument_parser.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_record.h"
#include "json_writer.h"

namespace melovia::cli {

// The thirty columns of one record as a JSON object keyed by column name.
void writeSongJson(JsonWriter& json, const catalogue::SongRecord& record);

// A column's value as one line of text: tabs and line breaks as \t, \n and \r,
// true/false, null as nothing.
std::string songCellText(const catalogue::SongRecord& record, catalogue::SongColumn column);

// A header line of the column names, then one tab-separated line per record.
void writeSongTable(std::ostream& out, const std::vector<const catalogue::SongRecord*>& records);

// The records as a JSON array of objects or as the table above.
void writeSongs(std::ostream& out, const std::vector<const catalogue::SongRecord*>& records,
                bool json);

// "melovia: skipped NAME: REASON" for each file a scan could not read.
void writeSkippedFiles(std::ostream& err, const std::vector<catalogue::SkippedSongFile>& skipped);

inline constexpr OptionSpec jsonOption{"--json", "", "print JSON instead of a table"};

} // namespace melovia::cli
