/*
 * Drives the whole grid widget in German with simulated clicks, keys and drops, and checks what a
 * user would see: captions, row texts, counts, hidden columns and the current song. Each test
 * starts with a freshly built, visible window whose first row has the focus. Input goes in through
 * the header, filter popup, search field, group box and column menu, and results are read back
 * from the tree's model or the grid's own getters. The helpers at the end turn column numbers into
 * click positions, which hold only until the view scrolls or its columns move.
 */
#include "support/german_texts.h"
#include "support/song_model_fixture.h"
#include "ui/grid/column_filter_popup.h"
#include "ui/grid/filter_bar.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_header_view.h"
#include "ui/grid/group_by_box.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace melovia::ui;
using namespace melovia::ui::testing;
using melovia::catalogue::SongColumn;

namespace {

// Each song also carries a copyright, for the columns that share the caption "Copyright".
SongValues song(const QString& title, const QString& folder, const QString& key,
                const QString& author = {}) {
    SongValues values = songValues(title, folder, key, author);
    // The author's name thus stands in two columns, so a search for it still matches after only
    // one of them is hidden. Songs without an author get a bare "© ".
    values.insert("Copyright", "© " + author);
    return values;
}

// In title order source row 1, "Amazing Grace", comes first. The tests rely on this when they
// expect it as the current song or edit it through m_source.
QList<SongValues> catalogue() {
    return {song("Großer Gott, wir loben dich", "\\Lob", "F", "Ignaz Franz"),
            song("Amazing Grace", "\\Lob", "G", "John Newton"),
            song("Jésus, toi qui as promis", "\\Französisch", "D"),
            song("Lobe den Herren", "\\Lob", "G", "Joachim Neander"),
            song("Wie soll ich dich empfangen", "\\Advent", "D", "Paul Gerhardt"),
            song("Macht hoch die Tür", "\\Advent", "D", "Georg Weissel"),
            song("Tochter Zion", "\\Advent", "Es")};
}

// Gives the logical column, which stays the same when the user moves columns. Its place on screen
// is the visual index, which header->logicalIndex() maps back.
int column(const char* field) {
    return gridColumnByField(QString::fromLatin1(field));
}

QStringList rowTexts(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        texts.append(model.index(row, 0, parent).data().toString());
    }
    return texts;
}

} // namespace

class SongGridViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Installed before the grid is built, so that texts fetched during its construction are
        // already German.
        m_german = std::make_unique<GermanGridTexts>();
        QCoreApplication::installTranslator(m_german.get());
        m_source = makeSongModel(catalogue());
        m_grid = std::make_unique<SongGridView>();
        m_grid->setGerman(true);
        m_grid->setSourceModel(m_source.get());
        // Takes captions, here the German ones, whereas setColumnHidden() and setColumnOrder()
        // take field names.
        m_grid->applyHiddenColumns({"Titel #2", "Titel #3", "Titel #4"});
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_grid->resize(1000, 500);
        m_grid->show();
        // Clicks are aimed with positions from the laid out view, so the window has to be on
        // screen before a test begins.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        m_grid->focusFirstRow();
    }

    void cleanup() {
        // The grid goes before the source model it shows, and the translator stays until no widget
        // is left that could ask it for a text.
        m_tester.reset();
        m_grid.reset();
        m_source.reset();
        QCoreApplication::removeTranslator(m_german.get());
        m_german.reset();
    }

    void showsGermanCaptionsSortedByTitle() {
        QTreeView* tree = treeView();
        QCOMPARE(tree->model()->headerData(column("TitleLang2"), Qt::Horizontal).toString(),
                 QString("Titel #2"));
        QCOMPARE(tree->model()->headerData(column("Author"), Qt::Horizontal).toString(),
                 QString("Text (Author)"));
        QCOMPARE(m_grid->findChild<GroupByBox*>()->hint(),
                 QString("Hier eine Überschrift hinziehen, um nach dieser zu gruppieren"));
        QVERIFY(tree->header()->isSectionHidden(column("TitleLang2")));
        // Hidden without being named in init(), so this column starts hidden on its own.
        QVERIFY(tree->header()->isSectionHidden(column("SongQAPublisher")));
        QVERIFY(!tree->header()->isSectionHidden(column("AblaufplanIndex")));
        QCOMPARE(tree->header()->sectionSize(column("FileName")), 390);
        QCOMPARE(rowTexts(*tree->model()).first(), QString("Amazing Grace"));
        // The current song is given as a source row: grid row 0 is source row 1.
        QCOMPARE(m_grid->currentSourceRow(), 1);
    }

    void groupsByFolderThenKeyDraggedIntoTheBox() {
        dropOnGroupBox(column("Folder"), GridHeaderView::columnMimeType, QPoint(5, 10));
        // Dropped far to the right of the first drop, so "Key" lines up behind "Folder" and
        // becomes the inner level.
        dropOnGroupBox(column("Key"), GridHeaderView::columnMimeType, QPoint(900, 10));
        QCOMPARE(m_grid->groupedColumns(), QStringList({"Folder", "Key"}));
        // The model object stays the same when the grouping changes, so this reference can be used
        // to the end of the test. The indexes taken from it cannot, and are not used after the
        // second drop.
        const QAbstractItemModel& model = *treeView()->model();
        QCOMPARE(rowTexts(model), QStringList({"Ordner: \\Advent (3)", "Ordner: \\Französisch (1)",
                                               "Ordner: \\Lob (3)"}));
        const QModelIndex advent = model.index(0, 0);
        QCOMPARE(rowTexts(model, advent), QStringList({"Tonart: D (2)", "Tonart: Es (1)"}));
        const QModelIndex lob = model.index(2, 0);
        QCOMPARE(rowTexts(model, lob), QStringList({"Tonart: F (1)", "Tonart: G (2)"}));
        // Both levels open without a click, so the songs are in view right after grouping.
        QVERIFY(treeView()->isExpanded(advent));
        QVERIFY(treeView()->isExpanded(model.index(0, 0, lob)));
        // A grouped column leaves the header row while it groups.
        QVERIFY(treeView()->header()->isSectionHidden(column("Folder")));
        QCOMPARE(m_grid->visibleSongCount(), 7);

        // Dragging "Ordner" back onto the header ungroups it and puts it where it was dropped.
        auto* header = qobject_cast<GridHeaderView*>(treeView()->header());
        // Read only after grouping, because the sections shift when "Folder" and "Key" leave the
        // header.
        const int titleLeft = header->sectionViewportPosition(0);
        // The other mime type marks a column that comes from the group box. Two pixels past the
        // left edge of the first section means in front of it, hence visual position 0 afterwards.
        dropOn(header->viewport(), column("Folder"), GridHeaderView::groupMimeType,
               QPoint(titleLeft + 2, 5));
        QCOMPARE(m_grid->groupedColumns(), QStringList({"Key"}));
        QVERIFY(!header->isSectionHidden(column("Folder")));
        QCOMPARE(header->logicalIndex(0), column("Folder"));
        // With the folder level gone, the three songs in D from two folders share one group.
        QCOMPARE(rowTexts(model), QStringList({"Tonart: D (3)", "Tonart: Es (1)", "Tonart: F (1)",
                                               "Tonart: G (2)"}));
    }

    void columnFilterFromTheHeaderAndItsRemoval() {
        // The popup is looked up after it was opened once, and the same object serves the later
        // openings in this test.
        openFilterPopup(column("Key"));
        ColumnFilterPopup* popup = m_grid->findChild<ColumnFilterPopup*>();
        QVERIFY(popup->isVisible());
        // Two fixed entries come first, then the distinct values in sorted order.
        QCOMPARE(rowTexts(*popup->list()->model()),
                 QStringList({"(Alle)", "(Benutzerdefiniert...)", "D", "Es", "F", "G"}));
        clickEntry(popup, "D");
        QCOMPARE(m_grid->visibleSongCount(), 3);
        // The total ignores filters, only the visible count follows them.
        QCOMPARE(m_grid->totalSongCount(), 7);
        auto* bar = m_grid->findChild<FilterBar*>();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->description(), QString("Tonart = \"D\""));

        // The bar switches the filter off and on, and its close button removes it.
        bar->activeBox()->click();
        // Unticking keeps the filter, as the way back to 3 songs shows, while the clear button
        // also makes the bar disappear.
        QCOMPARE(m_grid->visibleSongCount(), 7);
        bar->activeBox()->click();
        QCOMPARE(m_grid->visibleSongCount(), 3);
        bar->clearButton()->click();
        QCOMPARE(m_grid->visibleSongCount(), 7);
        QVERIFY(!bar->isVisible());

        // "(All)" removes a filter too.
        openFilterPopup(column("Key"));
        clickEntry(popup, "G");
        QCOMPARE(m_grid->visibleSongCount(), 2);
        openFilterPopup(column("Key"));
        clickEntry(popup, "(Alle)");
        QCOMPARE(m_grid->visibleSongCount(), 7);
    }

    void customFilterDialog() {
        // Queued before the click, because clickEntry() returns only after the dialog has closed.
        // The timer fires inside the dialog's own event loop, fills in the fields and accepts.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* op = dialog->findChild<QComboBox*>("filterOperator");
            // Looks the operator up by the value stored with the entry, so the order of the
            // entries in the box does not matter.
            op->setCurrentIndex(op->findData(int(ColumnFilter::Operator::BeginsWith)));
            dialog->findChild<QLineEdit*>("filterOperand")->setText("jo");
            dialog->accept();
        });
        openFilterPopup(column("Author"));
        clickEntry(m_grid->findChild<ColumnFilterPopup*>(), "(Benutzerdefiniert...)");
        // "jo" begins "John Newton" and "Joachim Neander".
        QCOMPARE(m_grid->visibleSongCount(), 2);
        QCOMPARE(m_grid->findChild<FilterBar*>()->description(),
                 QString("Text (Author) beginnt mit \"jo\""));
    }

    void chordFilterListsYesAndNo() {
        m_source->item(2, sourceColumn(SongColumn::HasChords))->setData(true, Qt::EditRole);
        openFilterPopup(column("HasChords"));
        auto* popup = m_grid->findChild<ColumnFilterPopup*>();
        // Skips the two fixed entries. The values are sorted by their translated text, so "Ja"
        // comes first here where English has "No" before "Yes".
        QCOMPARE(rowTexts(*popup->list()->model()).mid(2), QStringList({"Ja", "Nein"}));
        clickEntry(popup, "Ja");
        QCOMPARE(m_grid->visibleSongCount(), 1);
        // The filter hides the song that was current, and the one that remains takes its place.
        QCOMPARE(m_grid->currentSourceRow(), 2);
    }

    void sharedCopyrightCaptionTogglesBothColumns() {
        QMenu* menu = m_grid->columnMenu();
        // Menu actions carry the field name as object name. The caption would not do, since two
        // columns share it.
        QAction* copyright = menu->findChild<QAction*>("Copyright");
        QAction* check = menu->findChild<QAction*>("SongQACopyright");
        QVERIFY(copyright && check);
        QSignalSpy changes(m_grid.get(), &SongGridView::hiddenColumnsChanged);
        copyright->trigger();
        QVERIFY(treeView()->header()->isSectionHidden(column("Copyright")));
        QVERIFY(treeView()->header()->isSectionHidden(column("SongQACopyright")));
        // Hidden columns are reported by caption, once for each column, so the shared caption
        // appears twice.
        QCOMPARE(m_grid->hiddenColumns(),
                 QStringList({"Titel #2", "Titel #3", "Titel #4", "Copyright", "Copyright"}));
        // Two columns change but listeners hear of it once. The tick of the other action has to
        // follow, as its next trigger must show both columns again.
        QCOMPARE(changes.count(), 1);
        QVERIFY(!check->isChecked());
        check->trigger();
        QVERIFY(!treeView()->header()->isSectionHidden(column("Copyright")));
        QVERIFY(!treeView()->header()->isSectionHidden(column("SongQACopyright")));
        QCOMPARE(m_grid->hiddenColumns(), QStringList({"Titel #2", "Titel #3", "Titel #4"}));
    }

    void columnMenuListsColumnsInDesignedOrder() {
        m_grid->setColumnOrder({"Folder", "NoSuchField", "Key"});
        // The unknown field is skipped, and columns not named in the call follow behind the named
        // ones.
        QCOMPARE(m_grid->columnOrder().mid(0, 3), QStringList({"Folder", "Key", "Title"}));
        QStringList names;
        for (QAction* action : m_grid->columnMenu()->actions()) {
            names.append(action->isSeparator() ? QString("-") : action->text());
        }
        // One column gets no entry, while the separator and the print action add two. The menu
        // still begins with "Titel" although "Folder" now leads in the grid, so it does not follow
        // the user's order.
        QCOMPARE(names.size(), gridColumnCount - 1 + 2);
        QCOMPARE(names.first(), QString("Titel"));
        QVERIFY(!names.contains("Publisher"));
        QCOMPARE(names.mid(names.size() - 2), QStringList({"-", "Ausgewählte Spalten drucken"}));
        QSignalSpy print(m_grid.get(), &SongGridView::printVisibleColumnsChanged);
        m_grid->columnMenu()->actions().last()->trigger();
        QVERIFY(m_grid->printVisibleColumns());
        QCOMPARE(print.count(), 1);
    }

    void searchNarrowsIgnoringCaseAndAccentsAndEscapeClears() {
        QLineEdit* search = m_grid->searchField();
        QSignalSpy counts(m_grid.get(), &SongGridView::visibleSongCountChanged);
        search->setFocus();
        // Keys arrive one at a time and the count may change several times on the way, so only the
        // last signal is compared.
        QTest::keyClicks(search, "grosser gott");
        QCOMPARE(m_grid->visibleSongCount(), 1);
        QCOMPARE(m_grid->currentSourceRow(), 0);
        QCOMPARE(m_grid->totalSongCount(), 7);
        QVERIFY(counts.count() > 0);
        QCOMPARE(counts.last().first().toInt(), 1);
        search->clear();
        QTest::keyClicks(search, "jesus");
        QCOMPARE(m_grid->visibleSongCount(), 1);
        QCOMPARE(m_grid->currentSourceRow(), 2);

        // Sent as an event object instead of with QTest::keyClick(), so that its accepted flag can
        // be read afterwards.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(search, &first);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(m_grid->visibleSongCount(), 7);
        // With the field empty the key is left for the window, which closes.
        QKeyEvent second(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(search, &second);
        // Qt hands a key press that a widget does not accept on to its parent. Not accepted at the
        // end means nothing in the grid used it.
        QVERIFY(!second.isAccepted());
    }

    void searchCombinesWithColumnFilterAndSkipsHiddenColumns() {
        openFilterPopup(column("Folder"));
        clickEntry(m_grid->findChild<ColumnFilterPopup*>(), "\\Lob");
        QTest::keyClicks(m_grid->searchField(), "jo");
        QCOMPARE(m_grid->visibleSongCount(), 2); // John Newton, Joachim Neander
        // Both columns have to go: with "Author" hidden, "© John Newton" would still match "jo".
        // The search is evaluated again when a column is hidden, without new typing.
        m_grid->setColumnHidden("Author", true);
        m_grid->setColumnHidden("Copyright", true);
        QCOMPARE(m_grid->visibleSongCount(), 0);
    }

    void headerClicksSortAndShiftAddsAColumn() {
        // Picks a song away from the top, to see that sorting keeps it current and in view.
        m_grid->setCurrentSourceRow(6); // Tochter Zion
        auto* header = treeView()->header();
        const int key = column("Key");
        // A plain click replaces the title sort with the clicked column, so one key is left.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(key));
        QCOMPARE(m_grid->gridModel()->sortKeys().size(), 1);
        QCOMPARE(m_grid->gridModel()->sortKeys().first().column, key);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, sectionCentre(0));
        // The first Shift click adds the title in ascending order, the second turns it to
        // descending without adding a third key. Among the songs in D, "Wie soll" therefore comes
        // first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, sectionCentre(0));
        const auto keys = m_grid->gridModel()->sortKeys();
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys[1].order, Qt::DescendingOrder);
        QCOMPARE(rowTexts(*treeView()->model()).mid(0, 3),
                 QStringList({"Wie soll ich dich empfangen", "Macht hoch die Tür",
                              "Jésus, toi qui as promis"}));
        QCOMPARE(m_grid->currentSourceRow(), 6);
        const QRect focused = treeView()->visualRect(treeView()->currentIndex());
        QVERIFY(treeView()->viewport()->rect().intersects(focused));
    }

    void draggingAHeaderMovesTheColumn() {
        auto* header = treeView()->header();
        const int key = column("Key");
        const QPoint from = sectionCentre(key);
        const QPoint to(header->sectionViewportPosition(0) + 3, from.y());
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        // A first move of 20 pixels gets the drag going before the pointer jumps to the target, 3
        // pixels into the first section.
        QTest::mouseMove(header->viewport(), from - QPoint(20, 0));
        QTest::mouseMove(header->viewport(), to);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(header->logicalIndex(0), key);
        QCOMPARE(m_grid->columnOrder().first(), QString("Key"));
        // A drag is no click: the sort stays.
        QCOMPARE(m_grid->gridModel()->sortKeys().first().column, 0);
    }

    void qualityChecksToggleInEditModeOnly() {
        const QModelIndex cell = treeView()->model()->index(0, column("SongQAText"));
        // The column may lie outside the visible part. visualRect() gives viewport positions, so
        // it has to be read after scrolling.
        treeView()->scrollTo(cell);
        const QPoint centre = treeView()->visualRect(cell).center();
        QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, centre);
        // Outside edit mode a click must leave the value alone.
        QCOMPARE(cell.data(Qt::EditRole).toInt(), 0);
        m_grid->setEditMode(true);
        QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(cell.data(Qt::EditRole).toInt(), 1);
        QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(cell.data(Qt::EditRole).toInt(), 0);
        // Grid row 0 is source row 1. A click turns 0 into 1 and 1 into 0, and from 2 it also
        // leads to 1.
        m_source->item(1, sourceColumn(SongColumn::SongQAText))->setData(2, Qt::EditRole);
        QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(cell.data(Qt::EditRole).toInt(), 1);
        const QAbstractItemModel& model = *treeView()->model();
        // These columns stay read-only even now that edit mode is on.
        for (const char* field : {"Folder", "HasChords", "AddCopyrightInfo"}) {
            QVERIFY(!(model.index(0, column(field)).flags() & Qt::ItemIsEditable));
        }
        QVERIFY(model.index(0, column("Title")).flags() & Qt::ItemIsEditable);
    }

    void enterPicksTheSongButADoubleClickDoesNot() {
        QSignalSpy activated(m_grid.get(), &SongGridView::songActivated);
        const QModelIndex cell = treeView()->model()->index(2, column("Title"));
        const QPoint centre = treeView()->visualRect(cell).center();
        QTest::mouseDClick(treeView()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(activated.count(), 0);
        treeView()->setFocus();
        QTest::keyClick(treeView(), Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        // The signal carries the source row, not the row in the sorted grid.
        QCOMPARE(activated.first().first().toInt(), m_grid->currentSourceRow());
    }

    // With MELOVIA_GRID_SCREENSHOT set to a file name: a picture of a grouped, filtered grid
    // with check glyphs, for a person to look at (run it on a real display or under Xvfb).
    void screenshotOfGroupedFilteredGrid() {
        const QString file = qEnvironmentVariable("MELOVIA_GRID_SCREENSHOT");
        if (file.isEmpty()) {
            QSKIP("MELOVIA_GRID_SCREENSHOT not set");
        }
        for (int row = 0; row < m_source->rowCount(); ++row) {
            // Source columns 21 to 25 hold the checks. The sum modulo 3 spreads the values 0, 1
            // and 2 over the picture: row 0 gets 0, 1, 2, 0, 1.
            for (int check = 21; check <= 25; ++check) {
                m_source->item(row, check)->setData((row + check) % 3, Qt::EditRole);
            }
            m_source->item(row, sourceColumn(SongColumn::HasChords))
                ->setData(row % 2 == 0, Qt::EditRole);
        }
        m_grid->setColumnOrder({"Title", "SongQAText", "SongQACopyright", "SongQALayout",
                                "SongQASongID", "HasChords", "Key", "Author"});
        dropOnGroupBox(column("Folder"), GridHeaderView::columnMimeType, QPoint(5, 10));
        dropOnGroupBox(column("Key"), GridHeaderView::columnMimeType, QPoint(900, 10));
        // Set directly on the model instead of through the popup. It leaves out the two songs
        // without an author.
        m_grid->gridModel()->setColumnFilter(column("Author"),
                                             ColumnFilter{ColumnFilter::Operator::IsNotEmpty, {}});
        m_grid->resize(1100, 420);
        // Lets pending layout and paint events run before the picture is taken.
        QTest::qWait(50);
        QVERIFY(m_grid->grab().save(file));
    }

private:
    // Null if the grid's view were not a QTreeView, and the helpers use the result without
    // checking.
    QTreeView* treeView() const { return qobject_cast<QTreeView*>(m_grid->view()); }

    // Despite the name x is a third into the section: one that starts at 100 and is 90 wide gives
    // 130. Clicks meant for sorting must not hit filterButtonRect(), which opens the popup. The
    // section has to be in view already.
    QPoint sectionCentre(int logical) const {
        auto* header = treeView()->header();
        return {header->sectionViewportPosition(logical) + header->sectionSize(logical) / 3,
                header->height() / 2};
    }

    // Scrolls first, because the button's rectangle is in viewport coordinates. This needs at
    // least one visible row: without one the index is invalid and nothing scrolls.
    void openFilterPopup(int logical) {
        auto* header = qobject_cast<GridHeaderView*>(treeView()->header());
        treeView()->scrollTo(treeView()->model()->index(0, logical));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          header->filterButtonRect(logical).center());
    }

    // Finds the entry by its full text, so "D" cannot hit a longer entry. If none is found,
    // QVERIFY leaves only this helper: the test counts as failed, but its caller runs on.
    void clickEntry(ColumnFilterPopup* popup, const QString& text) {
        QListView* list = popup->list();
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(found.first()).center());
    }

    void dropOnGroupBox(int logical, const char* mimeType, const QPoint& pos) {
        dropOn(m_grid->findChild<GroupByBox*>(), logical, mimeType, pos);
    }

    // Plays a drag as enter, move and drop events, without a real drag and its nested event loop.
    // The data is the logical column as decimal text, so column 5 travels as "5". The mime data
    // may live on the stack because sendEvent() returns only after the event was handled.
    static void dropOn(QWidget* target, int logical, const char* mimeType, const QPoint& pos) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(mimeType), QByteArray::number(logical));
        QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A target that refuses the enter event would never see a drop from a real drag, so the
        // helper stops here.
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
    }

    // Destroyed from the bottom up, which matches the order in cleanup().
    std::unique_ptr<GermanGridTexts> m_german;
    std::unique_ptr<QStandardItemModel> m_source;
    std::unique_ptr<SongGridView> m_grid;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

QTEST_MAIN(SongGridViewTest)
#include "song_grid_view_test.moc"
