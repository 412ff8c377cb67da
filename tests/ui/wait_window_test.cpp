/*
 * Checks the layout and the cancelling of a small window that shows a message, a progress bar and
 * a Cancel button during longer work. The layout tests choose the visible parts through the
 * setters, show the window and then compare the geometry of its label, bar and button with fixed
 * margins and with measured text. The cancel tests go through a click, Escape and the close box,
 * which must all set cancelled(), but only while the Cancel button is shown. One test starts this
 * same program again as a child process to repeat the text checks at larger scales.
 */
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/load/wait_window.h"

using melovia::ui::WaitWindow;

class PrintProgressFormTest : public QObject {
    Q_OBJECT

private slots:
    void stacksWhatIsShown_data();
    void stacksWhatIsShown();
    void cancelButtonSitsBelowTheLastControl();
    void textsFitTheWindow_data();
    void textsFitTheWindow();
    void textsFitAtLargerScales_data();
    void textsFitAtLargerScales();
    void cancelByClickAndByEscape();
    void closeBoxActsAsCancel();
    void messageTextShowsAtOnce();
};

// The label's height depends on the font, so the rows give the window's height without it. Message
// and cancel make 8 + label + 8 + 25 + 8, which is 49 beside the label; the bar adds 17 + 8 and
// gives 74. With nothing shown, only one margin of 8 remains.
void PrintProgressFormTest::stacksWhatIsShown_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("heightBesideMessage");
    // Bar 17, button 25; 8 above, below and between.
    QTest::newRow("nothing") << QString() << false << false << 8;
    QTest::newRow("message alone") << QStringLiteral("Lade Songs") << false << false << 16;
    QTest::newRow("message and cancel") << QStringLiteral("Lade Songs") << false << true << 49;
    QTest::newRow("message, bar, cancel") << QStringLiteral("Drucke") << true << true << 74;
    QTest::newRow("bar alone") << QString() << true << false << 33;
}

void PrintProgressFormTest::stacksWhatIsShown() {
    QFETCH(QString, message);
    QFETCH(bool, progress);
    QFETCH(bool, cancel);
    QFETCH(int, heightBesideMessage);
    WaitWindow form;
    form.setMessageText(message);
    form.setShowProgress(progress);
    form.setShowCancel(cancel);
    form.show();
    // An empty message hides the label, so its height must not count, whatever the hidden widget
    // still reports.
    const int messageHeight = message.isEmpty() ? 0 : form.messageLabel()->height();
    QCOMPARE(form.size(), QSize(250, messageHeight + heightBesideMessage));
    // A child widget counts as visible only once its window is shown, so show() has to come before
    // these checks.
    QCOMPARE(form.messageLabel()->isVisible(), !message.isEmpty());
    QCOMPARE(form.progressBar()->isVisible(), progress);
    QCOMPARE(form.cancelButton()->isVisible(), cancel);
}

void PrintProgressFormTest::cancelButtonSitsBelowTheLastControl() {
    WaitWindow form;
    form.setMessageText(QStringLiteral("Bitte warten"));
    form.setShowCancel(true);
    form.show();
    const QRect label = form.messageLabel()->geometry();
    const QRect button = form.cancelButton()->geometry();
    QCOMPARE(label.topLeft(), QPoint(8, 8));
    QCOMPARE(label.width(), 250 - 16);
    // Two whole lines of the window's 11-pixel font.
    QVERIFY(label.height() >= 2 * form.messageLabel()->fontMetrics().lineSpacing());
    // QRect::bottom() is top + height - 1. The + 1 therefore gives the first pixel below the
    // label, and 8 is the gap.
    QCOMPARE(button.top(), label.bottom() + 1 + 8);
    QCOMPARE(button.width(), 89);
    // Integer division makes this 125 - 44 = 81, with 80 pixels left over on the right. Written as
    // (250 - 89) / 2 it would be 80 and the check would fail.
    QCOMPARE(button.left(), 250 / 2 - 89 / 2);
    QCOMPARE(form.height(), button.bottom() + 1 + 8);
    QCOMPARE(form.cancelButton()->text(), QStringLiteral("Abbrechen"));
}

void PrintProgressFormTest::textsFitTheWindow_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << "Bitte warten!"
                            << "Lade Songs\n123456 Songs"
                            << "Abbrechen";
    QTest::newRow("English") << "Please wait!"
                             << "Loading Songs\n123456 Songs"
                             << "Cancel";
    // This caption needs far more than the 89 pixels of the usual button, so the button has to
    // grow with its text.
    QTest::newRow("long") << "Bitte warten, die Songs werden gelesen!"
                          << "Lade Songs aus einem sehr langen Ordnernamen\n123456 Songs"
                          << "Vorgang abbrechen und Liste behalten";
}

