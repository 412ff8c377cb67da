/*
 * Sets one column to one value in several songs, either through the dialog of the menu action or
 * by offering a value just typed into one cell to the rest of the selection. Both ways remember
 * the songs by file, store the pending edit, look the rows up again and pass them to apply. That
 * plans the writes, carries them out one by one under a progress dialog, records the changes for
 * undo and shows a summary. Edit mode switches the action, the multiple selection and the context
 * menu on and off together.
 */
#include "ui/bulk/bulk_edit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include <vector>

#include "core/catalogue/song_catalogue.h"
#include "core/edit/bulk_edit_plan.h"
#include "core/edit/bulk_song_write.h"
#include "ui/bulk/bulk_edit_dialog.h"
#include "ui/bulk/bulk_edit_summary.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"
#include "ui/undo/undo_history.h"
#include "ui/undo/written_songs.h"

namespace melovia::ui {

namespace {

using catalogue::SongColumn;

// A window that stays still for this long shows no progress at all.
constexpr int progressDelayMs = 500;
// At least this long passes between two updates in the loop, so 1000 / 40 = 25 a second at most.
constexpr int progressStepMs = 40;

QString songName(const catalogue::SongRecord& song) {
    return QStringLiteral("%1 (%2)").arg(fromU16(song.text(SongColumn::Title)),
                                         fromU16(song.text(SongColumn::FileName)));
}

// Words the reason for the summary. The column matters only to TooLong, which names that column's
// width.
QString refusalText(edit::BulkRefusal reason, SongColumn column) {
    switch (reason) {
    case edit::BulkRefusal::ColumnNotSettable:
        return BulkEdit::tr("this column cannot be changed");
    case edit::BulkRefusal::SameFileName:
        return BulkEdit::tr("several songs cannot get one file name");
    case edit::BulkRefusal::LineBreak:
        return BulkEdit::tr("a header field cannot hold a line break");
    case edit::BulkRefusal::TooLong:
        return BulkEdit::tr("the value is longer than the column holds (%1 characters)")
            .arg(catalogue::columnWidth(column, catalogue::SongTableKind::Catalogue));
    case edit::BulkRefusal::OutOfRange:
        return BulkEdit::tr("a quality check takes 0, 1 or 2");
    case edit::BulkRefusal::NoFile:
        return BulkEdit::tr("the row names no song file");
    }
    // Reached only by a reason without a case above.
    return {};
}

// What the grid's rows show: the song table, not the schedule's (which writes no files).
catalogue::SongTable* songTableShown(const SongOverview& window) {
    SongTableModel* model = window.songModel();
    return model != nullptr && !model->showsSchedule() ? &model->table() : nullptr;
}

} // namespace

// The overview widget is the parent, so it deletes this object, while the window and the undo
// history are held by reference and must outlive it. The grid needs its model before this runs:
// the connection below is to the present selection model, and a view gets a new one with each new
// model.
BulkEdit::BulkEdit(SongOverview& window, UndoHistory& undo, QAction& editButton)
    : QObject(&window.overviewWidget()), m_window(window), m_undo(undo),
      m_action(new QAction(tr("Set for selection…"), this)),
      m_menu(new QMenu(&window.overviewWidget())) {
    m_action->setObjectName(QStringLiteral("btnSetForSelection"));
    m_action->setToolTip(tr("Set one column to one value in every selected song"));
    m_action->setEnabled(false);
    connect(m_action, &QAction::triggered, this, &BulkEdit::setForSelection);
    m_menu->setObjectName(QStringLiteral("BulkEditMenu"));
    m_menu->addAction(m_action);
    m_menu->addSeparator();
    // These actions belong to the undo history; the menu only shows them, and their state follows
    // it.
    m_menu->addAction(undo.undoAction());
    m_menu->addAction(undo.redoAction());

    QAbstractItemView* view = window.grid()->view();
    connect(&editButton, &QAction::toggled, this, &BulkEdit::setEditMode);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BulkEdit::updateAction);
    // The view stores the typed value first; the offer comes once the editor is closed.
    connect(view->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &BulkEdit::cellCommitted);
    // Context menu events over the rows arrive at the viewport, not at the view itself.
    view->viewport()->installEventFilter(this);
}

void BulkEdit::setEditMode(bool on) {
    m_editMode = on;
    QAbstractItemView* view = m_window.grid()->view();
    view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
    // Changing the mode leaves an existing selection as it is, so it is cut down to the current
    // row here.
    if (!on)
        view->selectionModel()->select(view->currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    updateAction();
}

// Whether the selection covers two songs or more; it looks at the selection's ranges only, so
// that every click after Ctrl+A on a large catalogue stays cheap.
bool BulkEdit::severalSongsSelected() const {
    const SongGridView& grid = *m_window.grid();
    int first = -1;
    for (const QItemSelectionRange& range : grid.view()->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int song =
                grid.gridModel()->sourceRow(range.model()->index(row, 0, range.parent()));
            // One song may be met in several ranges, when its cells were picked separately. Source
            // rows 5, 5, 8 set first to 5, skip the second 5 and answer true at 8.
            if (song < 0 || song == first)
                continue;
            if (first >= 0)
                return true;
            first = song;
        }
    }
    return false;
}

