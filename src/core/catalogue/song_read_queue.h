#pragma once

// Reads and parses song files on worker threads while handing the outcomes back strictly in
// the order the files were queued, so a scan on several threads gives exactly the rows,
// numbers and skipped files of a scan on one.

#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/catalogue/song_file_reader.h"
#include "core/catalogue/song_header_parser.h"
#include "core/catalogue/song_record.h"

namespace melovia::catalogue {

struct SongReadOutcome {
    std::u16string fileName;
    std::optional<SongRecord> record; // empty when the file was skipped
    std::string error;                // the skipped file's message
    bool counted = false;             // whether the file used up a LoadCounter number
    std::exception_ptr failure;       // anything other than a bad song file
};

// A file's name as the system spells it, made into a path only where it is read.
using NativeName = std::filesystem::path::string_type;

class SongReadQueue {
public:
    // threads <= 1 reads on the calling thread, inside next().
    SongReadQueue(const SongHeaderContext& context, int threads);
    // Abandons what is still queued. A worker that is still inside a read shortly after (a
    // share that stopped answering) is left to finish on its own, so that the caller is not
    // held by it.
    ~SongReadQueue();
    SongReadQueue(const SongReadQueue&) = delete;
    SongReadQueue& operator=(const SongReadQueue&) = delete;

    void push(std::u16string fileName, NativeName native);
    bool empty() const;
    // The outcome of the oldest queued file. With wait == false, nothing when it is not
    // ready yet.
    std::optional<SongReadOutcome> next(bool wait);
    // As next(true), but gives up after patience and answers nothing.
    std::optional<SongReadOutcome> next(std::chrono::milliseconds patience);

private:
    struct Shared;

    void sendUnsent();
    bool takeReady(std::chrono::milliseconds patience);

    // Files the workers have not been given yet; they get them in runs.
    static constexpr std::size_t maxUnsent = 64;

    std::shared_ptr<Shared> shared_; // outlives the queue while an abandoned worker runs
    std::vector<std::pair<std::u16string, NativeName>> unsent_;
    std::deque<SongReadOutcome> ready_; // read, in queue order, not yet handed out
    SongFileReader reader_;             // reads on the calling thread when there are no workers
    std::vector<std::thread> workers_;
};

} // namespace melovia::catalogue
