/*
 * Brings the song table and the grid back in line after files were written, and posts a pending
 * edit before such a write. Rows can shift when records are read again, so focus and selection are
 * carried over as file names: they are noted first, the records are refreshed, and the names are
 * then looked up as rows anew.
 */
#include "ui/undo/written_songs.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <exception>

#include "core/catalogue/song_catalogue.h"
#include "ui/files/song_file_drop.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

QStringList selectedFiles(SongOverview& window) {
    QStringList files;
    SongGridView& grid = *window.grid();
    for (const QModelIndex& index : grid.view()->selectionModel()->selectedIndexes()) {
        const QString file =
            window.songModel()->absoluteFileName(grid.gridModel()->sourceRow(index));
        // A selected row yields an index per cell, so the same file can turn up several times; an
        // index that maps to no table row gives an empty name.
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

void reselect(SongOverview& window, const QString& current, const QStringList& selected) {
    SongGridView& grid = *window.grid();
    if (const int row = window.songModel()->rowOf(current); row >= 0)
        grid.setCurrentSourceRow(row);
    QItemSelection selection;
    for (const int row : songRowsOf(window, selected)) {
        const QModelIndex index = grid.gridModel()->indexOfSourceRow(row);
        if (index.isValid())
            selection.select(index, index);
    }
    // Select without Clear adds to the current selection, and Rows widens each index to its full
    // row.
    grid.view()->selectionModel()->select(selection,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

QList<int> songRowsOf(const SongOverview& window, const QStringList& files) {
    const SongTableModel& model = *window.songModel();
    QHash<QString, int> rowOfFile;
    for (const QString& file : files)
        rowOfFile.insert(file, -1);
    // For the files C, A and a table of A, B, C the map ends as C=2, A=0 and the answer is 2, 0.
    // Should two rows hold the same file, the later one wins.
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto found = rowOfFile.find(model.absoluteFileName(row));
        if (found != rowOfFile.end())
            found.value() = row;
    }
    QList<int> rows;
    for (const QString& file : files)
        if (const int row = rowOfFile.value(file, -1); row >= 0)
            rows << row;
    return rows;
}

bool storePendingEdit(SongOverview& window) {
    catalogue::SongTable& table = window.songCatalogue().songs();
    if (!table.isEditing())
        return true;
    try {
        table.post();
    } catch (const std::exception& error) {
        MessageBox::showError(&window.overviewWidget(), QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

QStringList refreshWrittenSongs(SongOverview& window, const QStringList& files) {
    const QString current = window.focusedFileName();
    const QStringList selected = selectedFiles(window);
    const QStringList problems = SongFileDrop::refreshRecords(window.songCatalogue(), files);
    reselect(window, current, selected);
    return problems;
}

} // namespace melovia::ui
