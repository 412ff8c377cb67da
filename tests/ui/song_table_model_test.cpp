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

SongRecord song(const std::u16string& title, const std::u16string& file) {
    SongRecord record;
    record.setText(SongColumn::Title, title);
    record.setText(SongColumn::AbsoluteFileName, file);
    return record;
}

} // namespace

class SongTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void headerNamesTheFields();
    void rolesGiveRawValueAndText();
    void followsInsertsEditsAndRemovals();
    void aLoadArrivesAsOneReset();
    void findsRowsByFileName();
};

void SongTableModelTest::headerNamesTheFields() {
    SongTable table(SongTableKind::Catalogue);
    SongTableModel model(table);
    QCOMPARE(model.columnCount(), 30);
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
    table.append(song(u"B", u"/b.sng"));
    table.append(song(u"A", u"/a.sng"));
    table.append(song(u"C", u"/c.sng"));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.absoluteFileName(0), QStringLiteral("/a.sng"));

    // A title change moves the row to its sorted place.
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(u"D"));
    table.post();
    QCOMPARE(model.absoluteFileName(2), QStringLiteral("/a.sng"));
    QCOMPARE(model.index(2, static_cast<int>(SongColumn::Title)).data().toString(),
             QStringLiteral("D"));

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

    table.beginUpdate();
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
    QCOMPARE(model.absoluteFileName(5), QString());
}

QTEST_MAIN(SongTableModelTest)
#include "song_table_model_test.moc"
