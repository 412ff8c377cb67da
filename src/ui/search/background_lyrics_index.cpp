#include "ui/search/background_lyrics_index.h"

#include "index/cache_folder.h"
#include "index/lyrics_index.h"

#include <QPointer>
#include <QThread>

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
    if (m_cancel) {
        *m_cancel = true;
    }
    if (m_thread != nullptr) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_ready = false;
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
    m_thread = QThread::create([self, cancel, result, songFolder] {
        try {
            auto lyrics =
                std::make_shared<index::LyricsIndex>(songFolder, index::korvaneCacheFolder());
            lyrics->update(
                [self, cancel](int done, int total) {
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
    });
    connect(m_thread, &QThread::finished, this, [this, cancel, result] {
        if (*cancel || !*result) {
            return;
        }
        m_index = *result;
        m_ready = true;
        emit ready();
    });
    m_thread->start(QThread::LowPriority);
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
