#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/settings/plugin_settings.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/song_overview_window.h"

namespace melovia::ui::testing {

// A song folder and a host data folder of their own, and the window over them.
class ScheduleFixture {
public:
    ScheduleFixture();

    // Paths as the host and the window spell them (see nativePath).
    QString songFolder() const { return nativePath(m_songs.path()); }
    QString dataFolder() const { return nativePath(m_data.path()); }
    QString autosaveFile() const;
    QString songPath(const QString& relative) const;

    // A song file with this title below the song folder; folders are made as needed.
    QString writeSong(const QString& relative, const QString& title) const;
    // "Autosave.col" in the data folder, binary, one item per file name.
    void writeSchedule(const QStringList& fileNames) const;

    SongOverviewWindow::Context context();

private:
    QTemporaryDir m_songs;
    QTemporaryDir m_data;
    settings::PluginSettings m_settings;
};

// "AblaufplanIndex" of the rows the grid shows, top to bottom.
QList<int> shownScheduleIndexes(const SongOverviewWindow& form);

} // namespace melovia::ui::testing
