// The lyrics index at catalogue size: building it from nothing against reading every song
// file once (as a plain C program reads them), opening it when it is up to date, and what one
// keystroke with "Search lyrics too" costs (the index query plus turning its paths into grid rows,
// as the window does).
//
//   lyrics_index_benchmark [SONGS] [--keep]
//
// Writes a synthetic catalogue (default 50,000 songs with 1 to 3 KB of lyrics each, the same
// every run) and a fresh cache folder under the temp folder, and removes both at the end
// (--keep leaves the songs for the next run). Every figure is given as wall-clock time and as
// the CPU time of the process (all threads), which stays meaningful on a busy machine.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/search/indexed_song.h"
#include "core/search/search_folding.h"
#include "core/search/twin_rules.h"
#include "core/text/text_file_decoding.h"
#include "index/lyrics_index.h"
#include "index/sqlite_database.h"
#include "plain_file_walk.h"
#include "platform/file_replace_system.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMillisecondsSince(std::clock_t start) {
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// A vocabulary of invented words from German-like syllables, so that prefixes hit the
// index as real lyrics do: short ones many songs, long ones few.
std::vector<std::string> vocabulary(std::mt19937& random) {
    const std::vector<std::string> syllables = {
        "ge",   "herr", "lich", "keit", "an",  "be",  "ein", "sel",  "gna", "de",   "licht", "welt",
        "er",   "barm", "en",   "hei",  "lig", "ver", "zei", "hung", "ru",  "hen",  "freu",  "dig",
        "ster", "ne",   "mor",  "gen",  "lob", "sin", "gen", "kö",   "nig", "frie", "den",   "ta"};
    std::vector<std::string> words;
    for (int i = 0; i < 6000; ++i) {
        std::string word;
        const int parts = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < parts; ++p) {
            word += syllables[random() % syllables.size()];
        }
        words.push_back(word);
    }
    return words;
}

void writeCatalogue(const fs::path& folder, int songs) {
    std::mt19937 random(17);
    const std::vector<std::string> words = vocabulary(random);
    for (int i = 0; i < songs; ++i) {
        const fs::path sub = folder / ("Ordner " + std::to_string(i % 100));
        fs::create_directories(sub);
        std::string text =
            "\xEF\xBB\xBF#Title=Lied " + std::to_string(i) + "\r\n#Author=A\r\n---\r\n";
        const std::size_t size = 1024 + random() % 2048;
        while (text.size() < size) {
            const int length = 4 + static_cast<int>(random() % 6);
            for (int w = 0; w < length; ++w) {
                text += (w ? " " : "") + words[random() % words.size()];
            }
            text += "\r\n";
        }
        std::ofstream(sub / ("Lied " + std::to_string(i) + ".sng"), std::ios::binary) << text;
    }
}

struct Figure {
    double wall;
    double cpu;
};

Figure readEveryFile(const fs::path& folder) {
    const auto start = Clock::now();
    const std::clock_t cpu = std::clock();
    // Whole files, as a plain C program reads them.
    std::vector<char> buffer(16384);
    std::size_t bytes = 0;
    walkPlainly(folder.string(), [&](const std::string& path, const std::string&) {
        const int file = ::open(path.c_str(), O_RDONLY);
        if (file < 0) {
            return;
        }
        for (ssize_t got = 0; (got = ::read(file, buffer.data(), buffer.size())) > 0;) {
            bytes += static_cast<std::size_t>(got);
        }
        ::close(file);
    });
    const Figure figure{millisecondsSince(start), cpuMillisecondsSince(cpu)};
    std::cout << "read every file once:        " << figure.wall << " ms, CPU " << figure.cpu
              << " ms (" << bytes / (1024 * 1024) << " MiB)\n";
    return figure;
}

// What preparing the songs for the index costs on one thread, files already in memory, and
// what writing their words into a word table like the index's costs alone: the two shares
// of a build that are not reading.
void prepareAndWriteEverySong(const fs::path& folder, const fs::path& scratch) {
    std::vector<std::u16string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sng") {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            texts.push_back(melovia::text::decodeTextFile(bytes));
        }
    }
    auto start = Clock::now();
    std::size_t bytes = 0;
    for (const std::u16string& text : texts) {
        bytes += melovia::search::indexedSongOf(text).lyricsWords.size();
    }
    std::cout << "prepare every song (1 thread): " << millisecondsSince(start) << " ms ("
              << bytes / (1024 * 1024) << " MiB of index words)\n";

    // Kept apart from the timing above: holding every entry at once costs memory a build,
    // which writes each entry as it comes, does not need.
    std::vector<std::string> entries;
    for (const std::u16string& text : texts) {
        entries.push_back(melovia::search::indexedSongOf(text).lyricsWords);
    }
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    melovia::index::SqliteDatabase database(scratch / "words.sqlite");
    database.execute("PRAGMA synchronous = OFF");
    database.execute("PRAGMA journal_mode = MEMORY");
    database.execute("CREATE VIRTUAL TABLE lyrics USING fts5(words, tokenize = \"ascii "
                     "tokenchars '_'\", detail = none, content = '', columnsize = 0)");
    database.execute("INSERT INTO lyrics(lyrics, rank) VALUES ('hashsize', 67108864)");
    start = Clock::now();
    const std::clock_t cpu = std::clock();
    database.execute("BEGIN");
    auto insert = database.prepare("INSERT INTO lyrics(rowid, words) VALUES (?1, ?2)");
    std::int64_t song = 0;
    for (const std::string& words : entries) {
        insert.bind(1, ++song).bind(2, words).run();
    }
    database.execute("COMMIT");
    std::cout << "write the words alone (1 thread): " << millisecondsSince(start) << " ms, CPU "
              << cpuMillisecondsSince(cpu) << " ms\n";
    fs::remove_all(scratch);
}

