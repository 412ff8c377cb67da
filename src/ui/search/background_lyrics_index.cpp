/*
 * Keeps one lyrics index and does its slow building and updating on a worker thread, while the
 * members are changed on the window's thread. update() drops the old index and builds another,
 * refresh() updates the present one, and both hand their work to run(), which brings the outcome
 * back through the thread's finished signal. One worker exists at a time: update() stops a running
 * one, refresh() queues behind it.
 */
#include "ui/search/background_lyrics_index.h"

#include "index/cache_folder.h"
#include "index/lyrics_index.h"

#include <QPointer>
#include <QThread>

#include <utility>

namespace melovia::ui {

namespace {

// Progress reaches the window at most this often (in files), so its queue stays short.
constexpr int progressStep = 200;

} // namespace

BackgroundLyricsIndex::BackgroundLyricsIndex(QObject* parent) : QObject(parent) {}

BackgroundLyricsIndex::~BackgroundLyricsIndex() {
    stop();
}

void BackgroundLyricsIndex::stop() {
    // The flag is raised before the wait so that the worker can end early; the wait still blocks
    // until its work has returned.
    if (m_cancel) {
        *m_cancel = true;
    }
    if (m_thread != nullptr) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_ready = false;
    m_refreshAgain = false;
}

void BackgroundLyricsIndex::run(std::function<void()> work, std::function<void()> done) {
    // Holds this run's own flag, because update() may have put a new one in m_cancel by the time a
    // queued finish arrives.
    auto cancel = m_cancel;
    QThread* thread = QThread::create(std::move(work));
    m_thread = thread;
    connect(thread, &QThread::finished, this, [this, thread, cancel, done = std::move(done)] {
        if (*cancel || m_thread != thread) {
            return;
        }
        // finished is emitted shortly before the thread really ends, and deleting a QThread that
        // still runs aborts the program.
        thread->wait();
        delete thread;
        // Cleared before done() and refresh(), as refresh() takes a set m_thread for a run in
        // progress.
        m_thread = nullptr;
        done();
        if (std::exchange(m_refreshAgain, false)) {
            refresh();
        }
    });
    thread->start(QThread::LowPriority);
}

void BackgroundLyricsIndex::update(const std::string& songFolder) {
    stop();
    m_index.reset();
    if (songFolder.empty()) {
        return;
    }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    QPointer<BackgroundLyricsIndex> self(this);
    auto result = std::make_shared<std::shared_ptr<index::LyricsIndex>>();
    run(
        [self, cancel, result, songFolder] {
            try {
                auto lyrics =
                    std::make_shared<index::LyricsIndex>(songFolder, index::korvaneCacheFolder());
                lyrics->update(
                    [self, cancel](int done, int total) {
                        // Of 450 files, the counts 200, 400 and 450 go through and 201 does not.
                        if (done % progressStep == 0 || done == total) {
                            QMetaObject::invokeMethod(
                                self, [self, done, total] { emit self->progress(done, total); },
                                Qt::QueuedConnection);
                        }
                    },
                    0, cancel.get());
                *result = std::move(lyrics);
            } catch (const std::exception&) {
                // A cache that cannot be made: lyrics search simply stays off.
            }
        },
        [this, result] {
            // Empty when the worker caught an exception; m_ready then stays false and refresh()
            // does nothing.
            if (!*result) {
                return;
            }
            m_index = *result;
            m_ready = true;
            emit ready();
        });
}

void BackgroundLyricsIndex::refresh() {
    if (m_thread != nullptr) {
        m_refreshAgain = true; // the run going may have listed the folder before the change
        return;
    }
    if (!m_ready || !m_index) {
        return;
    }
    auto lyrics = m_index;
    auto cancel = m_cancel;
    run(
        [lyrics, cancel] {
            try {
                lyrics->update({}, 1, cancel.get());
            } catch (const std::exception&) {
                // The index keeps what it had; the next change or F5 tries again.
            }
        },
        [this] { emit ready(); });
}

std::vector<std::int64_t> BackgroundLyricsIndex::songsWithWord(const std::u16string& word) const {
    return ask([&word](index::LyricsIndex& lyrics) { return lyrics.songsWithWord(word); });
}

std::vector<std::pair<std::int64_t, std::string>> BackgroundLyricsIndex::songNumbers() const {
    return ask([](index::LyricsIndex& lyrics) { return lyrics.songNumbers(); });
}

std::vector<search::TwinCandidate> BackgroundLyricsIndex::twinCandidates() const {
    return ask([](index::LyricsIndex& lyrics) { return lyrics.twinCandidates(); });
}

} // namespace melovia::ui
