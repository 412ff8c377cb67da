// How fast the catalogue scan reads a song folder tree, against the fastest thing it could do:
// open every song file and read its first 4 KiB.
//
//   catalogue_scan_benchmark [SONGS] [--keep]
//
// Builds a synthetic catalogue (default 10,000 songs in nested folders, the same every run)
// in a temporary folder, warms the file cache, then prints the scan's songs per second, the
// baseline's time, their ratio, and memory figures.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/catalogue/song_catalogue.h"
#include "core/text/base64.h"
#include "core/text/unicode_conversion.h"

namespace fs = std::filesystem;
using melovia::catalogue::SongColumn;
using Clock = std::chrono::steady_clock;

namespace {

const std::vector<std::string> words = {
    "Gnade",  "Herr",   "Licht", "grace", "glory",  "Heil",  "Jesus",    "Gott", "love",
    "Freude", "heaven", "Lamm",  "König", "praise", "Segen", "Herz",     "Zion", "Morgen",
    "night",  "Friede", "Kreuz", "Lord",  "Seele",  "Weg",   "Hoffnung", "holy", "dank"};

std::string phrase(std::mt19937& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += (i ? " " : "") + words[random() % words.size()];
    }
    return out;
}

// One song file as UTF-8 text; the caller picks its encoding.
std::string songText(std::mt19937& random, int number) {
    std::string header = "#Title=" + phrase(random, 2 + static_cast<int>(random() % 4)) + " " +
                         std::to_string(number) + "\r\n";
    header += "#Author=" + phrase(random, 2) + "\r\n#Melody=" + phrase(random, 2) + "\r\n";
    header += "#(c)=" + std::to_string(1900 + random() % 120) + " " + phrase(random, 3) + "\r\n";
    header += "#CCLI=" + std::to_string(1000000 + random() % 8000000) + "\r\n";
    header += "#Key=" + std::string(1, static_cast<char>('A' + random() % 7)) + "\r\n";
    header += "#Songbook=" + phrase(random, 2) + " " + std::to_string(random() % 700) + "\r\n";
    header += "#LangCount=" + std::to_string(1 + random() % 2) + "\r\n";
    header += "#SongQA=TcL\r\n#Chords=" + std::string(random() % 2 ? "" : "Ym9vbA==") + "\r\n";
    header +=
        "#Comments=" + melovia::text::base64Encode("\xEF\xBB\xBF" + phrase(random, 8)) + "\r\n";
    header += "#Editor=Korvane 4\r\n#Font=Tahoma\r\n#FontSize=38\r\n#Format=F/K//\r\n";
    header += "#TitleLang2=" + phrase(random, 3) + "\r\n";
    std::string lyrics;
    const std::size_t lyricsSize = 1000 + random() % 2000;
    while (lyrics.size() < lyricsSize) {
        lyrics += "---\r\n";
        for (int line = 0; line < 4; ++line) {
            lyrics += phrase(random, 6) + "\r\n";
        }
    }
    return header + lyrics;
}

std::string encode(const std::string& utf8, int kind) {
    if (kind == 0) {
        return "\xEF\xBB\xBF" + utf8;
    }
    const std::u16string text = melovia::text::utf8ToUtf16(utf8);
    if (kind == 1) {
        std::string out = "\xFF\xFE";
        for (const char16_t c : text) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        return out;
    }
    std::string out; // Windows-1252; every character used here fits
    for (const char16_t c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

void buildCatalogue(const fs::path& root, int songs) {
    std::mt19937 random(4711);
    for (int i = 0; i < songs; ++i) {
        const fs::path folder = root / ("Gruppe " + std::to_string(i % 12)) /
                                ("Teil " + std::to_string((i / 12) % 9)) /
                                (i % 5 == 0 ? "Archiv" : "");
        fs::create_directories(folder);
        // Mostly UTF-8 with a byte-order mark, some ANSI, a few UTF-16.
        const int roll = static_cast<int>(random() % 20);
        const int kind = roll < 14 ? 0 : roll < 18 ? 2 : 1;
        const std::string bytes = encode(songText(random, i), kind);
        std::ofstream(folder / ("Lied " + std::to_string(i) + ".sng"), std::ios::binary) << bytes;
    }
}

// Opens every song file of the tree and reads its first 4 KiB.
std::size_t baseline(const fs::path& root) {
    std::vector<char> buffer(4096);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".sng") {
            std::filebuf file;
            file.pubsetbuf(nullptr, 0);
            file.open(entry.path(), std::ios::in | std::ios::binary);
            files += file.sgetn(buffer.data(), 4096) > 0 ? 1 : 0;
        }
    }
    return files;
}

