/*
 * Builds an in-memory song table for grid tests: makeSongModel labels the columns with the record
 * field names, then appendSong adds one row per song in catalogue column order. Fields that a song
 * leaves out get a default chosen by column kind.
 */
#include "support/song_model_fixture.h"

#include "ui/grid/grid_columns.h"

namespace melovia::ui::testing {

namespace {

// What the table holds in a column that the song does not set.
QVariant emptyValue(catalogue::SongColumn column) {
    switch (catalogue::columnInfo(column).kind) {
    case catalogue::ColumnKind::Boolean:
        return false;
    case catalogue::ColumnKind::Integer:
        // A song without LangCount holds an invalid QVariant, so "not set" stays distinct from the
        // 0 that the other integer columns get.
        return column == catalogue::SongColumn::LangCount ? QVariant() : QVariant(0);
    case catalogue::ColumnKind::Text:
    case catalogue::ColumnKind::Memo:
        break;
    }
    return QString();
}

} // namespace

const QStringList& recordFields() {
    return songRecordFields();
}

SongValues songValues(const QString& title, const QString& folder, const QString& key,
                      const QString& author) {
    return {{"AbsoluteFileName", "/songs" + folder + "/" + title + ".sng"},
            {"Title", title},
            {"Folder", folder},
            {"Key", key},
            {"Author", author}};
}

void appendSong(QStandardItemModel& model, const SongValues& song) {
    QList<QStandardItem*> items;
    for (const catalogue::ColumnInfo& column : catalogue::songColumns) {
        // The items go in by position, so songColumns must run in columnIndex order for each value
        // to land under its header.
        const QString field = recordFields().at(catalogue::columnIndex(column.column));
        // contains() decides, not the value, so a field set explicitly to an empty value is kept
        // as given.
        const QVariant value = song.contains(field) ? song.value(field) : emptyValue(column.column);
        // QStandardItem keeps one value for both roles, which is all the grid needs here.
        auto* item = new QStandardItem;
        item->setData(value, Qt::EditRole);
        items.append(item);
    }
    model.appendRow(items);
}

std::unique_ptr<QStandardItemModel> makeSongModel(const QList<SongValues>& songs) {
    auto model = std::make_unique<QStandardItemModel>(0, static_cast<int>(recordFields().size()));
    model->setHorizontalHeaderLabels(recordFields());
    for (const SongValues& song : songs) {
        appendSong(*model, song);
    }
    return model;
}

} // namespace melovia::ui::testing
