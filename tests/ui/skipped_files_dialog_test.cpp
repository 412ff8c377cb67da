/*
 * Checks the box that lists unreadable song files: its size against the screen, the order of its
 * lines, its summary text and its OK button. Two tests open it through showEntries and do their
 * checks in a callback, which has to be registered with setNextInspector before the call. The
 * sorting test builds the box directly and reads it without showing it.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "ui/load/skipped_files_dialog.h"

using melovia::ui::SkippedFilesDialog;

namespace {

// Counts down, so 20 entries start with "Ordner 5/Lied 19.sng" (19 % 7 = 5) and end with "Ordner
// 0/Lied 0.sng". The running number keeps the paths distinct, while the folders repeat after
// seven.
QList<SkippedFilesDialog::Entry> entries(int count) {
    QList<SkippedFilesDialog::Entry> result;
    // Written in an order the box must not keep.
    for (int i = count - 1; i >= 0; --i)
        result.push_back(
            {QStringLiteral("Ordner %1/Lied %2.sng").arg(i % 7).arg(i),
             QStringLiteral("'x' is not a valid integer value for field 'LangCount'")});
    return result;
}

} // namespace

class SkippedFilesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void fitsTheScreenWhateverTheCount_data();
    void fitsTheScreenWhateverTheCount();
    void listsOneSortedLinePerFile();
    void okCloses();
};

// The three sizes cover different cases: 1 gives the singular summary, 20 must show without a
// scroll bar, and 1000 must scroll.
void SkippedFilesDialogTest::fitsTheScreenWhateverTheCount_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("twenty") << 20;
    QTest::newRow("a thousand") << 1000;
}

void SkippedFilesDialogTest::fitsTheScreenWhateverTheCount() {
    QFETCH(int, count);
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    // The checks sit in a callback, so without this flag the test would pass if the box were never
    // shown.
    bool inspected = false;
    SkippedFilesDialog::setNextInspector([&](SkippedFilesDialog& box) {
        // Set before the checks, because a failing QVERIFY returns from the lambda at once and
        // would otherwise be reported a second time as a missing box.
        inspected = true;
        const QRect screen = box.screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, so these must fit on the screen
        // as well.
        QVERIFY2(screen.contains(box.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(box.frameGeometry().width())
                                .arg(box.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
        QVERIFY(ok != nullptr && ok->isVisible());
        // The button's position is relative to its parent widget, so it is mapped to the box
        // before the two rectangles are compared.
        QVERIFY(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
        QCOMPARE(box.list()->topLevelItemCount(), count);
        // Short lists show whole; long ones scroll.
        QCOMPARE(box.list()->verticalScrollBar()->isVisible(), count == 1000);
        QVERIFY(box.summaryLabel()->text().contains(count == 1 ? QStringLiteral("One song file")
                                                               : QString::number(count)));
    });
    SkippedFilesDialog::showEntries(entries(count), &owner);
    QVERIFY(inspected);
}

void SkippedFilesDialogTest::listsOneSortedLinePerFile() {
    // The entries are passed in exactly the reverse of the expected order, so an unsorted list
    // fails.
    SkippedFilesDialog box({{QStringLiteral("b/Lied 10.sng"), QStringLiteral("Reason 1")},
                            {QStringLiteral("b/lied 9.sng"), QStringLiteral("Reason 2")},
                            {QStringLiteral("A.sng"), QStringLiteral("Reason 3")}},
                           nullptr);
    QTreeWidget* list = box.list();
    QCOMPARE(list->columnCount(), 2);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("File"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Reason"));
    // Letter case ignored, numbers by their value.
    const QStringList expected{QStringLiteral("A.sng"), QStringLiteral("b/lied 9.sng"),
                               QStringLiteral("b/Lied 10.sng")};
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(list->topLevelItem(row)->text(0), expected[row]);
    // The reason must move with its file: "Reason 3" was passed last and now stands in the first
    // row.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Reason 3"));
    QCOMPARE(box.summaryLabel()->text(),
             QStringLiteral("3 song files could not be read and are not shown:"));
}

void SkippedFilesDialogTest::okCloses() {
    SkippedFilesDialog::setNextInspector([](SkippedFilesDialog& box) {
        // The click is handled before mouseClick returns, so the box can be checked right after
        // it, while it still exists.
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    });
    SkippedFilesDialog::showEntries(entries(3), nullptr);
}

QTEST_MAIN(SkippedFilesDialogTest)
#include "skipped_files_dialog_test.moc"
