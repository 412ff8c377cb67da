#pragma once

// Reads and parses song files on worker threads while handing the outcomes back strictly in
// the order the files were queued, so a scan on several threads gives exactly the rows,
// numbers and skipped files of a scan on one.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

class SongReadQueue {
public:
    // threads <= 1 reads on the calling thread, inside next().
    SongReadQueue(const SongHeaderContext& context, int threads);
    ~SongReadQueue(); // abandons what is still queued
    SongReadQueue(const SongReadQueue&) = delete;
    SongReadQueue& operator=(const SongReadQueue&) = delete;

    void push(std::u16string fileName, std::filesystem::path native);
    bool empty() const;
    // The outcome of the oldest queued file. With wait == false, nothing when it is not
    // ready yet.
    std::optional<SongReadOutcome> next(bool wait);

private:
    struct Slot {
        std::u16string fileName;
        std::filesystem::path native;
        std::optional<SongReadOutcome> outcome;
    };

    SongReadOutcome read(SongFileReader& reader, std::u16string fileName,
                         const std::filesystem::path& native);
    void work();

    SongHeaderContext context_;
    SongFileReader reader_; // reads on the calling thread when there are no workers
    mutable std::mutex mutex_;
    std::condition_variable jobAdded_;
    std::condition_variable outcomeReady_;
    std::deque<Slot> slots_;     // queued files, oldest first
    std::size_t firstIndex_ = 0; // queue number of slots_.front()
    std::size_t nextJob_ = 0;    // queue number of the next file to read
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace melovia::catalogue
