#pragma once

#include "core/search/twin_rules.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QThread;

namespace melovia::index {
class LyricsIndex;
}

namespace melovia::ui {

// The lyrics index of the catalogue's folder, opened and brought up to date on a thread of
// its own after every scan, so the window never waits for it. Queries are answered only once
// it is ready; until then the callers show how far it is.
class BackgroundLyricsIndex : public QObject {
    Q_OBJECT

public:
    explicit BackgroundLyricsIndex(QObject* parent = nullptr);
    ~BackgroundLyricsIndex() override;

    // Starts over for the folder (UTF-8 as the catalogue was given it); a running update is
    // stopped first.
    void update(const std::string& songFolder);
    // Reads what changed in the folder since into the ready index, which keeps answering
    // meanwhile, and says ready() again; a call while a run is going brings one more run.
    void refresh();
    bool isReady() const { return m_ready; }

    // Song numbers whose lyrics hold the folded word; none while not ready.
    std::vector<std::int64_t> songsWithWord(const std::u16string& foldedWord) const;
    // Every indexed song's number and UTF-8 path.
    std::vector<std::pair<std::int64_t, std::string>> songNumbers() const;
    std::vector<search::TwinCandidate> twinCandidates() const;

signals:
    void progress(int done, int total);
    void ready();

private:
    void stop();
    // Runs `work` on a thread of its own; `done` follows on the window's thread unless the
    // run was stopped.
    void run(std::function<void()> work, std::function<void()> done);

    std::shared_ptr<index::LyricsIndex> m_index;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QThread* m_thread = nullptr;
    bool m_ready = false;
    bool m_refreshAgain = false;

    // The query's answer; nothing while not ready, or when the index fails (a cache that
    // cannot be read only turns lyrics search off).
    template <typename Query> auto ask(const Query& query) const -> decltype(query(*m_index)) {
        if (!m_ready)
            return {};
        try {
            return query(*m_index);
        } catch (const std::exception&) {
            return {};
        }
    }
};

} // namespace melovia::ui
