/*
 * Finds the sets of twin songs and gives the grid a group number for each table row, which narrows
 * it to those songs. The button's checked state is the on/off switch, and show() works the
 * grouping out afresh each time. Since groups are tied to row numbers, a reset, insertion, removal
 * or move in the song table drops the remembered rows and, while the button is on, repeats the
 * work. Loading songs switches the button off and disables it until the index signals that it is
 * ready.
 */
#include "ui/duplicates/duplicate_songs.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "core/search/twin_rules.h"
#include "core/text/unicode_conversion.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/search/background_lyrics_index.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

const int titleColumn = catalogue::columnIndex(catalogue::SongColumn::Title);

} // namespace

// The grid, the song table, the index and the status bar must exist; only the search bar is
// checked for null.
DuplicateSongs::DuplicateSongs(Context context, QObject* parent)
    : QObject(parent), m_context(context), m_gridModel(context.grid->gridModel()),
      m_rows(*context.songs), m_button(new QToolButton), m_count(new QLabel) {
    m_button->setObjectName(QStringLiteral("duplicateSongsButton"));
    m_button->setCheckable(true);
    m_button->setEnabled(false);
    m_button->setText(tr("Duplicate songs"));
    m_button->setToolTip(
        tr("Shows only the songs that are there twice (same title or same first lines)"));
    m_count->setObjectName(QStringLiteral("duplicateCountPanel"));
    m_count->hide();
    // Toolbar and status bar take ownership of the widgets put into them. Without a search bar the
    // button is in no layout and is reached through button() only.
    if (QToolBar* bar = m_context.searchBar) {
        bar->addSeparator();
        bar->addWidget(m_button);
    }
    m_context.statusBar->addWidget(m_count);

    connect(m_button, &QToolButton::toggled, this, &DuplicateSongs::show);
    connect(m_context.index, &BackgroundLyricsIndex::ready, this, &DuplicateSongs::indexReady);
    connect(m_context.songs, &QAbstractItemModel::modelReset, this, &DuplicateSongs::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsInserted, this, &DuplicateSongs::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsRemoved, this, &DuplicateSongs::forgetRows);
    connect(m_context.songs, &QAbstractItemModel::rowsMoved, this, &DuplicateSongs::forgetRows);
}

void DuplicateSongs::songsLoaded() {
    // Unchecking a button that was on emits toggled, so show(false) runs here and lifts the
    // grouping before the rows are forgotten.
    m_button->setChecked(false);
    m_button->setEnabled(false);
    m_rows.forget();
}

void DuplicateSongs::indexReady() {
    // Also repeats show() when the button is on, so that the grid follows the twins of the new
    // index.
    forgetRows();
    m_button->setEnabled(true);
}

void DuplicateSongs::forgetRows() {
    // Has to come before show(), which looks its rows up through m_rows.
    m_rows.forget();
    if (m_button->isChecked()) {
        show(true); // the twin sets' rows moved with the table
    }
}

void DuplicateSongs::show(bool on) {
    SongGridModel* model = m_gridModel;
    if (!on) {
        model->setOuterGroups({}, {});
        m_count->hide();
        return;
    }
    const auto sets = search::findTwinSets(m_context.index->twinCandidates());
    // One entry for each table row; -1 marks a song that belongs to no set.
    std::vector<int> setOfRow(static_cast<std::size_t>(m_context.songs->rowCount()), -1);
    QStringList labels;
    int songs = 0;
    for (const auto& set : sets) {
        QString label;
        for (const std::u16string& file : set) {
            const int row = m_rows.rowOf(text::utf16ToUtf8(file));
            // A file of the index that has no row in the table is passed over, and so is a row
            // beyond the vector.
            if (row < 0 || static_cast<std::size_t>(row) >= setOfRow.size()) {
                continue;
            }
            // The number of labels so far is this set's group number, so its label may only be
            // appended after the inner loop, and once for each set. With six rows, a first set in
            // rows 4 and 0 and a second in rows 2 and 5 give 0, -1, 1, -1, 0, 1.
            setOfRow[static_cast<std::size_t>(row)] = static_cast<int>(labels.size());
            ++songs;
            // The first title in the set that is not empty names the group.
            if (label.isEmpty()) {
                label = m_context.songs->index(row, titleColumn).data(Qt::DisplayRole).toString();
            }
        }
        labels.append(label);
    }
    // An empty grouping would mean "no narrowing": keep one impossible group instead.
    if (labels.isEmpty()) {
        // No row carries this group's number 0, as all entries are still -1.
        labels.append(QString());
    }
    model->setOuterGroups(std::move(setOfRow), labels);
    m_count->setText(tr("%1 twin sets, %2 songs").arg(sets.size()).arg(songs));
    m_count->show();
}

} // namespace melovia::ui
