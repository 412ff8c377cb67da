#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;

// A host environment for loading the plug-in library in a test: the user's configuration
// folder is a temporary one, so the host's data folder ("Korvane/" in it, where the ini
// lives) and the plug-in settings ("Korvane/Melovia.cfg") are the test's own.
class PluginTestEnvironment {
public:
    PluginTestEnvironment();

    bool isValid() const { return m_folder.isValid(); }
    // Writes Korvane.ini with the song folder and the language.
    void writeHostIni(const QString& songFolder, const QString& language) const;
    QString settingsFile() const;

    static QString pluginFile();
    static QString songsFolder();

private:
    QTemporaryDir m_folder;
};

// The song overview while it is open modally, or null.
QWidget* openOverview();
// The status bar text of the open overview ("3 Songs" once loaded).
QString overviewSongCount(QWidget* overview);