void PrintProgressFormTest::textsFitTheWindow() {
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, cancel);
    WaitWindow form;
    form.setWindowTitle(title);
    // Only the first line is set before show(), so the line with the count arrives while the
    // window is visible and has to fit then.
    form.setMessageText(message.section(u'\n', 0, 0));
    form.setCancelCaption(cancel);
    form.setShowCancel(true);
    form.show();
    // The count grows while the window is shown.
    form.setMessageText(message);
    const QLabel* label = form.messageLabel();
    // With flags 0, size() breaks the text at newlines: the width is that of the longest line and
    // the height covers both lines.
    const QSize text = label->fontMetrics().size(0, message);
    QVERIFY2(label->width() >= text.width() && label->height() >= text.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(text.width())
                            .arg(text.height())
                            .arg(label->width())
                            .arg(label->height())));
    QVERIFY(form.rect().contains(label->geometry()));
    const QPushButton* button = form.cancelButton();
    // The size hint is the room the style asks for around the caption; a narrower button could cut
    // the text off.
    QVERIFY(button->width() >= button->sizeHint().width());
    QVERIFY(form.rect().contains(button->geometry()));
    QCOMPARE(form.height(), button->geometry().bottom() + 1 + 8);
    // A title bar in the system's bold font keeps the title whole beside its buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    // Three font heights stand in for the title bar's buttons. This is an estimate, because the
    // title bar usually belongs to the window system and not to the widget.
    QVERIFY(form.width() >= titleMetrics.horizontalAdvance(title) + 3 * titleMetrics.height());
}

void PrintProgressFormTest::textsFitAtLargerScales_data() {
    QTest::addColumn<QString>("scale");
    QTest::newRow("125 %") << "1.25";
    QTest::newRow("150 %") << "1.5";
}

void PrintProgressFormTest::textsFitAtLargerScales() {
    // The child started below is asked only for textsFitTheWindow and does not come here. The skip
    // applies when the whole program is started with a scale already set.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QSKIP("this run is one of the scaled runs");
    QFETCH(QString, scale);
    // The scale is read when the application starts: the texts' test runs again in a process
    // of its own.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Given a function name, Qt Test runs just that test, with all its data rows.
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("textsFitTheWindow")});
    // Waits up to a minute and gives false on a timeout or when the child could not start. A child
    // that is still running is killed when run is destroyed.
    QVERIFY(run.waitForFinished(60000));
    // The exit code of a Qt Test program counts its failures, so 0 means that all rows passed. It
    // means nothing after a crash, hence the look at exitStatus first. With merged channels, the
    // message on failure holds the child's whole log.
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             run.readAll().constData());
}

void PrintProgressFormTest::cancelByClickAndByEscape() {
    WaitWindow clicked;
    clicked.setShowCancel(true);
    clicked.show();
    // The spy has to exist before the click, as it records only signals sent after it is
    // connected.
    QSignalSpy requests(&clicked, &WaitWindow::cancelRequested);
    QVERIFY(!clicked.cancelled());
    QTest::mouseClick(clicked.cancelButton(), Qt::LeftButton);
    QVERIFY(clicked.cancelled());
    QCOMPARE(requests.count(), 1);

    WaitWindow escaped;
    escaped.setShowCancel(true);
    escaped.show();
    // The key goes to the window and not to the button, so Escape must work without the button
    // being the target.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(escaped.cancelled());

    // Without its button the window cannot be cancelled.
    WaitWindow plain;
    plain.show();
    QTest::keyClick(&plain, Qt::Key_Escape);
    QVERIFY(!plain.cancelled());
}

void PrintProgressFormTest::closeBoxActsAsCancel() {
    WaitWindow form;
    form.setShowCancel(true);
    form.show();
    // The close box comes only together with the Cancel button; the plain window below has
    // neither.
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QSignalSpy requests(&form, &WaitWindow::cancelRequested);
    // The window stays until its caller has stopped and releases it.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(form.cancelled());
    // close() gave false because the window refused the close event, yet the request to cancel
    // still went out, and only once.
    QCOMPARE(requests.count(), 1);

    // Without a Cancel button there is nothing to stop: the window stays and is not cancelled.
    WaitWindow plain;
    plain.show();
    QVERIFY(!plain.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // close() can be called without a close box, so the refusal is checked apart from the window
    // flag.
    QVERIFY(!plain.close());
    QVERIFY(plain.isVisible());
    QVERIFY(!plain.cancelled());
}

void PrintProgressFormTest::messageTextShowsAtOnce() {
    WaitWindow form;
    form.setMessageText(QStringLiteral("Lade Songs"));
    form.show();
    // Taken with one line of text and compared after the second line is added, so that the window
    // does not jump when a count appears.
    const QSize shown = form.size();
    form.setMessageText(QStringLiteral("Lade Songs\n120 Songs"));
    QCOMPARE(form.messageLabel()->text(), QStringLiteral("Lade Songs\n120 Songs"));
    // Two lines had room from the start.
    QCOMPARE(form.size(), shown);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(PrintProgressFormTest)
#include "wait_window_test.moc"
