/*
 * Checks the model that shows a song table to Qt views, working from both ends: some tests change
 * the table and read the model's rows and signals, others edit through the model and read the
 * table back. Each test builds its own table and then the model on top of it, so nothing carries
 * over and the table outlives the model that follows it. An edit through the model takes two
 * steps, setData for a pending value and post to store it. Several tests attach
 * QAbstractItemModelTester, which reports inconsistent indexes or signals as test failures.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "core/catalogue/song_table.h"
#include "ui/song_table_model.h"

using melovia::catalogue::SongColumn;
using melovia::catalogue::SongRecord;
using melovia::catalogue::SongTable;
using melovia::catalogue::SongTableKind;
using melovia::ui::SongTableModel;

namespace {

// Fills only the title and the file name. The other fields stay unset, and the null language count
// in rolesGiveRawValueAndText relies on that.
SongRecord song(const std::u16string& title, const std::u16string& file) {
    SongRecord record;
    record.setText(SongColumn::Title, title);
    record.setText(SongColumn::AbsoluteFileName, file);
    return record;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Renaming such a test means renaming its _data slot too.
class SongTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void headerNamesTheFields();
    void rolesGiveRawValueAndText();
    void followsInsertsEditsAndRemovals();
    void aLoadArrivesAsOneReset();
    void findsRowsByFileName();
    void setDataEditsTheRowUntilItIsPosted_data();
    void setDataEditsTheRowUntilItIsPosted();
    void readOnlyColumnsRefuseEdits();
    void oneRowInEditingAtATime();
};

void SongTableModelTest::setDataEditsTheRowUntilItIsPosted_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("copyrightCheck");
    QTest::newRow("title clears the copyright check")
        << static_cast<int>(SongColumn::Title) << QVariant(QStringLiteral("Neu")) << 0;
    QTest::newRow("rights clear it")
        << static_cast<int>(SongColumn::Rights) << QVariant(QStringLiteral("frei")) << 0;
    QTest::newRow("key leaves it")
        << static_cast<int>(SongColumn::Key) << QVariant(QStringLiteral("G")) << 1;
    QTest::newRow("language count leaves it")
        << static_cast<int>(SongColumn::LangCount) << QVariant(2) << 1;
    // The record already has the title "Amen": setData accepts the value, but must neither open
    // the row for editing nor clear the check.
    QTest::newRow("the same title changes nothing")
        << static_cast<int>(SongColumn::Title) << QVariant(QStringLiteral("Amen")) << 1;
}

void SongTableModelTest::setDataEditsTheRowUntilItIsPosted() {
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(int, copyrightCheck);
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SongRecord record = song(u"Amen", u"/songs/amen.sng");
    record.setQualityCheck(SongColumn::SongQACopyright, 1);
    table.append(record);
    // Created after the append, so it counts only what setData causes.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.setData(model.index(0, column), value));
    const bool changed = copyrightCheck == 0 || column != static_cast<int>(SongColumn::Title);
    QCOMPARE(model.isEditing(), changed);
    QCOMPARE(changes.count(), changed ? 1 : 0);
    // The grid shows the pending values; the table still holds the stored ones.
    QCOMPARE(model.index(0, column).data(Qt::EditRole), value);
    QCOMPARE(model.index(0, static_cast<int>(SongColumn::SongQACopyright)).data(Qt::EditRole),
             QVariant(copyrightCheck));
    QCOMPARE(table.row(0).qualityCheck(SongColumn::SongQACopyright), 1);
    // Also runs when the edit changed nothing and no row is open; the stored values must then stay
    // as they were.
    model.post();
    QVERIFY(!model.isEditing());
    QCOMPARE(table.row(0).qualityCheck(SongColumn::SongQACopyright), copyrightCheck);
    QCOMPARE(model.index(0, column).data(Qt::EditRole), value);
}

void SongTableModelTest::readOnlyColumnsRefuseEdits() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    table.append(song(u"Amen", u"/songs/amen.sng"));
    for (const SongColumn column : {SongColumn::AbsoluteFileName, SongColumn::Folder,
                                    SongColumn::HasChords, SongColumn::AblaufplanIndex}) {
        // The flags tell a view whether to open an editor, but code can call setData without
        // asking them, so both have to refuse.
        QVERIFY(!(model.index(0, static_cast<int>(column)).flags() & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, static_cast<int>(column)), QStringLiteral("x")));
    }
    // LangCount itself can be edited, as the data row with the value 2 shows. Here it is the text
    // that is refused, because it is not a number.
    QVERIFY(!model.setData(model.index(0, static_cast<int>(SongColumn::LangCount)),
                           QStringLiteral("drei")));
    // A refused edit must not leave its row open, since an open row blocks edits to the others.
    QVERIFY(!model.isEditing());
    QVERIFY(model.index(0, static_cast<int>(SongColumn::FileName)).flags() & Qt::ItemIsEditable);
}

void SongTableModelTest::oneRowInEditingAtATime() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    table.append(song(u"A", u"/songs/a.sng"));
    table.append(song(u"B", u"/songs/b.sng"));
    const int key = static_cast<int>(SongColumn::Key);
    QVERIFY(model.setData(model.index(0, key), QStringLiteral("D")));
    // The other row waits until the first one is posted.
    QVERIFY(!model.setData(model.index(1, key), QStringLiteral("E")));
    QVERIFY(!model.markRowModified(1));
    // Row 0 is already the row in editing, so marking it again succeeds.
    QVERIFY(model.markRowModified(0));
    model.post();
    // Posting row 0 frees the model: the call that was refused for row 1 now succeeds and opens
    // that row without setting a value.
    QVERIFY(model.markRowModified(1));
    QVERIFY(table.isModified());
    QCOMPARE(model.editingRow(), 1);
}

void SongTableModelTest::headerNamesTheFields() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QCOMPARE(model.columnCount(), 30);
    // The other tests cast SongColumn straight to a column number, so the header has to keep the
    // order of that enum.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("AbsoluteFileName"));
    QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Musik"));
    QCOMPARE(model.headerData(29, Qt::Horizontal).toString(), QStringLiteral("AblaufplanIndex"));
}

void SongTableModelTest::rolesGiveRawValueAndText() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SongRecord record = song(u"Größer", u"/songs/a.sng");
    record.setHasChords(true);
    record.setQualityCheck(SongColumn::SongQAText, 2);
    record.setScheduleIndex(7);
    table.append(record);

    const auto at = [&](SongColumn column) { return model.index(0, static_cast<int>(column)); };
    QCOMPARE(at(SongColumn::Title).data(Qt::DisplayRole).toString(), QStringLiteral("Größer"));
    QCOMPARE(at(SongColumn::Title).data(Qt::EditRole).toString(), QStringLiteral("Größer"));
    // EditRole hands out the bool and the number themselves, while DisplayRole is compared as
    // text.
    QCOMPARE(at(SongColumn::HasChords).data(Qt::EditRole), QVariant(true));
    QCOMPARE(at(SongColumn::SongQAText).data(Qt::EditRole), QVariant(2));
    QCOMPARE(at(SongColumn::AblaufplanIndex).data(Qt::DisplayRole).toString(), QStringLiteral("7"));
    // A missing "#LangCount" is null, not 0.
    QVERIFY(!at(SongColumn::LangCount).data(Qt::EditRole).isValid());
    QCOMPARE(at(SongColumn::LangCount).data(Qt::DisplayRole).toString(), QString());
}

void SongTableModelTest::followsInsertsEditsAndRemovals() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Appended as B, A, C but kept in title order A, B, C, so row 0 is /a.sng.
    table.append(song(u"B", u"/b.sng"));
    table.append(song(u"A", u"/a.sng"));
    table.append(song(u"C", u"/c.sng"));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.absoluteFileName(0), QStringLiteral("/a.sng"));

    // A title change moves the row to its sorted place.
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(u"D"));
    table.post();
    // The titles went from A, B, C to B, C, D, which takes /a.sng from row 0 to row 2. The edit
    // was made on the table, so the model had to learn of the move from there.
    QCOMPARE(model.absoluteFileName(2), QStringLiteral("/a.sng"));
    QCOMPARE(model.index(2, static_cast<int>(SongColumn::Title)).data().toString(),
             QStringLiteral("D"));

    // Row 0 is B by now; once it is gone, C moves up from row 1.
    table.remove(0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.absoluteFileName(0), QStringLiteral("/c.sng"));
}

void SongTableModelTest::aLoadArrivesAsOneReset() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);

    // Rows appended before endUpdate are announced together, so a view rebuilds once instead of
    // handling 1000 insertions.
    table.beginUpdate();
    // Titles repeat after 26 songs and file names after 10, so the final count of 1000 also shows
    // that duplicates are kept.
    for (int i = 0; i < 1000; ++i)
        table.append(song(u"Song " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)),
                          u"/s" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10))));
    // Views that paint while the load runs see no rows yet.
    QCOMPARE(model.rowCount(), 0);
    table.endUpdate();

    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(model.rowCount(), 1000);
}

void SongTableModelTest::findsRowsByFileName() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    table.append(song(u"A", u"/x/A.sng"));
    QCOMPARE(model.rowOf(QStringLiteral("/x/A.sng")), 0);
    // The key is compared exactly.
    QCOMPARE(model.rowOf(QStringLiteral("/x/a.sng")), -1);
    // The table has one row, so 5 is out of range and gives an empty string.
    QCOMPARE(model.absoluteFileName(5), QString());
}

QTEST_MAIN(SongTableModelTest)
#include "song_table_model_test.moc"
