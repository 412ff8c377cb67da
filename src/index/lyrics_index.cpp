#include "index/lyrics_index.h"

#include "core/search/indexed_song.h"
#include "core/search/lyrics_words.h"
#include "core/search/song_file_listing.h"
#include "core/text/unicode_conversion.h"
#include "index/sqlite_database.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <optional>
#include <set>
#include <thread>

namespace melovia::index {

namespace fs = std::filesystem;

namespace {

// Raised when the stored layout is not the one written here.
constexpr std::int64_t schemaVersion = 2;

std::string hexHash(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

void removeDatabaseFiles(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(fs::path(file.native() + suffix), ignored);
    }
}

fs::path nativePath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Files read by worker threads and handed over in folder order.
class ParallelReader {
public:
    ParallelReader(const std::vector<search::SongFileStamp>& files, int threads,
                   const std::atomic<bool>* cancel)
        : files_(files), results_(files.size()), cancel_(cancel) {
        const int count = std::max(1, std::min<int>(threads, static_cast<int>(files.size())));
        for (int i = 0; i < count; ++i) {
            workers_.emplace_back([this] { work(); });
        }
    }
    ~ParallelReader() {
        stop_ = true;
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }
    ParallelReader(const ParallelReader&) = delete;
    ParallelReader& operator=(const ParallelReader&) = delete;

    search::IndexedSong take(std::size_t index) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return results_[index].has_value(); });
        search::IndexedSong song = std::move(*results_[index]);
        results_[index].reset();
        return song;
    }

private:
    void work() {
        while (!stop_ && !(cancel_ && *cancel_)) {
            const std::size_t index = next_++;
            if (index >= files_.size()) {
                return;
            }
            search::IndexedSong song = search::readIndexedSong(nativePath(files_[index].path));
            {
                const std::lock_guard lock(mutex_);
                results_[index] = std::move(song);
            }
            ready_.notify_all();
        }
        // Cancelled: whoever waits gets empty entries that are never written.
        const std::lock_guard lock(mutex_);
        for (auto& result : results_) {
            if (!result) {
                result.emplace();
            }
        }
        ready_.notify_all();
    }

    const std::vector<search::SongFileStamp>& files_;
    std::vector<std::optional<search::IndexedSong>> results_;
    const std::atomic<bool>* cancel_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::thread> workers_;
};

} // namespace

LyricsIndex::LyricsIndex(std::string songFolder, const fs::path& cacheFolder)
    : folder_(std::move(songFolder)), file_(databaseFileFor(folder_, cacheFolder)) {
    const std::lock_guard lock(mutex_);
    open();
}

LyricsIndex::~LyricsIndex() = default;

fs::path LyricsIndex::databaseFileFor(const std::string& songFolder, const fs::path& cacheFolder) {
    return cacheFolder / ("lyrics-" + hexHash(songFolder) + ".sqlite");
}

void LyricsIndex::open() {
    std::error_code ignored;
    fs::create_directories(file_.parent_path(), ignored);
    try {
        openFile(file_);
        return;
    } catch (const SqliteError& error) {
        if (error.locked()) {
            openFile({}); // another program holds it: keep this session's index in memory
            return;
        }
    }
    rebuild();
}

void LyricsIndex::openFile(const fs::path& file) {
    database_.reset();
    database_ = std::make_unique<SqliteDatabase>(file);
    inMemory_ = file.empty();
    // A cache: losing the last writes to a crash costs a re-read, never a song.
    database_->execute("PRAGMA synchronous = OFF");
    database_->execute("PRAGMA journal_mode = TRUNCATE");
    createSchema();
}

