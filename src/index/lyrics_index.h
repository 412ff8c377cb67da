#pragma once

// The lyrics of one song folder in an SQLite full-text index, kept in the cache folder and
// keyed by each file's path, size and modification time. It is a cache: a missing, locked or
// damaged database is rebuilt (a locked one in memory), never reported; a link, a folder or
// another user's file in its place is set aside, never followed, written or removed. Song
// files are only read. Several processes may use one index: each waits a while for
// another's write, and searches while another updates.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/search/index_staleness.h"
#include "core/search/song_file_listing.h"
#include "core/search/twin_rules.h"

namespace melovia::index {

class SqliteDatabase;

// Files indexed so far and files to index in this update.
using IndexProgress = std::function<void(int done, int total)>;

class LyricsIndex {
public:
    // songFolder: UTF-8, as the catalogue was given it; paths in the index start with it.
    LyricsIndex(std::string songFolder, const std::filesystem::path& cacheFolder);
    ~LyricsIndex();
    LyricsIndex(const LyricsIndex&) = delete;
    LyricsIndex& operator=(const LyricsIndex&) = delete;

    // The database file of a song folder.
    static std::filesystem::path databaseFileFor(const std::string& songFolder,
                                                 const std::filesystem::path& cacheFolder);

    // Reads the new and changed files of the folder (on `threads` threads, 0 for the
    // machine's cores) and drops the gone ones. Returns the number of files read. A set
    // `cancel` stops between files; what was written stays.
    int update(const IndexProgress& progress = {}, int threads = 0,
               const std::atomic<bool>* cancel = nullptr);

    // Paths whose lyrics hold the folded typed word (its last part as a prefix).
    std::vector<std::string> pathsWithWord(std::u16string_view foldedWord);
    // The same as song numbers, cheaper for every keystroke. It may hold numbers of removed
    // songs, which songNumbers no longer lists: look each one up there.
    std::vector<std::int64_t> songsWithWord(std::u16string_view foldedWord);
    // Each indexed path with its song number; numbers stay until the file changes.
    std::vector<std::pair<std::int64_t, std::string>> songNumbers();
    // Paths whose lyrics hold every word.
    std::vector<std::string> pathsWithEveryWord(const std::vector<std::u16string>& foldedWords);

    // Every indexed song with its twin keys.
    std::vector<search::TwinCandidate> twinCandidates();

    std::vector<search::SongFileStamp> indexedFiles();
    const std::filesystem::path& databaseFile() const { return file_; }
    // True when the database is kept in memory (the file was locked by another program).
    bool inMemory() const { return inMemory_; }

private:
    void open();
    void openFile(const std::filesystem::path& file);
    void createSchema();
    void checkIntegrity();
    void rebuild();
    template <typename Action> auto withRebuild(Action action) -> decltype(action());
    void removeSongs(const std::vector<std::string>& paths);
    std::int64_t metaNumber(const char* key);
    void setMetaNumber(const char* key, std::int64_t value);
    int applyChanges(const search::IndexChanges& changes, search::ListedStamps stamps,
                     const IndexProgress& progress, int threads, const std::atomic<bool>* cancel);

    std::string folder_;
    std::string key_; // the folder without a final delimiter: one index however it is spelt
    std::filesystem::path file_;
    bool inMemory_ = false;
    bool wordsChecked_ = false;
    std::unique_ptr<SqliteDatabase> database_;
    std::mutex mutex_; // one caller at a time: the window's thread or its update thread
};

} // namespace melovia::index
