#pragma once

#include <QMainWindow>
#include <QString>

#include "host_message_server.h"
#include "host_schedule.h"
#include "plugin_library.h"

class QAction;
class QListWidget;

namespace korvane_host {

// The stand-in for Korvane's main window: the schedule list, a toolbar button and a menu
// entry that open the song overview through the plug-in, and the message slot that lets the
// overview add songs to the schedule.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    HostWindow(QString dataDir, QString pluginFile, QWidget* parent = nullptr);

    // Loads the plug-in and starts serving the message slot; problems go to the status bar
    // and, for the plug-in, to an error box.
    void start();
    void openOverview();
    // Once the overview has loaded its songs: save a picture of it, close it, quit.
    void screenshotOverviewAndQuit(const QString& fileName);

    const HostSchedule& schedule() const { return m_schedule; }
    PluginLibrary& plugin() { return m_plugin; }

private:
    void addSong(const QString& absoluteFileName);
    void refreshSchedule();
    void takeScreenshotWhenLoaded();

    QString m_dataDir;
    QString m_pluginFile;
    PluginLibrary m_plugin;
    HostSchedule m_schedule;
    HostMessageServer m_messages;
    QAction* m_openOverview = nullptr;
    QListWidget* m_scheduleList = nullptr;
    QString m_screenshotFile;
};

} // namespace korvane_host
