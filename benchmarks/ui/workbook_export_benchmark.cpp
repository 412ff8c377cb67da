// How long an export of a large catalogue takes: the report of 50,000 songs (or as many as
// given) under the window's default columns, then the .xls and the .xlsx file.
//
//   workbook_export_benchmark [SONGS]
//
// The songs are made in memory (the same every run), so the figures leave the scan out.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/catalogue/song_record.h"
#include "core/output/song_report.h"
#include "core/settings/shown_columns.h"
#include "ui/export/workbook_file.h"
#include "ui/report/report_columns.h"

using melovia::catalogue::SongColumn;
using melovia::catalogue::SongRecord;
using Clock = std::chrono::steady_clock;

namespace {

// The generator comes in by reference, so each call continues its sequence; a copy would give
// every field of a song the same opening words. A count of 0 gives an empty text.
std::u16string words(std::mt19937& random, int count) {
    static const std::vector<std::u16string> pool{u"Gnade", u"Herr",  u"Licht",  u"grace",
                                                  u"König", u"Segen", u"Freude", u"Übersetzung",
                                                  u"holy",  u"Zion",  u"Morgen", u"Friede"};
    std::u16string out;
    for (int i = 0; i < count; ++i) {
        out += (i ? u" " : u"") + pool[random() % pool.size()];
    }
    return out;
}

std::vector<SongRecord> makeSongs(int count) {
    // The fixed seed makes the songs repeatable. The standard defines the output of std::mt19937
    // but not that of its distributions, so taking the remainder in words() keeps the texts the
    // same across standard libraries too.
    std::mt19937 random(4711);
    std::vector<SongRecord> songs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SongRecord& song = songs[static_cast<std::size_t>(i)];
        song.setText(SongColumn::Title, words(random, 4));
        song.setText(SongColumn::Author, words(random, 2));
        song.setText(SongColumn::Musik, words(random, 2));
        song.setText(SongColumn::Copyright, u"© " + words(random, 3));
        // Three digits that repeat every ten songs: song 1234 gets "104".
        song.setText(SongColumn::CCLI, std::u16string(u"10") + char16_t(u'0' + i % 10));
        song.setText(SongColumn::FileName, words(random, 3) + u".sng");
        song.setText(SongColumn::Folder, u"/Lieder/" + words(random, 1));
        // Chords and the quality check both follow i % 3, so the songs with chords are exactly
        // those with check value 0. Song 4 has no chords, one language and check value 1.
        song.setHasChords(i % 3 == 0);
        song.setLangCount(1 + i % 2);
        song.setQualityCheck(SongColumn::SongQAText, i % 3);
    }
    return songs;
}

// Wall time and the process's processor time: on a busy machine the second says more.
struct Stopwatch {
    // Both clocks start when the object is made, so assigning a fresh Stopwatch restarts them
    // together.
    Clock::time_point wall = Clock::now();
    std::clock_t cpu = std::clock();

    std::string read() const {
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - wall).count();
        // Where std::clock() counts the time of all threads, this figure can exceed the wall time.
        const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        return std::to_string(wallSeconds) + " s (processor " + std::to_string(cpuSeconds) + " s)";
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // std::stoi throws for text that does not start with a number, which ends the run before
    // anything is measured.
    const int count = argc > 1 ? std::stoi(argv[1]) : 50000;
    const std::vector<SongRecord> songs = makeSongs(count);
    std::vector<const SongRecord*> records;
    for (const auto& song : songs) {
        // The pointers stay valid because the vector of songs is const and outlives the report.
        records.push_back(&song);
    }
    QTemporaryDir folder;
    const std::filesystem::path base = folder.path().toStdString();

    // Started only now, so that making the songs does not count towards the report.
    Stopwatch watch;
    const auto table = melovia::output::buildSongReport(
        records, melovia::ui::reportColumns(melovia::settings::defaultShownColumns(true)));
    std::cout << count << " songs, " << table.headers.size() << " columns\n";
    std::cout << "report rows:  " << watch.read() << '\n';

    for (const char* name : {"songs.xls", "songs.xlsx"}) {
        // Restarted for each format, so the .xlsx figure does not include the .xls one.
        watch = Stopwatch();
        melovia::ui::saveWorkbook(table, base / name);
        // The padding lines the figures up: "songs.xls" has 9 characters and gets one space more
        // than "songs.xlsx". The size is rounded down to whole KiB, so 2047 bytes print as 1.
        std::cout << name << (std::string(name).size() == 9 ? ":    " : ":   ") << watch.read()
                  << ", " << std::filesystem::file_size(base / name) / 1024 << " KiB\n";
    }
    return 0;
}
