#include "support/schedule_fixture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "core/catalogue/song_record.h"
#include "core/schedule/schedule_items.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_table_model.h"

namespace melovia::ui::testing {

ScheduleFixture::ScheduleFixture() = default;

QString ScheduleFixture::autosaveFile() const {
    return m_data.filePath(QStringLiteral("Autosave.col"));
}

QString ScheduleFixture::songPath(const QString& relative) const {
    return m_songs.path() + u'/' + relative;
}

QString ScheduleFixture::writeSong(const QString& relative, const QString& title) const {
    const QString path = songPath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#Title=" + title.toUtf8() + "\r\n---\r\nText\r\n");
    return path;
}

void ScheduleFixture::writeSchedule(const QStringList& fileNames) const {
    schedule::ScheduleItems items;
    for (const QString& name : fileNames) {
        auto& item = items.addItem();
        item.caption = toU16(QFileInfo(name).completeBaseName());
        item.fileName = toU16(name);
    }
    QFile file(autosaveFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(items.saveToStream(true)));
}

SongOverviewWindow::Context ScheduleFixture::context() {
    SongOverviewWindow::Context result;
    result.settings = &m_settings;
    result.hostLanguage = QStringLiteral("English");
    const QString songs = songFolder();
    const QString data = dataFolder();
    result.songBaseDir = [songs] { return songs; };
    result.dataDir = [data] { return data; };
    return result;
}

bool showLoaded(SongOverviewWindow& form, const QString& songFolder) {
    form.setSongFolder(songFolder);
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    if (!QTest::qWaitFor([&form] { return !form.statusText().isEmpty(); }))
        return false;
    form.grid()->view()->setFocus();
    return true;
}

bool clickToolButton(SongOverviewWindow& form, const QString& objectName) {
    auto* button = form.findChild<QToolButton*>(objectName);
    if (button == nullptr || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

namespace {

QList<int> shownSourceRows(const SongOverviewWindow& form) {
    const SongGridModel* grid = form.grid()->gridModel();
    QList<int> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const int source = grid->sourceRow(grid->index(row, 0));
        if (source >= 0)
            rows << source;
    }
    return rows;
}

} // namespace

QStringList shownFiles(const SongOverviewWindow& form) {
    QStringList files;
    for (int row : shownSourceRows(form))
        files << form.songModel()->absoluteFileName(row);
    return files;
}

QList<int> shownScheduleIndexes(const SongOverviewWindow& form) {
    QList<int> indexes;
    const int column = catalogue::songColumnCount - 1; // "AblaufplanIndex"
    for (int row : shownSourceRows(form))
        indexes << form.songModel()->index(row, column).data(Qt::EditRole).toInt();
    return indexes;
}

bool focusSong(SongOverviewWindow& form, const QString& absoluteFileName) {
    const int row = form.songModel()->rowOf(absoluteFileName);
    if (row < 0)
        return false;
    form.grid()->setCurrentSourceRow(row);
    return form.focusedFileName() == absoluteFileName;
}

} // namespace melovia::ui::testing
