#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "core/schedule/schedule_items.h"

namespace korvane_host {

// The host's running order, kept as Korvane keeps it: the binary "Autosave.col" in the data
// folder, rewritten safely once a burst of changes is over and when the schedule goes away.
class HostSchedule {
public:
    // onSaveFailed hears the message when an autosave could not write the file.
    explicit HostSchedule(QString dataDir,
                          std::function<void(const QString&)> onSaveFailed = nullptr);
    ~HostSchedule(); // saves what is not saved yet
    HostSchedule(const HostSchedule&) = delete;
    HostSchedule& operator=(const HostSchedule&) = delete;

    // Reads an existing Autosave.col; a missing or unreadable one leaves the list empty.
    void load();
    // Appends a song. The file is written within a second after the last of a burst of
    // songs, so thousands of requests cost one write, not one each.
    void addSong(const QString& absoluteFileName);
    bool hasUnsavedChanges() const { return m_autosave.isActive(); }
    // Writes a pending change now. Answers the message when the file could not be written.
    QString saveNow();

    QString autosaveFile() const;
    QStringList captions() const;
    const melovia::schedule::ScheduleItems& items() const { return m_items; }

private:
    QString save();

    QString m_dataDir;
    melovia::schedule::ScheduleItems m_items;
    std::function<void(const QString&)> m_onSaveFailed;
    QTimer m_autosave;
};

} // namespace korvane_host
