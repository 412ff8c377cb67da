#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/settings/plugin_settings.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/load/skipped_files_dialog.h"
#include "ui/load/wait_window.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

int shownRows(const SongOverviewWindow& form) {
    return form.statusText().section(u' ', 0, 0).toInt();
}

// Runs action on the wait window as soon as the load shows it.
void onWaitWindow(SongOverviewWindow& form, std::function<void()> action) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [poll, &form, action] {
        if (form.waitWindow() == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(0); // at the scan's first look at its events, however fast the scan is
}

// A song file whose read hangs, as on a share that stopped answering: a named pipe that
// nobody writes to. Releasing it lets the hanging read end with an empty file.
class HangingSongFile {
public:
    explicit HangingSongFile(const QString& path) : m_path(path.toStdString()) {
#ifndef Q_OS_WIN
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
#endif
    }
    ~HangingSongFile() {
        release();
    }
    bool made() const {
        return m_made;
    }
    void release() {
#ifndef Q_OS_WIN
        // Without a reader the pipe cannot be opened for writing, and nothing hangs.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
#endif
    }

private:
    std::string m_path;
    bool m_made = false;
};

} // namespace

class SongOverviewLoadTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void waitWindowCloseBoxCancelsTheScan();
    void closingTheOverviewDuringTheScanEndsItAndCloses();
    void aPipeNamedLikeASongNeverHangsTheLoad();
    void cancelledListIsMarkedIncompleteUntilTheNextFullLoad();
    void missingSongFolderIsNamedInTheWindowsLanguage_data();
    void missingSongFolderIsNamedInTheWindowsLanguage();
};

void SongOverviewLoadTest::init() {
    MessageBox::takeLastText();
}

void SongOverviewLoadTest::waitWindowCloseBoxCancelsTheScan() {
    QTemporaryDir folder;
    writeSongs(folder.path(), 50);
    PluginSettings settings;
    SongOverviewWindow form(windowContext(folder.path(), &settings));
    form.setSongFolder(folder.path());
    bool waitWindowStayed = false;
    onWaitWindow(form, [&form, &waitWindowStayed] {
        form.waitWindow()->close();
        waitWindowStayed = form.waitWindow()->isVisible();
    });
    form.loadSongs();
    QVERIFY(waitWindowStayed); // it goes when the scan has stopped, not before
    QVERIFY2(shownRows(form) < 50, qPrintable(form.statusText()));
    QVERIFY(form.waitWindow() == nullptr);
}

void SongOverviewLoadTest::closingTheOverviewDuringTheScanEndsItAndCloses() {
    QTemporaryDir folder;
    writeSongs(folder.path(), 50);
    PluginSettings settings;
    SongOverviewWindow form(windowContext(folder.path(), &settings));
    onWaitWindow(form, [&form] { form.close(); });
    // Should the close be lost, the window is closed later, and that is what fails.
    bool closedLate = false;
    QTimer::singleShot(10000, &form, [&] {
        closedLate = form.isVisible();
        form.setResult(SongOverviewWindow::resultPicked);
    });
    QCOMPARE(form.showModal(), SongOverviewWindow::resultCancelled);
    QVERIFY(!closedLate);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoading());
    QVERIFY2(shownRows(form) < 50, qPrintable(form.statusText()));
}

