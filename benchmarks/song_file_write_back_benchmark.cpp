// What the safe header write-back costs against rewriting the song file in place.
//
//   song_file_write_back_benchmark [WRITES]
//
// Writes one typical song (a full header and 60 lyrics lines) back WRITES times (default
// 2,000) in a temporary folder, then writes the same bytes in place as often, and prints the
// time per write of each and their ratio.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "core/catalogue/header_entries.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_write_back.h"
#include "platform/file_replace_system.h"

namespace fs = std::filesystem;
using namespace melovia::catalogue;
using Clock = std::chrono::steady_clock;

namespace {

std::string typicalSong() {
    std::string song = "#Title=Gro\xDF ist unser Gott\r\n#Author=Anna Beispiel\r\n"
                       "#Melody=Bernd Beispiel\r\n#(c)=2001 Beispielverlag\r\n#CCLI=1234567\r\n"
                       "#LangCount=2\r\n#Comments=SGFsbG8gV2VsdA==\r\n#SongQA=tC\r\n"
                       "#Chords=C G a F\r\n---\r\n";
    for (int verse = 0; verse < 10; ++verse) {
        for (int line = 0; line < 5; ++line) {
            song += "Eine Zeile des Liedes, Strophe " + std::to_string(verse) + "\r\n";
        }
        song += "---\r\n";
    }
    return song;
}

double microsecondsPerWrite(Clock::duration elapsed, int writes) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / writes;
}

} // namespace

int main(int argc, char** argv) {
    // Files are read and written with the system's own calls, as the programs do.
    melovia::platform::installFileReplaceSystem();
    const int writes = argc > 1 ? std::stoi(argv[1]) : 2000;
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() / ("melovia_write_back_bench_" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path file = folder / "Song.sng";
    std::ofstream(file, std::ios::binary) << typicalSong();

    SongCatalogue data;
    SongRecord record = data.readSongFile(file.u16string());
    const std::u16string preview = lyricsPreviewText(lyricsBody(readSongFileLines(file)));

    auto start = Clock::now();
    for (int i = 0; i < writes; ++i) {
        record.setText(SongColumn::Key, i % 2 ? u"D" : u"E");
        if (writeBackSongFile(record, file.u16string(), preview).outcome !=
            WriteBackOutcome::Written) {
            std::cerr << "write-back failed\n";
            return 1;
        }
    }
    const auto safe = Clock::now() - start;

    const std::string bytes =
        encodeSongFile(readSongFileLines(file)); // the same content, written in place
    start = Clock::now();
    for (int i = 0; i < writes; ++i) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto inPlace = Clock::now() - start;
    fs::remove_all(folder);

    std::cout << "song file: " << bytes.size() << " bytes, " << writes << " writes\n"
              << "write-back (read, rebuild, temporary file, replace): "
              << microsecondsPerWrite(safe, writes) << " us per song\n"
              << "in-place write of the same bytes (baseline): "
              << microsecondsPerWrite(inPlace, writes) << " us per song\n"
              << "ratio: "
              << static_cast<double>(safe.count()) / static_cast<double>(inPlace.count()) << '\n';
}
