/*
 * Turns what the grid displays into report input. The visible columns come from the grid's column
 * order, and the songs from walking the grid model's tree down to source rows, which then index
 * the song table. The report joins those songs with columns its caller passes in, so they may
 * differ from the visible ones.
 */
#include "ui/report/grid_report.h"

#include "core/output/song_report.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/report/report_columns.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

// Goes depth first, so songs come out in display order and a group row adds nothing but its
// children. A group holding source rows 4 and 1, followed by one holding 7, gives 4, 1, 7.
void collectSourceRows(const SongGridModel& model, const QModelIndex& parent,
                       std::vector<int>& rows) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.isGroupRow(index)) {
            collectSourceRows(model, index, rows);
        } else {
            rows.push_back(model.sourceRow(index));
        }
    }
}

} // namespace

std::vector<catalogue::SongColumn> visibleGridColumns(const SongGridView& grid) {
    std::vector<catalogue::SongColumn> columns;
    for (const QString& field : grid.columnOrder()) {
        if (grid.isColumnHidden(field)) {
            continue;
        }
        // A grid field that names no record column is left out.
        if (const auto column = catalogue::columnByName(field.toStdString())) {
            columns.push_back(*column);
        }
    }
    return columns;
}

std::vector<const catalogue::SongRecord*> songsAsShown(const SongGridView& grid) {
    std::vector<const catalogue::SongRecord*> records;
    const auto* table = qobject_cast<const SongTableModel*>(grid.sourceModel());
    if (table == nullptr) {
        return records;
    }
    std::vector<int> rows;
    collectSourceRows(*grid.gridModel(), {}, rows);
    records.reserve(rows.size());
    for (int row : rows) {
        if (row >= 0 && row < table->table().rowCount()) {
            // Points at the table's record, so the answer must be used before the table's rows
            // change.
            records.push_back(&table->table().row(row));
        }
    }
    return records;
}

output::ReportTable gridReport(const SongGridView& grid,
                               const std::vector<catalogue::SongColumn>& columns) {
    return output::buildSongReport(songsAsShown(grid), reportColumns(columns));
}

} // namespace melovia::ui
