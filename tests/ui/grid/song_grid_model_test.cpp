/*
 * Runs the grid's model without a view against a small, unsorted song catalogue. Sorting,
 * grouping, filters and search are set on the model, and the tests read back row texts, song
 * counts and the mapping between source rows and grid rows. Results of the model's own setters are
 * compared at once, while a row that has to move after an edit in the source is waited for.
 * Source, grid model and model tester are built afresh before each test and taken down in reverse.
 */
#include "support/song_model_fixture.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using melovia::ui::ColumnFilter;
using melovia::ui::gridColumnByField;
using melovia::ui::SongGridModel;
using namespace melovia::ui::testing;
using melovia::catalogue::SongColumn;

namespace {

SongValues song(const QString& title, const QString& folder, const QString& key,
                const QString& author = {}) {
    return songValues(title, folder, key, author);
}

// The songs stand in no sorted order, so source rows and grid rows differ: "amazing grace" is
// source row 1 but comes first in the grid. Expected counts below rest on this data, such as four
// songs without an author and one folder spelled in two ways.
QList<SongValues> catalogue() {
    return {song("Großer Gott, wir loben dich", "\\Lob", "F", "Ignaz Franz"),
            song("amazing grace", "\\Lob", "G", "John Newton"),
            song("Jésus, toi qui as promis", "\\Französisch", "D"),
            song("Ärger über nichts", "\\Lob", "G"),
            song("Zion hört die Wächter singen", "\\Advent", "Es", "Philipp Nicolai"),
            song("Macht hoch die Tür", "\\Advent", "D"),
            song("Tochter Zion", "\\advent", "Es")};
}

// Reads one level only. In a grouped model the top level holds group rows, so a grouped test has
// to pass the index of the innermost group to get at its songs.
QStringList titles(const SongGridModel& model, const QModelIndex& parent = {}) {
    QStringList result;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        result.append(model.index(row, 0, parent).data(Qt::EditRole).toString());
    }
    return result;
}

// The display role is what carries the caption and the count of a group, as in "Key: D (2)".
QStringList groupTexts(const SongGridModel& model, const QModelIndex& parent = {}) {
    QStringList result;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        result.append(model.index(row, 0, parent).data().toString());
    }
    return result;
}

// Gives a column of the grid model. Cells of m_source are addressed with sourceColumn() instead,
// and the two numberings must not be mixed.
int column(const char* field) {
    return gridColumnByField(QString::fromLatin1(field));
}

} // namespace

class SongGridModelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_source = makeSongModel(catalogue());
        m_model = std::make_unique<SongGridModel>();
        // Attached while the model still has no source, so the step of setting the source is
        // checked too. In QtTest mode an inconsistent index or signal fails the running test.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_model->setSourceModel(m_source.get());
        m_model->setSearchColumns({0, column("Author"), column("Folder")});
    }

    void cleanup() {
        m_tester.reset();
        m_model.reset();
        m_source.reset();
    }

    void sortsTitlesByLocaleIgnoringCase() {
        // No sort keys are set here, so this is the order the model starts with. Comparing by code
        // point would put "amazing grace" and "Ärger über nichts" behind the capitals.
        QCOMPARE(titles(*m_model),
                 QStringList({"amazing grace", "Ärger über nichts", "Großer Gott, wir loben dich",
                              "Jésus, toi qui as promis", "Macht hoch die Tür", "Tochter Zion",
                              "Zion hört die Wächter singen"}));
    }

    void sortsByASecondColumnWithinEqualValues() {
        // The second key counts only among equal folders. "Tochter Zion" lies in "\advent" and
        // still lands between the two "\Advent" songs, which shows that the folders compare as
        // equal.
        m_model->setSortKeys({{column("Folder"), Qt::AscendingOrder}, {0, Qt::DescendingOrder}});
        QCOMPARE(titles(*m_model).mid(0, 3), QStringList({"Zion hört die Wächter singen",
                                                          "Tochter Zion", "Macht hoch die Tür"}));
    }

    void groupsByFolderThenKeyWithCounts() {
        m_model->setGroupColumns({column("Folder"), column("Key")});
        // "\Advent" and "\advent" are one group: grouping ignores case like sorting does.
        QCOMPARE(groupTexts(*m_model),
                 QStringList(
                     {"Folder: \\Advent (3)", "Folder: \\Französisch (1)", "Folder: \\Lob (3)"}));
        const QModelIndex advent = m_model->index(0, 0);
        QCOMPARE(groupTexts(*m_model, advent), QStringList({"Key: D (1)", "Key: Es (2)"}));
        const QModelIndex lob = m_model->index(2, 0);
        QCOMPARE(groupTexts(*m_model, lob), QStringList({"Key: F (1)", "Key: G (2)"}));
        // Group "G" is the second row below "\Lob", after "F". Its songs, source rows 1 and 3,
        // keep the title order inside the group.
        const QModelIndex lobG = m_model->index(1, 0, lob);
        QCOMPARE(titles(*m_model, lobG), QStringList({"amazing grace", "Ärger über nichts"}));
        QCOMPARE(m_model->visibleSongCount(), 7);
        QVERIFY(m_model->isGroupRow(lobG));
        // A group row stands for no single song, hence -1. For a song, sourceRow() and
        // indexOfSourceRow() are each other's inverse, also two levels deep.
        QCOMPARE(m_model->sourceRow(lobG), -1);
        const QModelIndex amazing = m_model->index(0, 0, lobG);
        QCOMPARE(m_model->sourceRow(amazing), 1);
        QCOMPARE(m_model->indexOfSourceRow(1), amazing);
    }

    void columnFilterNarrowsAndItsRemovalRestores() {
        const int key = column("Key");
        // Operands ignore case: "es" finds the two songs in "Es".
        m_model->setColumnFilter(key, ColumnFilter{ColumnFilter::Operator::Equals, "es"});
        QCOMPARE(titles(*m_model), QStringList({"Tochter Zion", "Zion hört die Wächter singen"}));
        // Switching filters off keeps them stored, so switching them on again brings back the same
        // 2 songs. Only std::nullopt drops the filter of a column.
        m_model->setColumnFiltersActive(false);
        QCOMPARE(m_model->visibleSongCount(), 7);
        m_model->setColumnFiltersActive(true);
        QCOMPARE(m_model->visibleSongCount(), 2);
        m_model->setColumnFilter(key, std::nullopt);
        QCOMPARE(m_model->visibleSongCount(), 7);
    }

    void customFilterOperators_data() {
        // The operator travels as an int and is cast back in the test, so the enum itself need not
        // be known to the meta type system.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<int>("count");
        using Op = ColumnFilter::Operator;
        QTest::newRow("equals") << int(Op::Equals) << "JOHN NEWTON" << 1;
        // Songs without an author count as not equal: 7 songs less John Newton gives 6.
        QTest::newRow("not equals") << int(Op::NotEquals) << "john newton" << 6;
        QTest::newRow("contains") << int(Op::Contains) << "NI" << 1;
        QTest::newRow("begins with") << int(Op::BeginsWith) << "ph" << 1;
        // The operand plays no part for the two emptiness checks. Their counts, 4 and 3, must add
        // up to all 7 songs.
        QTest::newRow("is empty") << int(Op::IsEmpty) << "" << 4;
        QTest::newRow("is not empty") << int(Op::IsNotEmpty) << "" << 3;
    }

    void customFilterOperators() {
        QFETCH(int, op);
        QFETCH(QString, operand);
        QFETCH(int, count);
        m_model->setColumnFilter(column("Author"),
                                 ColumnFilter{static_cast<ColumnFilter::Operator>(op), operand});
        QCOMPARE(m_model->visibleSongCount(), count);
    }

    void chordColumnFiltersByYesAndNo() {
        // Only source row 2 gets chords, the other songs count as "No". The filter then works on
        // these texts and not on a truth value, again ignoring case.
        m_source->item(2, sourceColumn(SongColumn::HasChords))->setData(true, Qt::EditRole);
        const int chords = column("HasChords");
        QCOMPARE(m_model->distinctFilterTexts(chords), QStringList({"No", "Yes"}));
        m_model->setColumnFilter(chords, ColumnFilter{ColumnFilter::Operator::Equals, "yes"});
        QCOMPARE(titles(*m_model), QStringList({"Jésus, toi qui as promis"}));
    }

    void distinctValuesIgnoreCaseAndBlanks() {
        // Four spellings occur in the source but three entries come out, since "\Advent" also
        // stands for "\advent".
        QCOMPARE(m_model->distinctFilterTexts(column("Folder")),
                 QStringList({"\\Advent", "\\Französisch", "\\Lob"}));
    }

    void searchFindsEveryWordIgnoringCaseAndAccents_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Folding goes beyond accents: "ß" has to match a typed "ss".
        QTest::newRow("sharp s") << "grosser gott" << QStringList({"Großer Gott, wir loben dich"});
        QTest::newRow("accent") << "jesus" << QStringList({"Jésus, toi qui as promis"});
        QTest::newRow("umlaut typed") << "ÄRGER" << QStringList({"Ärger über nichts"});
        // Each word may match in a different column, here "zion" in the title and "nicolai" in the
        // author.
        QTest::newRow("words in two columns")
            << "zion nicolai" << QStringList({"Zion hört die Wächter singen"});
        QTest::newRow("folder column")
            << "advent zion" << QStringList({"Tochter Zion", "Zion hört die Wächter singen"});
        // Both words occur in the catalogue but in different songs, and one song has to match them
        // all.
        QTest::newRow("no match") << "zion newton" << QStringList();
        // Blanks alone hold no word to look for, so nothing is filtered out.
        QTest::newRow("blank") << "   "
                               << QStringList({"amazing grace", "Ärger über nichts",
                                               "Großer Gott, wir loben dich",
                                               "Jésus, toi qui as promis", "Macht hoch die Tür",
                                               "Tochter Zion", "Zion hört die Wächter singen"});
    }

    void searchFindsEveryWordIgnoringCaseAndAccents() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        m_model->setSearchText(text);
        QCOMPARE(titles(*m_model), expected);
    }

    void searchLooksOnlyAtTheSearchColumns() {
        m_model->setSearchText("newton");
        QCOMPARE(m_model->visibleSongCount(), 1);
        // The search text stays set, and changing the columns evaluates it again: "newton" occurs
        // only as an author.
        m_model->setSearchColumns({0});
        QCOMPARE(m_model->visibleSongCount(), 0);
    }

    void searchCombinesWithColumnFilters() {
        // The filter matters here: "g" alone would also find "Zion hört die Wächter singen".
        m_model->setColumnFilter(column("Folder"),
                                 ColumnFilter{ColumnFilter::Operator::Equals, "\\lob"});
        m_model->setSearchText("g");
        QCOMPARE(titles(*m_model), QStringList({"amazing grace", "Ärger über nichts",
                                                "Großer Gott, wir loben dich"}));
    }

    void followsSourceChangesWhileGrouped() {
        m_model->setGroupColumns({column("Folder")});
        QSignalSpy counts(m_model.get(), &SongGridModel::visibleSongCountChanged);
        appendSong(*m_source, song("Adeste fideles", "\\Weihnachten", "G"));
        QCOMPARE(m_model->visibleSongCount(), 8);
        // One appended song must announce its new count exactly once, although it also opens a
        // fourth group, "\Weihnachten".
        QCOMPARE(counts.count(), 1);
        QCOMPARE(m_model->rowCount(), 4);
        // Takes away "\Französisch" with its only song, so a group has to vanish along with its
        // last row. The former source row 3 is now row 0.
        m_source->removeRows(0, 3);
        QCOMPARE(m_model->visibleSongCount(), 5);
        m_source->item(0, sourceColumn(SongColumn::Title))
            ->setData(QStringLiteral("Changed"), Qt::EditRole);
        QCOMPARE(m_model->index(0, 0, m_model->indexOfSourceRow(0).parent()).isValid(), true);
        // Clearing resets the source as a whole, and no group row may survive it.
        m_source->clear();
        QCOMPARE(m_model->rowCount(), 0);
    }

    // A song whose key changes from D to G leaves the "D" group and the "D" filter, and a
    // changed title takes its new place in the order, once the change is over.
    void rowsChangedInPlaceMoveWhereTheyBelong() {
        // Columns of the source model, as m_source->item() expects them, while column("Key") below
        // is the grid's column.
        const int key = 5;
        const int title = 3;
        m_model->setGroupColumns({column("Key")});
        QCOMPARE(groupTexts(*m_model),
                 QStringList({"Key: D (2)", "Key: Es (2)", "Key: F (1)", "Key: G (2)"}));
        m_source->item(2, key)->setData(QStringLiteral("G"), Qt::EditRole);
        // Painted at once in its old place.
        QCOMPARE(m_model->indexOfSourceRow(2, column("Key")).data().toString(), "G");
        // The move needs the event loop, so a plain QCOMPARE straight after the edit would still
        // see the old groups. QTRY_COMPARE runs the loop until the lists agree or time runs out.
        QTRY_COMPARE(groupTexts(*m_model),
                     QStringList({"Key: D (1)", "Key: Es (2)", "Key: F (1)", "Key: G (3)"}));
        QCOMPARE(titles(*m_model, m_model->index(3, 0)),
                 QStringList({"amazing grace", "Ärger über nichts", "Jésus, toi qui as promis"}));

        // Setters act at once, which is why the next comparison need not wait. Source row 2 is
        // still in "G" and therefore missing under the filter for "D".
        m_model->setGroupColumns({});
        m_model->setColumnFilter(column("Key"), ColumnFilter{ColumnFilter::Operator::Equals, "D"});
        QCOMPARE(titles(*m_model), QStringList({"Macht hoch die Tür"}));
        m_source->item(2, key)->setData(QStringLiteral("D"), Qt::EditRole);
        QTRY_COMPARE(titles(*m_model),
                     QStringList({"Jésus, toi qui as promis", "Macht hoch die Tür"}));
        m_source->item(2, title)->setData(QStringLiteral("Nun danket"), Qt::EditRole);
        QTRY_COMPARE(titles(*m_model), QStringList({"Macht hoch die Tür", "Nun danket"}));

        m_model->clearColumnFilters();
        m_model->setSearchText(QStringLiteral("danket"));
        QCOMPARE(titles(*m_model), QStringList({"Nun danket"}));
        // The new title no longer holds "danket", so an edit must also be able to drop a row from
        // the search result.
        m_source->item(2, title)->setData(QStringLiteral("Jésus"), Qt::EditRole);
        QTRY_COMPARE(titles(*m_model), QStringList());
    }

private:
    // Declared so that the source outlives the model, and the model its tester, even if cleanup()
    // did not run.
    std::unique_ptr<QStandardItemModel> m_source;
    std::unique_ptr<SongGridModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

QTEST_MAIN(SongGridModelTest)
#include "song_grid_model_test.moc"
