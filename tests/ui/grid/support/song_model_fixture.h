#pragma once

#include <QHash>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "core/catalogue/song_columns.h"

namespace melovia::ui::testing {

// The thirty record columns in table order, as the window's model names them.
const QStringList& recordFields();
// Where the model holds a record column.
inline int sourceColumn(catalogue::SongColumn column) {
    return catalogue::columnIndex(column);
}

// One song: field name to raw value; missing text fields are empty, numbers 0.
using SongValues = QHash<QString, QVariant>;

// A song in FOLDER below "/songs", with the few fields the grid tests look at.
SongValues songValues(const QString& title, const QString& folder, const QString& key,
                      const QString& author = {});

// A stand-in for the window's model over the song table: EditRole raw values, DisplayRole text,
// header DisplayRole the field name.
std::unique_ptr<QStandardItemModel> makeSongModel(const QList<SongValues>& songs);
void appendSong(QStandardItemModel& model, const SongValues& song);

} // namespace melovia::ui::testing