void SongOverviewLoadTest::aPipeNamedLikeASongNeverHangsTheLoad() {
#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipes among the files of a folder");
#endif
    QTemporaryDir folder;
    writeSongHeader(folder.filePath(QStringLiteral("a.sng")), "#Title=A\r\n");
    HangingSongFile hanging(folder.filePath(QStringLiteral("hanging.sng")));
    QVERIFY(hanging.made());
    // Ends the hanging read in any case, so that a cancel that waits for it shows as a
    // failure instead of a test that never ends.
    std::atomic<bool> testDone = false;
    std::atomic<bool> releasedByWatchdog = false;
    std::thread watchdog([&] {
        for (int i = 0; i < 400 && !testDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!testDone) {
            releasedByWatchdog = true;
            hanging.release();
        }
    });
    PluginSettings settings;
    SongOverviewWindow form(windowContext(folder.path(), &settings));
    form.setSongFolder(folder.path());
    // Only regular files are song files: the pipe is listed as skipped without being opened,
    // so there is no read to hang and the load ends on its own.
    QStringList skipped;
    melovia::ui::SkippedFilesDialog::setNextInspector(
        [&skipped](melovia::ui::SkippedFilesDialog& box) {
            for (int i = 0; i < box.list()->topLevelItemCount(); ++i)
                skipped << box.list()->topLevelItem(i)->text(0);
        });
    form.loadSongs();
    const bool loadWaitedForTheRead = releasedByWatchdog;
    testDone = true;
    hanging.release();
    watchdog.join();
    QVERIFY(!loadWaitedForTheRead);
    QVERIFY(!form.isLoading());
    QVERIFY(form.waitWindow() == nullptr);
    QCOMPARE(skipped, QStringList{QStringLiteral("hanging.sng")});
    QCOMPARE(shownRows(form), 1);
}

void SongOverviewLoadTest::cancelledListIsMarkedIncompleteUntilTheNextFullLoad() {
    QTemporaryDir folder;
    writeSongs(folder.path(), 50);
    PluginSettings settings;
    SongOverviewWindow form(windowContext(folder.path(), &settings, QStringLiteral("Deutsch")));
    QVERIFY(showLoaded(form, folder.path()));
    auto* note = form.findChild<QLabel*>(QStringLiteral("incompleteListPanel"));
    QVERIFY(note != nullptr);
    QVERIFY(!note->isVisible());

    onWaitWindow(form,
                 [&form] { QTest::mouseClick(form.waitWindow()->cancelButton(), Qt::LeftButton); });
    // F5 reaches the window where a person presses it: in the grid, which has the focus.
    QTest::keyClick(form.grid()->view(), Qt::Key_F5);
    QTRY_VERIFY(!form.isLoading());
    QVERIFY2(shownRows(form) < 50, qPrintable(form.statusText()));
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("unvollständig")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("F5")), qPrintable(note->text()));

    form.loadSongs();
    QCOMPARE(form.statusText(), QStringLiteral("50 Songs"));
    QVERIFY(!note->isVisible());
    // The wait window is gone when the load returns, not at some later turn of the event
    // loop: a host may unload the library right after the overview closes.
    for (QWidget* widget : QApplication::allWidgets())
        QVERIFY(widget->objectName() != QLatin1String("PrintProgressForm"));
}

void SongOverviewLoadTest::missingSongFolderIsNamedInTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("words");
    QTest::newRow("German") << "Deutsch"
                            << "Der Songordner";
    QTest::newRow("English") << "English"
                             << "The song folder";
}

void SongOverviewLoadTest::missingSongFolderIsNamedInTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, words);
    QTemporaryDir parent;
    const QString missing = parent.filePath(QStringLiteral("Lieder"));
    PluginSettings settings;
    SongOverviewWindow form(windowContext(missing, &settings, language));
    form.setSongFolder(missing);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    const int boxesBefore = MessageBox::shownCount();
    form.loadSongs();
    QCOMPARE(form.statusText(), QStringLiteral("0 Songs"));
    QCOMPARE(MessageBox::shownCount(), boxesBefore + 1);
    const QString text = MessageBox::takeLastText();
    QVERIFY2(text.startsWith(words), qPrintable(text));
    QVERIFY2(text.contains(QLatin1Char('"') + nativePath(missing) + QLatin1Char('"')),
             qPrintable(text));

    // An existing but empty folder is no fault: no message.
    form.setSongFolder(parent.path());
    form.loadSongs();
    QCOMPARE(MessageBox::shownCount(), boxesBefore + 1);
}

QTEST_MAIN(SongOverviewLoadTest)
#include "song_overview_load_test.moc"
