#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/settings/plugin_settings.h"
#include "ui/song_overview_window.h"

namespace melovia::ui::testing {

// A song folder and a host data folder of their own, and the window over them.
class ScheduleFixture {
public:
    ScheduleFixture();

    QString songFolder() const { return m_songs.path(); }
    QString dataFolder() const { return m_data.path(); }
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

// Shows the window on this song folder and waits until the catalogue is loaded.
bool showLoaded(SongOverviewWindow& form, const QString& songFolder);
// Clicks a toolbar button as a person does.
bool clickToolButton(SongOverviewWindow& form, const QString& objectName);
// "AbsoluteFileName" of the rows the grid shows, top to bottom.
QStringList shownFiles(const SongOverviewWindow& form);
// "AblaufplanIndex" of the rows the grid shows, top to bottom.
QList<int> shownScheduleIndexes(const SongOverviewWindow& form);
// Moves the grid's focus to the song with this file name.
bool focusSong(SongOverviewWindow& form, const QString& absoluteFileName);

} // namespace melovia::ui::testing
