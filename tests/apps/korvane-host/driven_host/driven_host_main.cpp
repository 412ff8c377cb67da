// korvane-host as a user runs it (Korvane's options on the command line, the plug-in loaded
// at run time, the song overview opened from the host window), driven through its standard
// input the way a person drives it: keys and clicks on the overview's widgets, found by their
// object names. One tab-separated command per line, one answer line each; FILE is a song's
// file name as its "FileName" cell shows it:
//
//   loaded                  answers once the songs are loaded; shows the preview, edit mode
//   title FILE TITLE        waits until FILE's row shows TITLE
//   shows FILE              waits until FILE has a row
//   lyrics FILE TEXT        focuses FILE and waits until its preview holds TEXT
//   cell FILE FIELD VALUE   types VALUE into the cell (edit mode is on)
//   type-lyrics FILE TEXT   types a line at the start of FILE's lyrics, not posted
//   post BUTTON             moves to the next row, which posts; a box that asks is
//                           answered with BUTTON; answers "box:" and the box's text
//
// The end of the input closes the overview and ends the host.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <functional>
#include <thread>

#include "core/environment/host_environment.h"
#include "host_window.h"
#include "platform/file_replace_system.h"
#include "platform/os_host_system.h"
#include "ui/qt_text.h"

namespace {

constexpr int waitMs = 10000;

bool waitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(waitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The plug-in's overview, seen only through Qt's own classes and object names.
class OverviewDriver {
public:
    QWidget* form() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"MeloviaForm" && widget->isVisible())
                return widget;
        return nullptr;
    }

    bool loaded() const {
        const auto* count =
            form() ? form()->findChild<QLabel*>(QStringLiteral("songCountPanel")) : nullptr;
        return count != nullptr && !count->text().isEmpty();
    }

    void click(const char* action) {
        auto* bar = form()->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
        QTest::mouseClick(
            bar->widgetForAction(form()->findChild<QAction*>(QString::fromLatin1(action))),
            Qt::LeftButton);
    }

    QAbstractItemView* view() const {
        // The grid's view is the one whose columns carry field names.
        for (auto* view : form()->findChildren<QAbstractItemView*>())
            if (view->model() != nullptr && column(view, u"Title") >= 0)
                return view;
        return nullptr;
    }

    QModelIndex cell(const QString& file, QStringView field) const {
        QAbstractItemView* grid = view();
        QAbstractItemModel* model = grid->model();
        const int fileColumn = column(grid, u"FileName");
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, fileColumn).data().toString() == file)
                return model->index(row, column(grid, field));
        return {};
    }

    QString text(const QString& file, QStringView field) const {
        return cell(file, field).data().toString();
    }

    QPlainTextEdit* memo() const {
        return form()->findChild<QPlainTextEdit*>(QStringLiteral("SongMemo"));
    }

    void focus(const QString& file) {
        const QModelIndex index = cell(file, u"Title");
        if (view()->currentIndex().row() != index.row())
            view()->setCurrentIndex(index);
    }

    void typeIntoCell(const QString& file, const QString& field, const QString& value) {
        view()->setFocus();
        view()->setCurrentIndex(cell(file, field));
        QTest::keyClick(view(), Qt::Key_F2);
        if (auto* editor = view()->viewport()->findChild<QLineEdit*>()) {
            editor->selectAll();
            QTest::keyClicks(editor, value);
            QTest::keyClick(editor, Qt::Key_Return);
        }
    }

    void typeLyrics(const QString& file, const QString& line) {
        focus(file);
        memo()->setFocus();
        QTest::keyClick(memo(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(memo(), line);
        QTest::keyClick(memo(), Qt::Key_Return);
    }

    // The post may ask in a modal box; a timer answers it from inside the box's own loop.
    QString post(const QString& button) {
        QString asked;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            asked = box->text();
            // A box that lacks the button (an error) is closed the safe way, not left open.
            QAbstractButton* chosen = box->defaultButton();
            for (QAbstractButton* choice : box->buttons())
                if (choice->text().remove(u'&') == button)
                    chosen = choice;
            if (chosen != nullptr)
                chosen->click();
            else
                box->reject();
        });
        answerer.start(20);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Down);
        return QStringLiteral("box:") + asked;
    }