void LyricsIndex::createSchema() {
    auto version = database_->prepare("PRAGMA user_version");
    version.step();
    const std::int64_t stored = version.integer(0);
    version.reset();
    auto tables = database_->prepare("SELECT count(*) FROM sqlite_master");
    tables.step();
    const bool empty = tables.integer(0) == 0;
    tables.reset();
    if (!empty && stored == schemaVersion) {
        auto folder = database_->prepare("SELECT value FROM meta WHERE key = 'folder'");
        if (folder.step() && folder.text(0) == folder_) {
            return;
        }
    }
    if (!empty) {
        throw SqliteError(26 /* SQLITE_NOTADB */, "index of another layout or folder");
    }
    database_->execute("BEGIN");
    database_->execute("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    database_->execute("CREATE TABLE songs(id INTEGER PRIMARY KEY, path TEXT UNIQUE NOT NULL, "
                       "size INTEGER NOT NULL, modified INTEGER NOT NULL, "
                       "title_key TEXT NOT NULL, lyrics_key TEXT NOT NULL)");
    // The words are folded before they come here; the ascii tokenizer only splits at blanks.
    database_->execute("CREATE VIRTUAL TABLE lyrics USING fts5(words, tokenize = 'ascii', "
                       "prefix = '1 2 3 4')");
    database_->prepare("INSERT INTO meta(key, value) VALUES ('folder', ?1)").bind(1, folder_).run();
    database_->execute("PRAGMA user_version = 2"); // schemaVersion
    database_->execute("COMMIT");
}

void LyricsIndex::rebuild() {
    database_.reset();
    removeDatabaseFiles(file_);
    try {
        openFile(file_);
    } catch (const SqliteError&) {
        openFile({}); // the cache folder cannot hold it: keep it in memory
    }
}

template <typename Action> auto LyricsIndex::withRebuild(Action action) -> decltype(action()) {
    try {
        return action();
    } catch (const SqliteError& error) {
        if (!error.damaged()) {
            throw;
        }
    }
    rebuild();
    return action();
}

std::vector<search::SongFileStamp> LyricsIndex::indexedFiles() {
    std::vector<search::SongFileStamp> files;
    auto statement = database_->prepare("SELECT path, size, modified FROM songs");
    while (statement.step()) {
        files.push_back(
            {std::string(statement.text(0)), statement.integer(1), statement.integer(2)});
    }
    return files;
}

int LyricsIndex::update(const IndexProgress& progress, int threads,
                        const std::atomic<bool>* cancel) {
    const std::vector<search::SongFileStamp> onDisk = search::listSongFiles(folder_);
    const std::lock_guard lock(mutex_);
    if (threads <= 0) {
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return withRebuild([&] {
        return applyChanges(search::planIndexUpdate(indexedFiles(), onDisk), progress, threads,
                            cancel);
    });
}

int LyricsIndex::applyChanges(const search::IndexChanges& changes, const IndexProgress& progress,
                              int threads, const std::atomic<bool>* cancel) {
    if (changes.empty()) {
        return 0;
    }
    database_->execute("BEGIN");
    try {
        auto findId = database_->prepare("SELECT id FROM songs WHERE path = ?1");
        auto removeSong = database_->prepare("DELETE FROM songs WHERE id = ?1");
        auto removeWords = database_->prepare("DELETE FROM lyrics WHERE rowid = ?1");
        for (const std::string& path : changes.toRemove) {
            findId.bind(1, path);
            if (findId.step()) {
                const std::int64_t id = findId.integer(0);
                findId.reset();
                removeSong.bind(1, id).run();
                removeWords.bind(1, id).run();
            } else {
                findId.reset();
            }
        }
        auto addSong = database_->prepare("INSERT INTO songs(path, size, modified, title_key, "
                                          "lyrics_key) VALUES (?1, ?2, ?3, ?4, ?5)");
        auto addWords = database_->prepare("INSERT INTO lyrics(rowid, words) VALUES (?1, ?2)");
        auto lastId = database_->prepare("SELECT last_insert_rowid()");
        const int total = static_cast<int>(changes.toRead.size());
        int done = 0;
        {
            ParallelReader reader(changes.toRead, threads, cancel);
            for (const search::SongFileStamp& file : changes.toRead) {
                search::IndexedSong song = reader.take(static_cast<std::size_t>(done));
                if (cancel && *cancel) {
                    break;
                }
                addSong.bind(1, file.path)
                    .bind(2, file.size)
                    .bind(3, file.modified)
                    .bind(4, text::utf16ToUtf8(song.titleKey))
                    .bind(5, text::utf16ToUtf8(song.lyricsKey))
                    .run();
                lastId.step();
                const std::int64_t id = lastId.integer(0);
                lastId.reset();
                addWords.bind(1, id).bind(2, text::utf16ToUtf8(song.lyricsWords)).run();
                ++done;
                if (progress) {
                    progress(done, total);
                }
            }
        }
        database_->execute("COMMIT");
        return done;
    } catch (...) {
        try {
            database_->execute("ROLLBACK");
        } catch (const SqliteError&) {
            // the transaction is gone already
        }
        throw;
    }
}

std::vector<std::string> LyricsIndex::pathsWithWord(std::u16string_view foldedWord) {
    const std::string expression = search::lyricsMatchExpression(foldedWord);
    if (expression.empty()) {
        return {};
    }
    const std::lock_guard lock(mutex_);
    return withRebuild([&] {
        std::vector<std::string> paths;
        auto statement = database_->prepare(
            "SELECT songs.path FROM lyrics JOIN songs ON songs.id = lyrics.rowid "
            "WHERE lyrics MATCH ?1");
        statement.bind(1, expression);
        while (statement.step()) {
            paths.emplace_back(statement.text(0));
        }
        return paths;
    });
}

std::vector<std::int64_t> LyricsIndex::songsWithWord(std::u16string_view foldedWord) {
    const std::string expression = search::lyricsMatchExpression(foldedWord);
    if (expression.empty()) {
        return {};
    }
    const std::lock_guard lock(mutex_);
    return withRebuild([&] {
        std::vector<std::int64_t> songs;
        auto statement = database_->prepare("SELECT rowid FROM lyrics WHERE lyrics MATCH ?1");
        statement.bind(1, expression);
        while (statement.step()) {
            songs.push_back(statement.integer(0));
        }
        return songs;
    });
}

std::vector<std::pair<std::int64_t, std::string>> LyricsIndex::songNumbers() {
    const std::lock_guard lock(mutex_);
    return withRebuild([&] {
        std::vector<std::pair<std::int64_t, std::string>> songs;
        auto statement = database_->prepare("SELECT id, path FROM songs");
        while (statement.step()) {
            songs.emplace_back(statement.integer(0), std::string(statement.text(1)));
        }
        return songs;
    });
}

std::vector<std::string>
LyricsIndex::pathsWithEveryWord(const std::vector<std::u16string>& foldedWords) {
    std::optional<std::set<std::string>> common;
    for (const std::u16string& word : foldedWords) {
        std::vector<std::string> paths = pathsWithWord(word);
        std::set<std::string> found(std::make_move_iterator(paths.begin()),
                                    std::make_move_iterator(paths.end()));
        if (common) {
            std::erase_if(*common, [&](const std::string& path) { return !found.contains(path); });
        } else {
            common = std::move(found);
        }
    }
    return common ? std::vector<std::string>(common->begin(), common->end())
                  : std::vector<std::string>();
}

std::vector<search::TwinCandidate> LyricsIndex::twinCandidates() {
    const std::lock_guard lock(mutex_);
    return withRebuild([&] {
        std::vector<search::TwinCandidate> songs;
        auto statement = database_->prepare("SELECT path, title_key, lyrics_key FROM songs");
        while (statement.step()) {
            songs.push_back({text::utf8ToUtf16(statement.text(0)),
                             text::utf8ToUtf16(statement.text(1)),
                             text::utf8ToUtf16(statement.text(2))});
        }
        return songs;
    });
}

} // namespace melovia::index
