#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/wait_window.h"

using melovia::ui::WaitWindow;

class PrintProgressFormTest : public QObject {
    Q_OBJECT

private slots:
    void stacksWhatIsShown_data();
    void stacksWhatIsShown();
    void cancelButtonSitsBelowTheLastControl();
    void cancelByClickAndByEscape();
    void closeBoxActsAsCancel();
    void messageTextShowsAtOnce();
};

void PrintProgressFormTest::stacksWhatIsShown_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("clientHeight");
    // Message 24 high (two lines of an 11-pixel font), bar 17, button 25; 8 between.
    QTest::newRow("nothing") << QString() << false << false << 8;
    QTest::newRow("message alone") << QStringLiteral("Lade Songs") << false << false << 40;
    QTest::newRow("message and cancel") << QStringLiteral("Lade Songs") << false << true << 73;
    QTest::newRow("message, bar, cancel") << QStringLiteral("Drucke") << true << true << 98;
    QTest::newRow("bar alone") << QString() << true << false << 33;
}

void PrintProgressFormTest::stacksWhatIsShown() {
    QFETCH(QString, message);
    QFETCH(bool, progress);
    QFETCH(bool, cancel);
    QFETCH(int, clientHeight);
    WaitWindow form;
    form.setMessageText(message);
    form.setShowProgress(progress);
    form.setShowCancel(cancel);
    form.show();
    QCOMPARE(form.size(), QSize(250, clientHeight));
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
    QCOMPARE(label, QRect(8, 8, 234, 24));
    QCOMPARE(button.top(), label.bottom() + 1 + 8);
    QCOMPARE(button.width(), 89);
    QCOMPARE(button.left(), 250 / 2 - 89 / 2);
    QCOMPARE(form.height(), button.bottom() + 1 + 8);
    QCOMPARE(form.cancelButton()->text(), QStringLiteral("Abbrechen"));
}

void PrintProgressFormTest::cancelByClickAndByEscape() {
    WaitWindow clicked;
    clicked.setShowCancel(true);
    clicked.show();
    QSignalSpy requests(&clicked, &WaitWindow::cancelRequested);
    QVERIFY(!clicked.cancelled());
    QTest::mouseClick(clicked.cancelButton(), Qt::LeftButton);
    QVERIFY(clicked.cancelled());
    QCOMPARE(requests.count(), 1);

    WaitWindow escaped;
    escaped.setShowCancel(true);
    escaped.show();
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
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QSignalSpy requests(&form, &WaitWindow::cancelRequested);
    // The window stays until its caller has stopped and releases it.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(form.cancelled());
    QCOMPARE(requests.count(), 1);

    // Without a Cancel button there is nothing to stop: the window stays and is not cancelled.
    WaitWindow plain;
    plain.show();
    QVERIFY(!plain.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!plain.close());
    QVERIFY(plain.isVisible());
    QVERIFY(!plain.cancelled());
}

void PrintProgressFormTest::messageTextShowsAtOnce() {
    WaitWindow form;
    form.setMessageText(QStringLiteral("Lade Songs"));
    form.show();
    form.setMessageText(QStringLiteral("Lade Songs\n120 Songs"));
    QCOMPARE(form.messageLabel()->text(), QStringLiteral("Lade Songs\n120 Songs"));
    QCOMPARE(form.size(), QSize(250, 40));
}

QTEST_MAIN(PrintProgressFormTest)
#include "wait_window_test.moc"