void BulkEdit::updateAction() {
    m_action->setEnabled(m_editMode && songTableShown(m_window) != nullptr &&
                         severalSongsSelected());
}

QList<int> BulkEdit::selectedSongs() const {
    // Ctrl+A selects every cell: tens of thousands of indexes for a thousand songs.
    QList<int> rows;
    // A row comes up once for each of its selected cells. The set makes the test for repeats
    // quick, and the list keeps the order in which the songs were met.
    QSet<int> seen;
    const SongGridView& grid = *m_window.grid();
    for (const QModelIndex& index : grid.view()->selectionModel()->selectedIndexes()) {
        const int row = grid.gridModel()->sourceRow(index);
        if (row >= 0 && !seen.contains(row)) {
            seen.insert(row);
            rows << row;
        }
    }
    return rows;
}

bool BulkEdit::eventFilter(QObject* watched, QEvent* event) {
    // In edit mode the grid's menu offers the bulk edit and undo; else it stays as it is.
    if (event->type() == QEvent::ContextMenu && m_editMode &&
        watched == m_window.grid()->view()->viewport()) {
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event ends here, so the grid's own menu does not open as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void BulkEdit::showContextMenu(const QPoint& globalPosition) {
    // Nothing connected here tells when the grid switches between songs and schedule, so the
    // action is brought up to date before it is seen.
    updateAction();
    m_menu->popup(globalPosition);
}

// The files of the rows: storing a pending edit may move rows, never files.
QStringList BulkEdit::filesOf(const QList<int>& rows) const {
    QStringList files;
    for (const int row : rows)
        files << m_window.songModel()->absoluteFileName(row);
    return files;
}

QList<int> BulkEdit::rowsOf(const QStringList& files) const {
    return songRowsOf(m_window, files);
}

void BulkEdit::setForSelection() {
    const QList<int> rows = selectedSongs();
    // Checked again at the moment of the call, as the action's enabled state may be older than
    // what the grid shows now.
    if (!m_editMode || rows.size() < 2 || songTableShown(m_window) == nullptr)
        return;
    // Taken before the dialog and the storing, after which the same row numbers may mean other
    // songs.
    const QStringList files = filesOf(rows);
    const QModelIndex current = m_window.grid()->view()->currentIndex();
    std::optional<SongColumn> preselected;
    // The dialog opens with the column of the current cell, if that cell maps to a source column.
    if (const int column = m_window.grid()->gridModel()->sourceColumn(current.column());
        current.isValid() && column >= 0)
        preselected = catalogue::columnAt(column);
    const auto answer =
        BulkEditDialog::ask(static_cast<int>(rows.size()), preselected, &m_window.overviewWidget());
    // A cancelled dialog or a pending edit that could not be stored leaves the other songs alone.
    // The files become rows again only after the storing.
    if (answer && storePendingEdit(m_window))
        apply(rowsOf(files), answer->column, answer->value);
}

void BulkEdit::cellCommitted() {
    QAbstractItemView* view = m_window.grid()->view();
    const int row = m_window.grid()->gridModel()->sourceRow(view->currentIndex());
    const int column = m_window.grid()->gridModel()->sourceColumn(view->currentIndex().column());
    const QList<int> rows = selectedSongs();
    // An edit outside the selection, or with fewer than two songs selected, stays an ordinary
    // single edit.
    if (!m_editMode || row < 0 || column < 0 || rows.size() < 2 || !rows.contains(row))
        return;
    // The grid re-sorts the changed row once the editor is closed, which drops the selection:
    // the songs are kept by their files.
    const QString typedInto = m_window.songModel()->absoluteFileName(row);
    QStringList others = filesOf(rows);
    others.removeAll(typedInto);
    // A delay of 0 runs the offer from the event loop, after the view has finished with the
    // editor. With this object as context, the call is dropped if it is destroyed first.
    QTimer::singleShot(0, this, [this, typedInto, others, column] {
        offerForSelection(typedInto, others, catalogue::columnAt(column));
    });
}

void BulkEdit::offerForSelection(const QString& typedInto, const QStringList& others,
                                 SongColumn column) {
    // Looked up again, because the grid may show something else by the time the timer fires.
    catalogue::SongTable* table = songTableShown(m_window);
    // Only a value the user just typed, still waiting to be stored.
    if (table == nullptr || !table->isEditing() || !edit::isBulkSettable(column) ||
        table->editingRow() != m_window.songModel()->rowOf(typedInto))
        return;
    // The others exclude the typed song, hence the 1: four others ask about 5 songs.
    if (!MessageBox::confirm(&m_window.overviewWidget(),
                             tr("Apply to all %1 selected songs?").arg(others.size() + 1)))
        return;
    // Read before storePendingEdit, which ends the edit that the buffer belongs to.
    const catalogue::SongValue value = table->editBuffer().value(column);
    // The typed song is stored as a single edit would; the rest follow in the same undo step.
    m_undo.beginGroup();
    if (storePendingEdit(m_window))
        apply(rowsOf(others), column, value, typedInto);
    // Also reached when the storing failed, so the group does not stay open.
    m_undo.endGroup();
}

// Writes the value to the given rows and reports on each of them. The pending edit must be stored
// before the call; writtenAlready names the song stored that way, which is not among the rows.
void BulkEdit::apply(const QList<int>& rows, SongColumn column, const catalogue::SongValue& value,
                     const QString& writtenAlready) {
    catalogue::SongCatalogue& data = m_window.songCatalogue();
    const std::vector<int> rowList(rows.begin(), rows.end());
    // The plan sorts the rows into writes, unchanged and refused; only the writes reach the loop,
    // the other two go straight to the summary.
    const edit::BulkEditPlan plan = edit::planBulkEdit(data.songs(), rowList, column, value);
    BulkEditOutcome outcome;
    // The typed song is listed as written with the rest, so the summary covers the whole
    // selection.
    if (const int typed = data.songs().findRow(toU16(writtenAlready)); typed >= 0)
        outcome.written << songName(data.songs().row(typed));
    for (const int row : plan.unchanged)
        outcome.unchanged << songName(data.songs().row(row));
    for (const auto& refused : plan.refused)
        outcome.refused << songName(data.songs().row(refused.row)) + QStringLiteral(": ") +
                               refusalText(refused.reason, column);
    // The rows as the plan saw them: the table may change while the progress lets events in.
    std::vector<catalogue::SongRecord> shown;
    // Filled in the order of plan.writes, because the loop pairs shown[i] with plan.writes[i].
    shown.reserve(plan.writes.size());
    for (const auto& write : plan.writes)
        shown.push_back(data.songs().row(write.row));

    QProgressDialog progress(tr("Writing the songs…"), tr("Cancel"), 0,
                             static_cast<int>(plan.writes.size()), &m_window.overviewWidget());
    progress.setObjectName(QStringLiteral("BulkEditProgress"));
    // For a modal progress dialog setValue also processes events, and that is how a click on
    // Cancel gets through during the loop.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelayMs);
    UndoStep step;
    QStringList writtenFiles;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    for (std::size_t i = 0; i < plan.writes.size(); ++i) {
        // Each update lets events in and repaints: a few a second keep Cancel alive.
        if (i == 0 || sinceProgress.elapsed() >= progressStepMs) {
            sinceProgress.restart();
            progress.setValue(static_cast<int>(i));
        }
        // Cancelling takes back nothing. The loop runs on only to list the rest: with 5 writes and
        // a cancel seen before the third, 2 are written and 3 cancelled.
        if (progress.wasCanceled()) {
            outcome.cancelled << songName(shown[i]);
            continue;
        }
        // The record as shown goes along with the new one, so that a file altered since can be
        // told apart and left as it is.
        auto result = edit::writePlannedSong(data, shown[i], plan.writes[i].song);
        const QString file = fromU16(shown[i].text(SongColumn::AbsoluteFileName));
        switch (result.outcome) {
        case edit::SongWriteOutcome::Written:
            outcome.written << songName(shown[i]);
            writtenFiles << file;
            // Sent for each file right after its write; songsWritten follows once, after the table
            // has been refreshed.
            emit songFileWritten(file);
            // Only songs that were written add to the undo step, so undo leaves refused and
            // cancelled ones alone.
            if (result.change)
                step.changes.push_back(std::move(*result.change));
            break;
        case edit::SongWriteOutcome::ChangedSince:
            outcome.refused << songName(shown[i]) + QStringLiteral(": ") +
                                   tr("the file was changed by another program in the meantime");
            break;
        case edit::SongWriteOutcome::NotWritten:
            outcome.refused << songName(shown[i]) + QStringLiteral(": ") +
                                   QString::fromUtf8(result.message);
            break;
        }
    }
    // Reaching the maximum closes the dialog, also when the last updates were skipped for coming
    // too soon or nothing was to be written.
    progress.setValue(progress.maximum());
    // One step for the whole run. After a typed value it falls into the group that
    // offerForSelection opened, together with the typed song.
    m_undo.record(std::move(step));
    // What the refresh reports joins the refusals, so it has to run before the summary is shown.
    outcome.refused << refreshWrittenSongs(m_window, writtenFiles);
    emit songsWritten();
    BulkEditSummary::present(outcome, &m_window.overviewWidget());
}

} // namespace melovia::ui
