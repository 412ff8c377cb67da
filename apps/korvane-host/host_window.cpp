/*
 * Builds the main window and joins the schedule, the message slot and the plug-in. A song request
 * arrives as a signal from the message server, goes into the schedule, and the visible list is
 * then rebuilt from the captions. start() has to run after construction, since it fills the list,
 * opens the slot and enables the overview action once the plug-in has loaded. The screenshot path
 * runs on timers alongside the open overview.
 */
#include "host_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace korvane_host {

namespace {

constexpr int screenshotPollMs = 200;

} // namespace

// m_schedule copies m_dataDir, so m_dataDir has to stay declared before it in the class: members
// are initialised in declaration order.
HostWindow::HostWindow(QString dataDir, QString pluginFile, QWidget* parent)
    : QMainWindow(parent), m_dataDir(std::move(dataDir)), m_pluginFile(std::move(pluginFile)),
      m_schedule(m_dataDir, [this](const QString& message) { statusBar()->showMessage(message); }),
      m_messages(this) {
    setObjectName(QStringLiteral("KorvaneHostWindow"));
    setWindowTitle(QStringLiteral("Korvane"));
    resize(640, 420);

    m_openOverview = new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 QStringLiteral("Melovia Songübersicht"), this);
    m_openOverview->setObjectName(QStringLiteral("openOverview"));
    m_openOverview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // The menu and the toolbar share this one action, so enabling it in start() switches both
    // entries on.
    m_openOverview->setEnabled(false);
    connect(m_openOverview, &QAction::triggered, this, &HostWindow::openOverview);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Extras"));
    tools->addAction(m_openOverview);
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QToolBar* bar = addToolBar(QStringLiteral("Plug-ins"));
    bar->setObjectName(QStringLiteral("pluginBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(m_openOverview);

    m_scheduleList = new QListWidget(this);
    m_scheduleList->setObjectName(QStringLiteral("scheduleList"));
    setCentralWidget(m_scheduleList);

    connect(&m_messages, &HostMessageServer::addSongRequested, this, &HostWindow::addSong);
}

void HostWindow::start() {
    // Has to come before the slot is served: load() replaces the whole list, so songs added
    // earlier would be lost from it.
    m_schedule.load();
    refreshSchedule();

    // A slot that cannot be opened does not stop the start; the overview still works without it.
    if (m_messages.start())
        statusBar()->showMessage(QStringLiteral("Schedule: %1").arg(m_schedule.autosaveFile()));
    else
        statusBar()->showMessage(m_messages.errorString());

    if (m_plugin.load(m_pluginFile)) {
        m_openOverview->setEnabled(true);
    } else {
        QMessageBox::critical(this, QApplication::applicationDisplayName(), m_plugin.errorString());
    }
}

void HostWindow::openOverview() {
    // The disabled action does not cover every caller: main() queues this method directly, even
    // when the plug-in failed to load.
    if (m_plugin.isLoaded())
        m_plugin.executePlugIn(0);
}

void HostWindow::addSong(const QString& absoluteFileName) {
    m_schedule.addSong(absoluteFileName);
    refreshSchedule();
}

void HostWindow::refreshSchedule() {
    m_scheduleList->clear();
    m_scheduleList->addItems(m_schedule.captions());
}

void HostWindow::screenshotOverviewAndQuit(const QString& fileName) {
    m_screenshotFile = fileName;
    // Returns at once; main() queues the opening of the overview after this call, and the timer
    // then looks for it.
    QTimer::singleShot(screenshotPollMs, this, &HostWindow::takeScreenshotWhenLoaded);
}

void HostWindow::takeScreenshotWhenLoaded() {
    // The overview is loaded once its status bar shows the song count.
    QWidget* overview = QApplication::activeModalWidget();
    auto* count = overview != nullptr
                      ? overview->findChild<QLabel*>(QStringLiteral("songCountPanel"))
                      : nullptr;
    // Another modal widget, such as the error box from start(), has no such label, so the search
    // is repeated after 200 ms.
    if (count == nullptr || count->text().isEmpty()) {
        QTimer::singleShot(screenshotPollMs, this, &HostWindow::takeScreenshotWhenLoaded);
        return;
    }
    // One more round of events, so that the focused first row is painted.
    QTimer::singleShot(screenshotPollMs, this, [this, overview] {
        const bool saved = overview->grab().save(m_screenshotFile);
        std::fprintf(saved ? stdout : stderr, "%s %s\n",
                     saved ? "Screenshot saved to" : "Could not save the screenshot to",
                     qPrintable(m_screenshotFile));
        overview->close();
        // Queued rather than called directly, so that this handler returns before the application
        // quits.
        QTimer::singleShot(0, qApp, &QApplication::quit);
    });
}

} // namespace korvane_host
