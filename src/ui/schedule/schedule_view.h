#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;

namespace melovia::ui {

class SongOverview;

// "Load Schedule": shows the songs of the host's autosaved schedule ("Autosave.col" in the
// data folder), in schedule order, instead of the catalogue. The grid stays on the schedule
// until the window closes; a further click reads the schedule again.
class ScheduleView : public QObject {
    Q_OBJECT

public:
    static inline const QString autosaveFileName = QStringLiteral("Autosave.col");
    static inline const QString scheduleIndexColumn = QStringLiteral("AblaufplanIndex");

    // Takes over the window's "Load Schedule" button; dataDir answers the host's data folder.
    ScheduleView(SongOverview& window, QAction& button, std::function<QString()> dataDir);

    // Loads the schedule and shows it. Errors are thrown to the caller.
    void loadSchedule();
    // Whether the grid shows the schedule table rather than the catalogue.
    bool isShowingSchedule() const;

signals:
    void scheduleShown();

private:
    void showScheduleTable();

    SongOverview& m_window;
    std::function<QString()> m_dataDir;
};

} // namespace melovia::ui
