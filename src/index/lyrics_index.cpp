#include "index/lyrics_index.h"

#include "core/catalogue/song_path.h"
#include "core/search/indexed_song.h"
#include "core/search/lyrics_words.h"
#include "core/search/song_file_listing.h"
#include "core/text/unicode_conversion.h"
#include "index/sqlite_database.h"
#include "platform/folder_identity.h"
#include "platform/own_file.h"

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
constexpr std::int64_t schemaVersion = 4;

// Words of removed songs stay in the word index (it keeps no text to remove them by) until
// they outnumber the songs; then the index is built again from nothing.
bool tooManyRemovedWords(std::int64_t removed, std::int64_t songs) {
    return removed > std::max<std::int64_t>(songs, 100);
}

// What the writer stores of one song, made ready on a reader thread.
struct SongRow {
    std::string words;
    std::string titleKey;
    std::string lyricsKey;
    std::optional<catalogue::FileStamp> stamp; // of what was read, where the file told it
};

SongRow songRowOf(const fs::path& file) {
    search::IndexedSong song = search::readIndexedSong(file);
    return {std::move(song.lyricsWords), text::utf16ToUtf8(song.titleKey),
            text::utf16ToUtf8(song.lyricsKey), song.stamp};
}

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

constexpr const char* databaseFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

// Appended to the path, not to its native string, which is wide on Windows.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Only the index's own files: whatever else stands in their place is never removed.
void removeDatabaseFiles(const fs::path& file) {
    for (const char* suffix : databaseFileSuffixes) {
        const fs::path path = withSuffix(file, suffix);
        if (platform::entryStanding(path) == platform::EntryStanding::OwnRegularFile) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
}

// Moves an entry to a free name beside it. A rename moves a link itself, never what it
// leads to, and takes nothing away from another user.
bool setAside(const fs::path& path) {
    for (int attempt = 1; attempt <= 9; ++attempt) {
        fs::path aside = withSuffix(path, ".set-aside");
        if (attempt > 1) {
            aside += "-" + std::to_string(attempt);
        }
        if (platform::entryStanding(aside) != platform::EntryStanding::Absent) {
            continue;
        }
        std::error_code error;
        fs::rename(path, aside, error);
        return !error;
    }
    return false;
}

// The index and its side files are only ever regular files of this user. Anything else in
// their place (a link, a folder, a pipe, another user's file) is never opened, written
// through or removed: it is set aside where the cache folder lets us. False when it stays.
bool clearedOfOtherEntries(const fs::path& file) {
    for (const char* suffix : databaseFileSuffixes) {
        const fs::path path = withSuffix(file, suffix);
        if (platform::entryStanding(path) == platform::EntryStanding::Other && !setAside(path)) {
            return false;
        }
    }
    return true;
}

// "songs" and "songs/" are one song folder, with one index.
std::string folderKey(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

fs::path nativePath(const std::string& utf8) {
    return catalogue::toNativePath(text::utf8ToUtf16(utf8));
}

// The stamp stored with a song: that of what was read, else the listed one, else (when the
// listing skipped stamps) the file's own now; nothing when the file is gone.
std::optional<catalogue::FileStamp> stampToStore(const SongRow& song,
                                                 const search::SongFileStamp& listed,
                                                 search::ListedStamps stamps) {
    if (song.stamp) {
        return song.stamp;
    }
    if (stamps == search::ListedStamps::Read) {
        return catalogue::FileStamp{static_cast<std::uintmax_t>(listed.size), listed.modified};
    }
    return catalogue::readFileStamp(nativePath(listed.path));
}

// Files read by worker threads and handed over in folder order. Readers stay at most a
// window of files ahead of the writer, so a slow disk write does not pile up lyrics in memory.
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
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        taken_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }
    ParallelReader(const ParallelReader&) = delete;
    ParallelReader& operator=(const ParallelReader&) = delete;

    SongRow take(std::size_t index) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return results_[index].has_value(); });
        SongRow song = std::move(*results_[index]);
        results_[index].reset();
        takenCount_ = index + 1;
        lock.unlock();
        if (takenCount_ % run == 0) {
            taken_.notify_all();
        }
        return song;
    }

