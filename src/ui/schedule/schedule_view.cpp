#include "ui/schedule/schedule_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QSignalBlocker>

#include <exception>

#include "core/catalogue/song_catalogue.h"
#include "ui/core_message.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/schedule/schedule_loader.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

ScheduleView::ScheduleView(SongOverview& window, QAction& button, std::function<QString()> dataDir)
    : QObject(&window.overviewWidget()), m_window(window), m_dataDir(std::move(dataDir)) {
    button.setEnabled(true);
    connect(&button, &QAction::triggered, this, [this] {
        try {
            loadSchedule();
        } catch (const std::exception& error) {
            MessageBox::showError(&m_window.overviewWidget(), translatedCoreMessage(error.what()));
        }
    });
}

bool ScheduleView::isShowingSchedule() const {
    return m_window.songModel()->showsSchedule();
}

void ScheduleView::loadSchedule() {
    const QString dataDir = m_dataDir ? m_dataDir() : QString();
    // Without a data folder there is no schedule, rather than one in the current folder.
    const QString scheduleFile =
        dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(autosaveFileName);
    std::vector<std::string> unread;
    {
        // No focus change reaches the preview while the rows come in.
        const QSignalBlocker quiet(m_window.grid());
        unread = ScheduleLoader(m_window.songCatalogue()).load(scheduleFile, m_window.songFolder());
    }
    showScheduleTable();
    if (unread.empty())
        return;
    QString message = tr("These songs of the schedule could not be read and are not shown:");
    for (const std::string& reason : unread)
        message += u'\n' + translatedCoreMessage(reason);
    MessageBox::showError(&m_window.overviewWidget(), message);
}

void ScheduleView::showScheduleTable() {
    SongGridView* grid = m_window.grid();
    grid->setUpdatesEnabled(false);
    try {
        // Row numbers name other songs in the other table. The focus is let go in the open and
        // taken again on the first schedule row in the open, so that the preview hears of both
        // even where the row numbers are the same, and of nothing in between.
        grid->view()->setCurrentIndex({});
        const QSignalBlocker quiet(grid);
        m_window.songModel()->showTable(m_window.songCatalogue().schedule());
        grid->sortBy(scheduleIndexColumn, Qt::AscendingOrder);
        grid->view()->setCurrentIndex({});
    } catch (...) {
        grid->setUpdatesEnabled(true);
        throw;
    }
    grid->setUpdatesEnabled(true);
    grid->focusFirstRow();
    emit scheduleShown();
}

} // namespace melovia::ui
