#include "ui/search/lyrics_search.h"

#include "core/search/twin_rules.h"
#include "core/settings/plugin_settings.h"
#include "core/text/unicode_conversion.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/search/background_lyrics_index.h"
#include "ui/song_table_model.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace melovia::ui {

namespace {

const int titleColumn = catalogue::columnIndex(catalogue::SongColumn::Title);
// Changes that arrive within this time are read into the index together.
constexpr int refreshDelayMilliseconds = 200;

} // namespace

LyricsSearch::LyricsSearch(Context context, QObject* parent)
    : QObject(parent), m_context(context), m_gridModel(context.grid->gridModel()),
      m_index(new BackgroundLyricsIndex(this)), m_switch(new QCheckBox),
      m_duplicates(new QToolButton), m_duplicateCount(new QLabel),
      m_refreshTimer(new QTimer(this)) {
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(refreshDelayMilliseconds);
    connect(m_refreshTimer, &QTimer::timeout, m_index, &BackgroundLyricsIndex::refresh);
    m_switch->setObjectName(QStringLiteral("lyricsSearchSwitch"));
    m_switch->setChecked(m_context.settings != nullptr && m_context.settings->searchLyrics());
    m_duplicates->setObjectName(QStringLiteral("duplicateSongsButton"));
    m_duplicates->setCheckable(true);
    m_duplicates->setEnabled(false);
    m_duplicateCount->setObjectName(QStringLiteral("duplicateCountPanel"));
    m_duplicateCount->hide();
    if (QToolBar* bar = m_context.searchBar) {
        bar->addWidget(m_switch);
        bar->addSeparator();
        bar->addWidget(m_duplicates);
    }
    m_context.statusBar->addWidget(m_duplicateCount);
    retranslate();

    connect(m_switch, &QCheckBox::toggled, this, &LyricsSearch::switchToggled);
    connect(m_duplicates, &QToolButton::toggled, this, &LyricsSearch::showDuplicates);
    connect(m_index, &BackgroundLyricsIndex::progress, this, &LyricsSearch::showProgress);
    connect(m_index, &BackgroundLyricsIndex::ready, this, &LyricsSearch::takeReadyIndex);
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
    if (m_index->isReady() || m_total == 0) {
        m_switch->setText(tr("Search lyrics too"));
    } else {
        m_switch->setText(tr("Search lyrics too (%1 of %2 songs read)").arg(m_done).arg(m_total));
    }
    m_switch->setToolTip(tr("Also finds the songs whose lyrics hold every typed word"));
    m_duplicates->setText(tr("Duplicate songs"));
    m_duplicates->setToolTip(
        tr("Shows only the songs that are there twice (same title or same first lines)"));
}

void LyricsSearch::songsChanged() {
    m_refreshTimer->start();
}

void LyricsSearch::songsLoaded() {
    m_refreshTimer->stop();
    m_duplicates->setChecked(false);
    m_duplicates->setEnabled(false);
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
    m_rowOfPath.clear();
    m_rowOfSong.clear();
    if (m_duplicates->isChecked()) {
        showDuplicates(true); // the twin sets' rows moved with the table
    }
}

void LyricsSearch::takeReadyIndex() {
    forgetRows();
    m_duplicates->setEnabled(true);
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

int LyricsSearch::rowOfPath(const std::string& path) {
    const int rows = m_context.songs->rowCount();
    if (m_rowOfPath.empty() && rows > 0) {
        m_rowOfPath.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            m_rowOfPath.emplace(m_context.songs->absoluteFileName(row).toStdString(), row);
        }
    }
    const auto it = m_rowOfPath.find(path);
    return it == m_rowOfPath.end() ? -1 : it->second;
}

int LyricsSearch::rowOfSong(std::int64_t song) {
    if (m_rowOfSong.empty()) {
        for (const auto& [number, path] : m_index->songNumbers()) {
            m_rowOfSong.emplace(number, rowOfPath(path));
        }
    }
    const auto it = m_rowOfSong.find(song);
    return it == m_rowOfSong.end() ? -1 : it->second;
}

void LyricsSearch::showDuplicates(bool on) {
    SongGridModel* model = m_gridModel;
    if (!on) {
        model->setOuterGroups({}, {});
        m_duplicateCount->hide();
        return;
    }
    const auto sets = search::findTwinSets(m_index->twinCandidates());
    std::vector<int> setOfRow(static_cast<std::size_t>(m_context.songs->rowCount()), -1);
    QStringList labels;
    int songs = 0;
    for (const auto& set : sets) {
        QString label;
        for (const std::u16string& file : set) {
            const int row = rowOfPath(text::utf16ToUtf8(file));
            if (row < 0 || static_cast<std::size_t>(row) >= setOfRow.size()) {
                continue;
            }
            setOfRow[static_cast<std::size_t>(row)] = static_cast<int>(labels.size());
            ++songs;
            if (label.isEmpty()) {
                label = m_context.songs->index(row, titleColumn).data(Qt::DisplayRole).toString();
            }
        }
        labels.append(label);
    }
    // An empty grouping would mean "no narrowing": keep one impossible group instead.
    if (labels.isEmpty()) {
        labels.append(QString());
    }
    model->setOuterGroups(std::move(setOfRow), labels);
    m_duplicateCount->setText(tr("%1 twin sets, %2 songs").arg(sets.size()).arg(songs));
    m_duplicateCount->show();
}

} // namespace melovia::ui
