// What taking the records of dropped files out of the song table costs: one pass over the
// table for all names, against finding and removing each name on its own.
//
//   song_table_removal_benchmark [ROWS] [DROPPED]
//
// Fills a table with ROWS songs (default 20,000), then removes the records of DROPPED files
// (default 2,000, spread over the table) both ways and prints the time of each.

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "core/catalogue/song_table.h"

using namespace melovia::catalogue;
using Clock = std::chrono::steady_clock;

namespace {

std::u16string fileName(int number) {
    std::u16string name = u"/songs/Folder/Song ";
    for (const char c : std::to_string(number))
        name.push_back(static_cast<char16_t>(c));
    return name + u".sng";
}

void fill(SongTable& table, int rows) {
    table.beginUpdate();
    for (int number = 0; number < rows; ++number) {
        SongRecord record;
        record.setText(SongColumn::Title, fileName(rows - number));
        record.setText(SongColumn::AbsoluteFileName, fileName(number));
        table.append(std::move(record));
    }
    table.endUpdate();
}

double milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::stoi(argv[1]) : 20000;
    const int dropped = argc > 2 ? std::stoi(argv[2]) : 2000;
    std::vector<std::u16string> names;
    for (int i = 0; i < dropped; ++i)
        names.push_back(fileName(static_cast<int>(static_cast<long long>(i) * rows / dropped)));

    SongTable onePass(SongTableKind::Catalogue);
    fill(onePass, rows);
    auto start = Clock::now();
    const int removed = onePass.removeFiles(names);
    const double onePassMs = milliseconds(Clock::now() - start);

    SongTable eachName(SongTableKind::Catalogue);
    fill(eachName, rows);
    start = Clock::now();
    eachName.beginUpdate();
    for (const auto& name : names) {
        const int row = eachName.findRow(name);
        if (row >= 0)
            eachName.remove(row);
    }
    eachName.endUpdate();
    const double eachNameMs = milliseconds(Clock::now() - start);

    std::cout << rows << " rows, " << removed << " dropped files\n"
              << "  one pass over the table: " << onePassMs << " ms\n"
              << "  find and remove per file: " << eachNameMs << " ms\n";
    return removed == dropped && eachName.rowCount() == onePass.rowCount() ? 0 : 1;
}
