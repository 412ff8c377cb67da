#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>

class QWidget;

// The exports as a host declares them: with the Windows API calling convention on Windows.
#if defined(_WIN32)
#define PLUGIN_HOST_CALL __stdcall
#else
#define PLUGIN_HOST_CALL
#endif
using ExecutePlugInFunction = void(PLUGIN_HOST_CALL*)(std::int32_t);
using GetFormFunction = const void*(PLUGIN_HOST_CALL*)();
using GetInterfaceVersionFunction = std::int32_t(PLUGIN_HOST_CALL*)();

// A host environment for loading the plug-in library in a test: the host's data folder
// ("Korvane/" in the user's configuration folder, where the ini lives) and the plug-in
// settings ("Korvane/Melovia.cfg") are the test's own. On Linux the configuration folder is
// a temporary one. Windows has no way to point the library elsewhere, so there the user's
// application-data folder is used, and the ini and settings found in it are put aside for
// the test and put back after it.
class PluginTestEnvironment {
public:
    PluginTestEnvironment();
    ~PluginTestEnvironment();
    PluginTestEnvironment(const PluginTestEnvironment&) = delete;
    PluginTestEnvironment& operator=(const PluginTestEnvironment&) = delete;

    bool isValid() const { return m_folder.isValid() && !m_dataFolder.isEmpty(); }
    // Writes Korvane.ini with the song folder and the language.
    void writeHostIni(const QString& songFolder, const QString& language) const;
    QString settingsFile() const;

    static QString pluginFile();
    static QString songsFolder();

private:
    QTemporaryDir m_folder;
    QString m_dataFolder;
};

// The song overview while it is open modally, or null.
QWidget* openOverview();
// The status bar text of the open overview ("3 Songs" once loaded).
QString overviewSongCount(QWidget* overview);
