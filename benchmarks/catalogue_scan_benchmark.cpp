// How fast the catalogue scan reads a song folder tree, against the fastest thing it could do:
// open every song file and read its first 4 KiB.
//
//   catalogue_scan_benchmark [SONGS] [--keep] [--runs N] [--cli PATH]
//
// Builds a synthetic catalogue (default 10,000 songs in nested folders, the same every run)
// in a temporary folder, warms the file cache, then prints side by side the median times of
// the scan in this process, of the whole "melovia scan" process writing its table and its
// JSON into a pipe, and of the 4 KiB walk, their ratios to the walk, and memory figures.
// The command-line tool is the one built with this program unless --cli names another.
// POSIX only (the tool is started with posix_spawn).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue/song_catalogue.h"
#include "core/text/base64.h"
#include "core/text/unicode_conversion.h"
#include "plain_file_walk.h"
#include "platform/file_replace_system.h"

#ifndef MELOVIA_CLI_PATH
#define MELOVIA_CLI_PATH ""
#endif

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

// Opens every song file of the tree and reads its first 4 KiB, as a plain C program would.
std::size_t baseline(const fs::path& root) {
    std::vector<char> buffer(4096);
    std::size_t files = 0;
    walkPlainly(root.string(), [&](const std::string& path, const std::string& name) {
        if (!name.ends_with(".sng")) {
            return;
        }
        const int file = ::open(path.c_str(), O_RDONLY);
        if (file >= 0) {
            files += ::read(file, buffer.data(), buffer.size()) > 0 ? 1 : 0;
            ::close(file);
        }
    });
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The whole tool run as a script runs it, its output read from a pipe and dropped; also
// counts the bytes so that a failed run shows. Wall time from start to exit.
// Wall and processor time of one run, in seconds; processor time of all its threads.
struct Timing {
    double wall;
    double cpu;
};

struct Runs {
    std::vector<double> wall;
    std::vector<double> cpu;
    void add(Timing timing) {
        wall.push_back(timing.wall);
        cpu.push_back(timing.cpu);
    }
};

double cpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Timing processTiming(const std::string& program, const std::vector<std::string>& arguments,
                     std::size_t& outputBytes) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    std::vector<char> buffer(1 << 16);
    outputBytes = 0;
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        outputBytes += static_cast<std::size_t>(got);
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {std::chrono::duration<double>(Clock::now() - start).count(), cpuSeconds(usage)};
}

template <typename F> Timing timing(F&& f) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    f();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    return {wall, cpuSeconds(after) - cpuSeconds(before)};
}

} // namespace

int main(int argc, char** argv) {
    // Files are read and written with the system's own calls, as the programs do.
    melovia::platform::installFileReplaceSystem();
    int songs = 10000;
    int runs = 7;
    bool keep = false;
    std::string cli = MELOVIA_CLI_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--keep") {
            keep = true;
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::stoi(argv[++i]));
        } else if (argument == "--cli" && i + 1 < argc) {
            cli = argv[++i];
        } else {
            songs = std::stoi(argument);
        }
    }
    if (!cli.empty() && !fs::exists(cli)) {
        std::cout << "no command-line tool at " << cli << "; its rows are left out\n";
        cli.clear();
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

    // The runs take turns, so that a busy moment of the machine does not favour one; each
    // figure is the median of its runs.
    std::size_t skipped = 0;
    std::size_t baselineFiles = 0;
    std::size_t tableBytes = 0;
    std::size_t jsonBytes = 0;
    Runs walk;
    Runs scan;
    Runs oneThread;
    Runs tableProcess;
    Runs jsonProcess;
    for (int round = 0; round < runs; ++round) {
        walk.add(timing([&] { baselineFiles = baseline(root); }));
        data.setScanThreads(0);
        scan.add(timing([&] { skipped = data.loadSongs(base).skipped.size(); }));
        data.setScanThreads(1);
        oneThread.add(timing([&] { data.loadSongs(base); }));
        if (!cli.empty()) {
            tableProcess.add(processTiming(cli, {"scan", root.string()}, tableBytes));
            jsonProcess.add(processTiming(cli, {"scan", root.string(), "--json"}, jsonBytes));
        }
    }
    // Wall time is what the goals speak of; processor time of all threads shows what a busy
    // machine hides (a thread waiting for a core counts in the one, not in the other).
    const double walkWall = median(walk.wall);
    const auto row = [walkWall](const std::string& label, const Runs& figures,
                                const std::string& goal) {
        const double wall = median(figures.wall);
        std::cout << std::left << std::setw(46) << label << std::right << std::fixed
                  << std::setprecision(1) << std::setw(8) << wall * 1000 << " ms  ratio "
                  << std::setprecision(2) << std::setw(5) << wall / walkWall << "  cpu "
                  << std::setprecision(1) << std::setw(7) << median(figures.cpu) * 1000 << " ms"
                  << goal << '\n';
    };

    std::cout << "rows: " << table.rowCount() << " (skipped " << skipped << ", walk files "
              << baselineFiles << "); medians of " << runs << " runs\n";
    row("walk (open + read 4 KiB, one thread)", walk, "");
    row("scan in this process (" +
            std::to_string(melovia::catalogue::SongCatalogue().scanThreads()) + " threads)",
        scan, "  (goal: ratio <= 1.00)");
    row("scan in this process (one thread)", oneThread, "");
    if (!cli.empty()) {
        row("melovia scan, table to a pipe (" + std::to_string(tableBytes / 1024) + " KiB)",
            tableProcess, "  (goal: ratio <= 1.30)");
        row("melovia scan --json to a pipe (" + std::to_string(jsonBytes / 1024) + " KiB)",
            jsonProcess, "  (goal: ratio <= 1.30)");
    }
    std::cout << "scan: " << static_cast<long>(rows / median(scan.wall)) << " songs/s\n";
    std::cout << "peak resident memory: " << memoryKiB("VmHWM") << " KiB\n";
    std::cout << "text held: " << textBytes / 1024
              << " KiB; memory beyond it: " << static_cast<long>(extraPerSong)
              << " bytes per song (goal < 1024)\n";
    if (!keep) {
        fs::remove_all(root);
    }
    return 0;
}