void keystrokes(melovia::index::LyricsIndex& index, const std::string& folder, int songs) {
    // The window maps paths to rows once per load.
    std::unordered_map<std::int64_t, int> rowOfSong;
    for (const auto& [song, path] : index.songNumbers()) {
        rowOfSong.emplace(song, static_cast<int>(rowOfSong.size()));
    }
    (void)folder;
    double worst = 0;
    double worstCpu = 0;
    for (const std::u16string typed :
         {u"h", u"he", u"her", u"herr", u"herrl", u"herrlich", u"herrlichkeit", u"w", u"we", u"wel",
          u"welt", u"g", u"ge", u"gna", u"gnade"}) {
        const auto start = Clock::now();
        const std::clock_t cpu = std::clock();
        std::vector<char> found(static_cast<std::size_t>(songs), 0);
        std::size_t hits = 0;
        for (const std::int64_t song : index.songsWithWord(melovia::search::foldForSearch(typed))) {
            const auto it = rowOfSong.find(song);
            if (it != rowOfSong.end()) {
                found[static_cast<std::size_t>(it->second)] = 1;
                ++hits;
            }
        }
        const double ms = millisecondsSince(start);
        const double cpuMs = cpuMillisecondsSince(cpu);
        worst = std::max(worst, ms);
        worstCpu = std::max(worstCpu, cpuMs);
        std::cout << "  keystroke \"" << std::string(typed.begin(), typed.end()) << "\": " << ms
                  << " ms, CPU " << cpuMs << " ms, " << hits << " songs\n";
    }
    std::cout << "worst keystroke:             " << worst << " ms, CPU " << worstCpu
              << " ms (budget 50 ms)\n";
}

// Opening an up-to-date index alone, which checks the file, against the checks on their own:
// the difference is what opening costs without them.
void timeOpening(const std::string& folder, const fs::path& cache) {
    auto start = Clock::now();
    std::clock_t cpu = std::clock();
    { melovia::index::LyricsIndex opened(folder, cache); }
    const Figure open{millisecondsSince(start), cpuMillisecondsSince(cpu)};
    std::cout << "open alone, checks included: " << open.wall << " ms, CPU " << open.cpu << " ms\n";
    melovia::index::SqliteDatabase database(
        melovia::index::LyricsIndex::databaseFileFor(folder, cache));
    Figure checks{0, 0};
    for (const char* check : {"PRAGMA quick_check", "PRAGMA integrity_check(songs)"}) {
        start = Clock::now();
        cpu = std::clock();
        database.execute(check);
        const Figure figure{millisecondsSince(start), cpuMillisecondsSince(cpu)};
        checks.wall += figure.wall;
        checks.cpu += figure.cpu;
        std::cout << "  " << check << ": " << figure.wall << " ms, CPU " << figure.cpu << " ms\n";
    }
    std::cout << "open without the checks:     " << open.wall - checks.wall << " ms, CPU "
              << open.cpu - checks.cpu << " ms\n";
}

} // namespace

int main(int argc, char** argv) {
    // Files are read and written with the system's own calls, as the programs do.
    melovia::platform::installFileReplaceSystem();
    const int songs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    const bool keep = argc > 2 && std::string(argv[2]) == "--keep";
    const fs::path root = fs::temp_directory_path() / "melovia-lyrics-index-benchmark";
    const fs::path catalogue = root / ("songs-" + std::to_string(songs));
    const fs::path cache = root / "cache";
    fs::remove_all(cache);
    if (!fs::exists(catalogue / "complete")) {
        fs::remove_all(root);
        std::cout << "writing " << songs << " songs ...\n" << std::flush;
        writeCatalogue(catalogue, songs);
        std::ofstream(catalogue / "complete") << songs;
    }
    readEveryFile(catalogue); // warms the file cache, so both runs below read from memory
    const Figure read = readEveryFile(catalogue);
    prepareAndWriteEverySong(catalogue, root / "scratch");

    auto start = Clock::now();
    std::clock_t cpu = std::clock();
    std::size_t indexed = 0;
    {
        melovia::index::LyricsIndex index(catalogue.string(), cache);
        indexed = static_cast<std::size_t>(index.update());
    }
    const Figure build{millisecondsSince(start), cpuMillisecondsSince(cpu)};
    std::cout << "build from nothing:          " << build.wall << " ms, CPU " << build.cpu
              << " ms for " << indexed << " songs: " << build.wall / read.wall << "x reading, CPU "
              << build.cpu / read.cpu << "x (budget 2x), database "
              << fs::file_size(
                     melovia::index::LyricsIndex::databaseFileFor(catalogue.string(), cache)) /
                     (1024 * 1024)
              << " MiB\n";

    start = Clock::now();
    cpu = std::clock();
    melovia::index::LyricsIndex index(catalogue.string(), cache);
    const int reread = index.update();
    std::cout << "open up-to-date index:       " << millisecondsSince(start) << " ms, CPU "
              << cpuMillisecondsSince(cpu) << " ms, " << reread << " song files read\n";

    timeOpening(catalogue.string(), cache);

    keystrokes(index, catalogue.string(), songs);

    start = Clock::now();
    cpu = std::clock();
    const auto sets = melovia::search::findTwinSets(index.twinCandidates());
    std::cout << "duplicate songs:             " << millisecondsSince(start) << " ms, CPU "
              << cpuMillisecondsSince(cpu) << " ms, " << sets.size() << " twin sets\n";
    fs::remove_all(keep ? cache : root);
    return 0;
}
