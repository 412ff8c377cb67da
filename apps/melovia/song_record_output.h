#pragma once

// Song records on standard output, shared by the commands that list songs.

#include <ostream>
#include <string>
#include <vector>

#include "core/catalogue/song_record.h"
#include "json_writer.h"

namespace melovia::cli {

// The thirty columns of one record as a JSON object keyed by column name.
void writeSongJson(JsonWriter& json, const catalogue::SongRecord& record);

// A column's value as one line of text: tabs and line breaks as \t, \n and \r, true/false,
// null as nothing.
std::string songCellText(const catalogue::SongRecord& record, catalogue::SongColumn column);

// A header line of the column names, then one tab-separated line per record.
void writeSongTable(std::ostream& out, const std::vector<const catalogue::SongRecord*>& records);

// Splits "ARGUMENT [--json]" style arguments: the one positional argument and the flag.
// False on anything else.
bool parsePathAndJsonFlag(const std::vector<std::string>& arguments, std::string& path, bool& json);

} // namespace melovia::cli
