#include "support/song_model_fixture.h"

#include "ui/grid/grid_columns.h"

namespace melovia::ui::testing {

namespace {

bool isNumberField(const QString& field) {
    return field.startsWith(QLatin1String("SongQA")) || field == QLatin1String("LangCount") ||
           field == QLatin1String("AblaufplanIndex");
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
    for (const QString& field : recordFields()) {
        QVariant value = song.value(field);
        if (!value.isValid()) {
            if (field == QLatin1String("HasChords")) {
                value = false;
            } else if (isNumberField(field)) {
                value = field == QLatin1String("LangCount") ? QVariant() : QVariant(0);
            } else {
                value = QString();
            }
        }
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