private:
    static int column(QAbstractItemView* view, QStringView field) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal, Qt::UserRole).toString() == field)
                return column;
        return -1;
    }
};

class CommandReader : public QObject {
public:
    // Commands are read once the overview has loaded: the scan runs its own loop, and a
    // command waiting inside it would hold the scan up.
    void listenOnceLoaded() {
        if (!m_driver.loaded()) {
            QTimer::singleShot(50, this, &CommandReader::listenOnceLoaded);
            return;
        }
        // Read on a thread of its own: on Windows no notifier watches a pipe. The thread ends
        // with the input, or with the process while it still waits.
        std::thread([reader = QPointer<CommandReader>(this)] {
            char chunk[4096];
            for (;;) {
                const auto count = ::read(STDIN_FILENO, chunk, sizeof chunk);
                const QByteArray bytes(chunk, count > 0 ? static_cast<int>(count) : 0);
                QMetaObject::invokeMethod(
                    qApp,
                    [reader, bytes] {
                        if (reader)
                            reader->take(bytes);
                    },
                    Qt::QueuedConnection);
                if (count <= 0)
                    return;
            }
        }).detach();
    }

private:
    // Empty at the end of the input.
    void take(const QByteArray& chunk) {
        if (chunk.isEmpty()) {
            if (QWidget* form = m_driver.form())
                form->close();
            return;
        }
        m_pending.append(chunk);
        for (int end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            const QStringList command = QString::fromUtf8(m_pending.left(end)).split(u'\t');
            m_pending.remove(0, end + 1);
            const QByteArray answer = run(command).toUtf8() + '\n';
            std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
            std::fflush(stdout);
        }
    }

    QString run(const QStringList& command) {
        const QString& verb = command.value(0);
        const QString file = command.value(1);
        const QString value = command.value(2);
        if (verb == u"loaded") {
            m_driver.click("btnShowText");
            m_driver.click("btnEdit");
            return QStringLiteral("ready");
        }
        if (verb == u"title")
            return answer(waitUntil([&] { return m_driver.text(file, u"Title") == value; }),
                          m_driver.text(file, u"Title"));
        if (verb == u"shows")
            return answer(waitUntil([&] { return m_driver.cell(file, u"Title").isValid(); }),
                          QString());
        if (verb == u"lyrics") {
            m_driver.focus(file);
            return answer(waitUntil([&] { return m_driver.memo()->toPlainText().contains(value); }),
                          m_driver.memo()->toPlainText());
        }
        if (verb == u"cell") {
            m_driver.typeIntoCell(file, value, command.value(3));
            return QStringLiteral("done");
        }
        if (verb == u"type-lyrics") {
            m_driver.typeLyrics(file, value);
            return QStringLiteral("done");
        }
        if (verb == u"post")
            return m_driver.post(file);
        return QStringLiteral("unknown command ") + verb;
    }

    static QString answer(bool seen, const QString& shown) {
        return seen ? QStringLiteral("ok") : QStringLiteral("shows: ") + shown;
    }

    QByteArray m_pending;
    OverviewDriver m_driver;
};

} // namespace

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    // Commands and answers are bytes; no line ends are translated.
    _setmode(STDIN_FILENO, _O_BINARY);
    _setmode(STDOUT_FILENO, _O_BINARY);
#endif
    QApplication app(argc, argv);
    melovia::platform::installFileReplaceSystem();
    melovia::platform::OsHostSystem system;
    melovia::environment::HostEnvironment environment(system);
    korvane_host::HostWindow window(melovia::ui::fromU16(environment.dataDir()),
                                    QStringLiteral(MELOVIA_PLUGIN_BUILD_FILE));
    window.show();
    window.start();
    CommandReader commands;
    QTimer::singleShot(0, &window, [&] {
        // The overview runs modally: commands are read inside its loop.
        QTimer::singleShot(0, &commands, &CommandReader::listenOnceLoaded);
        window.openOverview();
        QApplication::quit();
    });
    const int result = QApplication::exec();
    window.plugin().unload();
    return result;
}
