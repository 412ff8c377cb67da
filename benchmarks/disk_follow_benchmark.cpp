// How long outside changes take to show in the song table: a sync tool writes a burst of
// song files into a large catalogue while the overview follows the disk.
//
//   disk_follow_benchmark [SONGS] [CHANGES]
//
// Builds SONGS songs (default 50,000) in a temporary folder and loads them, starts the folder
// watcher, then writes CHANGES files (default 5,000: half new, half rewritten). Prints how
// long the events took to arrive (until 250 ms pass without one, as the window waits for a
// burst to end), to plan and to apply, and the table's row count after; then how long the
// watcher takes over 20,000 removed folders and over a removed chain of 2,000 nested ones.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "core/catalogue/disk_change_apply.h"
#include "core/catalogue/disk_change_plan.h"
#include "core/catalogue/song_catalogue.h"
#include "platform/file_replace_system.h"
#include "platform/folder_watcher.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace melovia;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void writeSong(const fs::path& file, const std::string& title) {
    std::ofstream(file, std::ios::binary)
        << "#Title=" << title << "\r\n#Author=Someone\r\n#LangCount=1\r\n---\r\nLine one\r\n";
}

fs::path folderOf(const fs::path& root, int number) {
    return root / ("Folder " + std::to_string(number % 100));
}

// Every event of a burst, until 250 ms pass without one; `handling` sums the time spent in
// the watcher itself.
catalogue::DiskEventBatch collectBurst(platform::FolderWatcher& watcher, double& handling) {
    catalogue::DiskEventBatch batch;
    auto lastEvent = Clock::now();
    handling = 0;
    while (Clock::now() - lastEvent < std::chrono::milliseconds(250)) {
        const auto start = Clock::now();
        auto events = watcher.takeEvents();
        handling += millisecondsSince(start);
        if (!events.empty()) {
            batch.insert(batch.end(), events.begin(), events.end());
            lastEvent = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return batch;
}

// How long the watcher takes over a burst of removed folders: `count` side by side, or one
// chain `count` deep.
void printFolderRemovalBurst(int count, bool nested) {
    const fs::path root = fs::temp_directory_path() /
                          ("melovia-follow-folders-" + std::to_string(std::random_device{}()));
    // One-letter names keep a chain of 2,000 within the system's longest path.
    const auto name = [nested](int i) {
        return nested ? std::string("d") : "f" + std::to_string(i);
    };
    fs::path deepest = root;
    for (int i = 0; i < count; ++i) {
        const fs::path folder = (nested ? deepest : root) / name(i);
        fs::create_directories(folder);
        deepest = nested ? folder : root;
    }
    std::string problem;
    const auto watcher = platform::FolderWatcher::create(root, problem);
    if (!watcher) {
        std::cerr << "cannot watch: " << problem << '\n';
        return;
    }
    std::error_code ignored;
    // Taken while the folders go, as the window does, so that the system's queue of events
    // (max_queued_events) does not overflow.
    std::size_t events = 0;
    double handling = 0;
    double removing = 0;
    const auto take = [&] {
        const auto start = Clock::now();
        events += watcher->takeEvents().size();
        handling += millisecondsSince(start);
    };
    if (nested) {
        const auto start = Clock::now();
        fs::remove_all(root / name(0), ignored);
        removing += millisecondsSince(start);
    } else {
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            fs::remove(root / name(i), ignored);
            removing += millisecondsSince(start);
            if (i % 1000 == 999) {
                take();
            }
        }
    }
    double rest = 0;
    events += collectBurst(*watcher, rest).size();
    handling += rest;
    std::cout << "removing " << count << (nested ? " nested" : " side-by-side")
              << " watched folders: " << removing << " ms for the system, " << handling
              << " ms in the watcher (" << events << " events)" << std::endl;
    fs::remove_all(root, ignored);
}

} // namespace

int main(int argc, char** argv) {
    // Files are read and written with the system's own calls, as the programs do.
    melovia::platform::installFileReplaceSystem();
    const int songs = argc > 1 ? std::stoi(argv[1]) : 50000;
    const int changes = argc > 2 ? std::stoi(argv[2]) : 5000;
    const fs::path root = fs::temp_directory_path() /
                          ("melovia-follow-bench-" + std::to_string(std::random_device{}()));
    for (int i = 0; i < songs; ++i) {
        fs::create_directories(folderOf(root, i));
        writeSong(folderOf(root, i) / ("Song " + std::to_string(i) + ".sng"),
                  "Song " + std::to_string(i));
    }
    catalogue::SongCatalogue catalogue;
    catalogue.loadSongs(root.u16string());
    std::string problem;
    const auto watcher = platform::FolderWatcher::create(root, problem);
    if (!watcher) {
        std::cerr << "cannot watch: " << problem << '\n';
        return 1;
    }

    const auto writeStart = Clock::now();
    for (int i = 0; i < changes; ++i) {
        const int number = i % 2 == 0 ? songs + i : i; // new songs and rewritten ones
        writeSong(folderOf(root, number) / ("Song " + std::to_string(number) + ".sng"),
                  "Changed " + std::to_string(number));
    }
    const double writing = millisecondsSince(writeStart);

    const auto collectStart = Clock::now();
    double handling = 0;
    const catalogue::DiskEventBatch batch = collectBurst(*watcher, handling);
    const double collecting = millisecondsSince(collectStart) - 250.0;

    const auto planStart = Clock::now();
    const auto plan = catalogue::planDiskChanges(batch, root.u16string(), catalogue.pathStyle());
    const double planning = millisecondsSince(planStart);
    const auto applyStart = Clock::now();
    const auto outcome = catalogue::applyDiskChanges(catalogue, plan);
    const double applying = millisecondsSince(applyStart);

    std::cout << "catalogue: " << songs << " songs, outside changes: " << changes << '\n'
              << "writing the changes:        " << writing << " ms\n"
              << "events after the last write: " << collecting << " ms (" << batch.size()
              << " events)\n"
              << "planning:                   " << planning << " ms (" << plan.readFiles.size()
              << " files to read)\n"
              << "applying (read + 1 reset):  " << applying << " ms (" << outcome.rowsRemoved
              << " rows out, " << outcome.rowsAdded << " in)\n"
              << "shown after the last write: " << collecting + planning + applying
              << " ms + the window's 250 ms quiet wait\n"
              << "rows now: " << catalogue.songs().rowCount() << '\n';
    std::error_code ignored;
    fs::remove_all(root, ignored);
    printFolderRemovalBurst(20000, false);
    printFolderRemovalBurst(2000, true);
    return 0;
}
