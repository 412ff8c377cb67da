#pragma once

#include <QString>
#include <QStringList>

#include "core/schedule/schedule_items.h"

namespace korvane_host {

// The host's running order, kept as Korvane keeps it: the binary "Autosave.col" in the data
// folder, rewritten safely after every change.
class HostSchedule {
public:
    explicit HostSchedule(QString dataDir);

    // Reads an existing Autosave.col; a missing or unreadable one leaves the list empty.
    void load();
    // Appends a song and autosaves. Answers the message when the file could not be written.
    QString addSong(const QString& absoluteFileName);

    QString autosaveFile() const;
    QStringList captions() const;
    const melovia::schedule::ScheduleItems& items() const { return m_items; }

private:
    QString save();

    QString m_dataDir;
    melovia::schedule::ScheduleItems m_items;
};

} // namespace korvane_host
