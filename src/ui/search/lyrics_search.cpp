/*
 * Adds songs found by their lyrics to the grid's search, controlled by a check box. songsLoaded()
 * starts a fresh index, songsChanged() asks for a delayed refresh, and once the index reports
 * ready, applyLyricsSearch() gives the grid model a callback. For a word, that callback answers
 * one flag per row of the song model, going from song number to path to row. The row numbers are
 * cached until the model's rows or the index change.
 */
#include "ui/search/lyrics_search.h"

#include "core/settings/plugin_settings.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/search/background_lyrics_index.h"
#include "ui/song_table_model.h"

#include <QCheckBox>
#include <QTimer>
#include <QToolBar>

namespace melovia::ui {

namespace {

// Changes that arrive within this time are read into the index together.
constexpr int refreshDelayMilliseconds = 200;

} // namespace

LyricsSearch::LyricsSearch(Context context, QObject* parent)
    : QObject(parent), m_context(context), m_gridModel(context.grid->gridModel()),
      m_index(new BackgroundLyricsIndex(this)), m_switch(new QCheckBox),
      m_refreshTimer(new QTimer(this)), m_rowOfPath(*context.songs) {
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(refreshDelayMilliseconds);
    connect(m_refreshTimer, &QTimer::timeout, m_index, &BackgroundLyricsIndex::refresh);
    m_switch->setObjectName(QStringLiteral("lyricsSearchSwitch"));
    // Set before toggled is connected, so that restoring the setting does not write it back.
    m_switch->setChecked(m_context.settings != nullptr && m_context.settings->searchLyrics());
    if (QToolBar* bar = m_context.searchBar) {
        bar->addWidget(m_switch);
    }
    retranslate();

    connect(m_switch, &QCheckBox::toggled, this, &LyricsSearch::switchToggled);
    connect(m_index, &BackgroundLyricsIndex::progress, this, &LyricsSearch::showProgress);
    connect(m_index, &BackgroundLyricsIndex::ready, this, &LyricsSearch::takeReadyIndex);
    // Inserted, removed or moved rows shift the others, so cached row numbers would mark the wrong
    // songs.
    connect(m_context.songs, &QAbstractItemModel::modelReset, this, &LyricsSearch::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsInserted, this, &LyricsSearch::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsRemoved, this, &LyricsSearch::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsMoved, this, &LyricsSearch::forgetRows);
}

LyricsSearch::~LyricsSearch() {
    // The grid may outlive us for a moment: it must not call back into a dead index.
    if (m_gridModel) {
        m_gridModel->setSearchAlsoFound(nullptr);
    }
}

bool LyricsSearch::indexReady() const {
    return m_index->isReady();
}

void LyricsSearch::retranslate() {
    // A refresh leaves the index ready and so keeps the plain text; a first build at 200 of 450
    // shows "(200 of 450 songs read)".
    if (m_index->isReady() || m_total == 0) {
        m_switch->setText(tr("Search lyrics too"));
    } else {
        m_switch->setText(tr("Search lyrics too (%1 of %2 songs read)").arg(m_done).arg(m_total));
    }
    m_switch->setToolTip(tr("Also finds the songs whose lyrics hold every typed word"));
}

void LyricsSearch::songsChanged() {
    // Starting a running timer begins the delay again, so a burst is read 200 ms after its last
    // change.
    m_refreshTimer->start();
}

void LyricsSearch::songsLoaded() {
    // A pending refresh would only queue a second run behind the update started below.
    m_refreshTimer->stop();
    forgetRows();
    m_done = 0;
    m_total = 0;
    m_gridModel->setSearchAlsoFound(nullptr);
    const QString folder = m_context.songFolder();
    m_index->update(folder.toStdString());
    retranslate();
}

void LyricsSearch::showProgress(int done, int total) {
    m_done = done;
    m_total = total;
    retranslate();
}

void LyricsSearch::forgetRows() {
    m_rowOfPath.forget();
    m_rowOfSong.clear();
}

void LyricsSearch::takeReadyIndex() {
    forgetRows();
    retranslate();
    applyLyricsSearch();
}

void LyricsSearch::switchToggled(bool on) {
    if (m_context.settings != nullptr) {
        m_context.settings->setSearchLyrics(on);
    }
    applyLyricsSearch();
}

void LyricsSearch::applyLyricsSearch() {
    SongGridModel* model = m_gridModel;
    if (!m_switch->isChecked() || !m_index->isReady()) {
        model->setSearchAlsoFound(nullptr);
        return;
    }
    model->setSearchAlsoFound([this](const QString& foldedWord) {
        // Sized by the present row count, and a row outside it is skipped. With 4 rows and hits in
        // rows 1 and 3 the answer is 0, 1, 0, 1.
        std::vector<char> found(static_cast<std::size_t>(m_context.songs->rowCount()), 0);
        for (const std::int64_t song : m_index->songsWithWord(toU16(foldedWord))) {
            const int row = rowOfSong(song);
            if (row >= 0 && static_cast<std::size_t>(row) < found.size()) {
                found[static_cast<std::size_t>(row)] = 1;
            }
        }
        return found;
    });
}

int LyricsSearch::rowOfSong(std::int64_t song) {
    // Filled on the first question after forgetRows(), so that later words cost one lookup per
    // song. An unknown song gives -1, which the caller skips.
    if (m_rowOfSong.empty()) {
        for (const auto& [number, path] : m_index->songNumbers()) {
            m_rowOfSong.emplace(number, m_rowOfPath.rowOf(path));
        }
    }
    const auto it = m_rowOfSong.find(song);
    return it == m_rowOfSong.end() ? -1 : it->second;
}

} // namespace melovia::ui