private:
    static constexpr std::size_t window = 512;
    // Files a reader takes at once and hands over together: meeting at the lock and waking
    // the writer for every file costs more than folding it.
    static constexpr std::size_t run = 16;

    bool stopped() const { return stop_ || (cancel_ && *cancel_); }

    void work() {
        std::vector<SongRow> songs;
        while (!stopped()) {
            const std::size_t first = next_.fetch_add(run);
            if (first >= files_.size()) {
                return;
            }
            const std::size_t end = std::min(first + run, files_.size());
            {
                std::unique_lock lock(mutex_);
                taken_.wait(lock, [&] { return end <= takenCount_ + window || stopped(); });
            }
            for (std::size_t index = first; index < end && !stopped(); ++index) {
                songs.push_back(songRowOf(nativePath(files_[index].path)));
            }
            if (stopped()) {
                break;
            }
            {
                const std::lock_guard lock(mutex_);
                for (std::size_t index = first; index < end; ++index) {
                    results_[index] = std::move(songs[index - first]);
                }
            }
            songs.clear();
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
    std::vector<std::optional<SongRow>> results_;
    const std::atomic<bool>* cancel_;
    std::atomic<std::size_t> next_{0};
    std::size_t takenCount_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable taken_;
    std::vector<std::thread> workers_;
};

// One write, taken at once (so that it waits for another writer instead of failing when it
// would upgrade a read), rolled back unless committed.
class Transaction {
public:
    explicit Transaction(SqliteDatabase& database) : database_(database) {
        database_.execute("BEGIN IMMEDIATE");
    }
    ~Transaction() {
        if (!committed_) {
            try {
                database_.execute("ROLLBACK");
            } catch (const SqliteError&) {
                // the transaction is gone already
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() const {
        database_.execute("COMMIT");
        committed_ = true;
    }

private:
    SqliteDatabase& database_;
    mutable bool committed_ = false;
};

} // namespace

LyricsIndex::LyricsIndex(std::string songFolder, const fs::path& cacheFolder)
    : folder_(std::move(songFolder)), key_(folderKey(folder_)),
      file_(databaseFileFor(folder_, cacheFolder)) {
    const std::lock_guard lock(mutex_);
    open();
}

LyricsIndex::~LyricsIndex() = default;

fs::path LyricsIndex::databaseFileFor(const std::string& songFolder, const fs::path& cacheFolder) {
    return cacheFolder / ("lyrics-" + hexHash(folderKey(songFolder)) + ".sqlite");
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
    if (!file.empty() && !clearedOfOtherEntries(file)) {
        // Kept in memory for this run, as when the cache folder cannot hold the index.
        throw SqliteError(14 /* SQLITE_CANTOPEN */, "something else stands in the index's place");
    }
    database_ = std::make_unique<SqliteDatabase>(file);
    inMemory_ = file.empty();
    // A cache: losing the last writes to a crash costs a re-read, never a song. The
    // write-ahead log lets another process search while this one updates.
    database_->execute("PRAGMA synchronous = OFF");
    database_->execute(inMemory_ ? "PRAGMA journal_mode = MEMORY" : "PRAGMA journal_mode = WAL");
    database_->execute("PRAGMA cache_size = -32768");
    createSchema();
    checkIntegrity();
}

// A damaged file (a flipped byte, a crash of the disk) reads as missing or doubled songs
// without any error: it is found here, when the index is opened, and built again. Only
// reading, so that it never waits for another process's update.
// The quick check reads every page but does not compare an index with its table; the songs
// table is listed through its path index, so that pair is checked whole.
void LyricsIndex::checkIntegrity() {
    for (const char* pragma : {"PRAGMA quick_check", "PRAGMA integrity_check(songs)"}) {
        auto check = database_->prepare(pragma);
        const bool ok = check.step() && check.text(0) == "ok" && !check.step();
        check.reset();
        if (!ok) {
            throw SqliteError(11 /* SQLITE_CORRUPT */, "the lyrics index is damaged");
        }
    }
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
        if (folder.step() && folder.text(0) == key_) {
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
    // The words are folded before they come here; the ascii tokenizer only splits at blanks
    // and keeps the "_" of the short-prefix marks. Only which songs hold a word is kept (no
    // text, no positions, no word counts, no prefix tables): a typed word is asked for as a word
    // prefix or by its mark. A song folder's words fit the in-memory table whole (up to 64 MB while
    // a first build runs), so it writes them once instead of merging many small pieces.
    database_->execute("CREATE VIRTUAL TABLE lyrics USING fts5(words, "
                       "tokenize = \"ascii tokenchars '_'\", detail = none, content = '', "
                       "columnsize = 0)");
    database_->execute("INSERT INTO lyrics(lyrics, rank) VALUES ('hashsize', 67108864)");
    database_->prepare("INSERT INTO meta(key, value) VALUES ('folder', ?1)").bind(1, key_).run();
    database_->execute("INSERT INTO meta(key, value) VALUES ('last song', '0'), "
                       "('removed words', '0')");
    database_->execute("PRAGMA user_version = 4"); // schemaVersion
    database_->execute("COMMIT");
}

void LyricsIndex::rebuild() {
    database_.reset();
    wordsChecked_ = true; // built afresh
    if (inMemory_) {
        openFile({}); // the file belongs to whoever holds its lock
        return;
    }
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

std::int64_t LyricsIndex::metaNumber(const char* key) {
    auto statement = database_->prepare("SELECT value FROM meta WHERE key = ?1");
    statement.bind(1, std::string_view(key));
    return statement.step() ? statement.integer(0) : 0;
}

void LyricsIndex::setMetaNumber(const char* key, std::int64_t value) {
    database_->prepare("UPDATE meta SET value = ?2 WHERE key = ?1")
        .bind(1, std::string_view(key))
        .bind(2, value)
        .run();
}

int LyricsIndex::update(const IndexProgress& progress, int threads,
                        const std::atomic<bool>* cancel) {
    // A first build learns every stamp from the file it reads, so its listing asks nothing
    // of the files: a call to the system less for each song.
    auto stamps = search::ListedStamps::Read;
    {
        const std::lock_guard lock(mutex_);
        if (withRebuild(
                [&] { return !database_->prepare("SELECT 1 FROM songs LIMIT 1").step(); })) {
            stamps = search::ListedStamps::Skipped;
        }
    }
    std::vector<search::SongFileStamp> onDisk =
        search::listSongFiles(folder_, platform::folderIdentity, stamps);
    const std::lock_guard lock(mutex_);
    if (threads <= 0) {
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    try {
        return withRebuild([&] {
            if (tooManyRemovedWords(metaNumber("removed words"),
                                    static_cast<std::int64_t>(indexedFiles().size()))) {
                rebuild();
            }
            // The plan is made inside the write, so that another process's update in between
            // is seen, never added twice.
            const Transaction transaction(*database_);
            if (!wordsChecked_) {
                // The word index's own check writes, so it runs once the write is ours.
                database_->execute("INSERT INTO lyrics(lyrics) VALUES ('integrity-check')");
                wordsChecked_ = true;
            }
            std::vector<search::SongFileStamp> indexed = indexedFiles();
            if (!indexed.empty() && stamps == search::ListedStamps::Skipped) {
                // Another update filled the index meanwhile: compare with real stamps.
                stamps = search::ListedStamps::Read;
                onDisk = search::listSongFiles(folder_, platform::folderIdentity, stamps);
            }
            const int read = applyChanges(search::planIndexUpdate(indexed, onDisk), stamps,
                                          progress, threads, cancel);
            transaction.commit();
            return read;
        });
    } catch (const SqliteError& error) {
        if (!error.locked()) {
            throw;
        }
        return 0; // another process has been updating it for longer than we wait
    }
}

void LyricsIndex::removeSongs(const std::vector<std::string>& paths) {
    auto findId = database_->prepare("SELECT id FROM songs WHERE path = ?1");
    auto removeSong = database_->prepare("DELETE FROM songs WHERE id = ?1");
    std::int64_t removed = 0;
    for (const std::string& path : paths) {
        findId.bind(1, path);
        const bool found = findId.step();
        const std::int64_t id = found ? findId.integer(0) : 0;
        findId.reset();
        if (found) {
            removeSong.bind(1, id).run();
            ++removed;
        }
    }
    if (removed > 0) {
        setMetaNumber("removed words", metaNumber("removed words") + removed);
    }
}

int LyricsIndex::applyChanges(const search::IndexChanges& changes, search::ListedStamps stamps,
                              const IndexProgress& progress, int threads,
                              const std::atomic<bool>* cancel) {
    if (changes.empty()) {
        return 0;
    }
    const bool fromNothing = !database_->prepare("SELECT 1 FROM songs LIMIT 1").step();
    {
        removeSongs(changes.toRemove);
        // Song numbers are never given twice: the word index may still name removed ones.
        std::int64_t lastSong = metaNumber("last song");
        auto addSong = database_->prepare("INSERT INTO songs(id, path, size, modified, title_key, "
                                          "lyrics_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        auto addWords = database_->prepare("INSERT INTO lyrics(rowid, words) VALUES (?1, ?2)");
        const int total = static_cast<int>(changes.toRead.size());
        int done = 0;
        {
            ParallelReader reader(changes.toRead, threads, cancel);
            for (const search::SongFileStamp& file : changes.toRead) {
                const SongRow song = reader.take(static_cast<std::size_t>(done));
                if (cancel && *cancel) {
                    break;
                }
                ++done;
                const auto stamp = stampToStore(song, file, stamps);
                if (stamp) {
                    ++lastSong;
                    addSong.bind(1, lastSong)
                        .bind(2, file.path)
                        .bind(3, static_cast<std::int64_t>(stamp->size))
                        .bind(4, stamp->modified)
                        .bind(5, song.titleKey)
                        .bind(6, song.lyricsKey)
                        .run();
                    if (!song.words.empty()) {
                        addWords.bind(1, lastSong).bind(2, song.words).run();
                    }
                }
                if (progress) {
                    progress(done, total);
                }
            }
        }
        setMetaNumber("last song", lastSong);
        if (fromNothing) {
            // One piece of word index instead of the several a large first build leaves.
            database_->execute("INSERT INTO lyrics(lyrics) VALUES ('optimize')");
        }
        return done;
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