// Resident memory in KiB from /proc; 0 where there is none.
long memoryKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

template <typename F> double seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    int songs = 10000;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--keep") {
            keep = true;
        } else {
            songs = std::stoi(argument);
        }
    }
    const fs::path root = fs::temp_directory_path() / "melovia-scan-benchmark";
    fs::remove_all(root);
    buildCatalogue(root, songs);
    std::cout << "catalogue: " << songs << " songs in " << root.string() << '\n';

    baseline(root); // warm the file cache

    const std::u16string base = melovia::text::utf8ToUtf16(root.string());
    // Memory first, from one scan into a fresh table, before repeated scans leave garbage.
    const long rssBefore = memoryKiB("VmRSS");
    melovia::catalogue::SongCatalogue data;
    data.loadSongs(base);
    const long rssAfter = memoryKiB("VmRSS");
    std::size_t textBytes = 0;
    const auto& table = data.songs();
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int c = 0; c < melovia::catalogue::songColumnCount; ++c) {
            textBytes += table.row(row).text(melovia::catalogue::columnAt(c)).size() * 2;
        }
    }
    const double rows = table.rowCount();
    const double extraPerSong = ((rssAfter - rssBefore) * 1024.0 - textBytes) / rows;

    // The three runs take turns, so that a busy moment of the machine does not favour one;
    // each keeps its best time.
    std::size_t skipped = 0;
    std::size_t baselineFiles = 0;
    double baselineSeconds = 1e9;
    double scanSeconds = 1e9;
    double oneThreadSeconds = 1e9;
    for (int round = 0; round < 7; ++round) {
        baselineSeconds =
            std::min(baselineSeconds, seconds([&] { baselineFiles = baseline(root); }));
        data.setScanThreads(0);
        scanSeconds =
            std::min(scanSeconds, seconds([&] { skipped = data.loadSongs(base).skipped.size(); }));
        data.setScanThreads(1);
        oneThreadSeconds = std::min(oneThreadSeconds, seconds([&] { data.loadSongs(base); }));
    }

    std::cout << "rows: " << table.rowCount() << " (skipped " << skipped << ", baseline files "
              << baselineFiles << ")\n";
    std::cout << "scan (" << melovia::catalogue::SongCatalogue().scanThreads()
              << " threads): " << scanSeconds * 1000 << " ms, " << rows / scanSeconds
              << " songs/s\n";
    std::cout << "scan on one thread: " << oneThreadSeconds * 1000 << " ms, "
              << rows / oneThreadSeconds << " songs/s, ratio " << oneThreadSeconds / baselineSeconds
              << "\n";
    std::cout << "baseline (open + read 4 KiB): " << baselineSeconds * 1000 << " ms\n";
    std::cout << "ratio scan/baseline: " << scanSeconds / baselineSeconds << " (goal <= 1.3)\n";
    std::cout << "peak resident memory: " << memoryKiB("VmHWM") << " KiB\n";
    std::cout << "text held: " << textBytes / 1024 << " KiB; memory beyond it: " << extraPerSong
              << " bytes per song (goal < 1024)\n";
    if (!keep) {
        fs::remove_all(root);
    }
    return 0;
}
