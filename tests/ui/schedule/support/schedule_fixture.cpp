/*
 * Builds the songs and the schedule a test needs in two temporary folders and hands out a window
 * context that points to them. Paths go through nativePath, so they compare equal to what the
 * window reports. The context holds a pointer to the fixture's settings, so the fixture must
 * outlive the window.
 */
#include "support/schedule_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/catalogue/song_record.h"
#include "core/schedule/schedule_items.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_table_model.h"

namespace melovia::ui::testing {

ScheduleFixture::ScheduleFixture() = default;

QString ScheduleFixture::autosaveFile() const {
    return nativePath(m_data.filePath(QStringLiteral("Autosave.col")));
}

QString ScheduleFixture::songPath(const QString& relative) const {
    return nativePath(m_songs.path() + u'/' + relative);
}

QString ScheduleFixture::writeSong(const QString& relative, const QString& title) const {
    return writeTitledSong(songPath(relative), title);
}

void ScheduleFixture::writeSchedule(const QStringList& fileNames) const {
    schedule::ScheduleItems items;
    for (const QString& name : fileNames) {
        auto& item = items.addItem();
        item.caption = toU16(QFileInfo(name).completeBaseName());
        // Stored as given, so a relative entry stays relative and the loader has to resolve it.
        item.fileName = toU16(name);
    }
    QFile file(autosaveFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(items.saveToStream(true)));
}

SongOverviewWindow::Context ScheduleFixture::context() {
    SongOverviewWindow::Context result = windowContext(songFolder(), &m_settings);
    const QString data = dataFolder();
    result.dataDir = [data] { return data; };
    return result;
}

QList<int> shownScheduleIndexes(const SongOverviewWindow& form) {
    QList<int> indexes;
    const int column = catalogue::songColumnCount - 1; // "AblaufplanIndex"
    // These are rows of the source model in the order shown, so the model is asked directly.
    for (int row : shownSourceRows(form))
        indexes << form.songModel()->index(row, column).data(Qt::EditRole).toInt();
    return indexes;
}

} // namespace melovia::ui::testing
