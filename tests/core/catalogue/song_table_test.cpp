/*
 * Exercises the sorted song table: adding, editing and removing rows, the hook that runs before a
 * record is stored, and the notices sent to observers. Rows sort themselves, so the tests identify
 * them by file name through the files helper and not by the order of adding. An edit works on a
 * separate buffer from edit until post or cancel, and a throwing hook leaves both that buffer and
 * the stored row as they were. Recorder turns notices into strings so that their order can be
 * compared as well.
 */
#include "core/catalogue/song_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace melovia::catalogue;

namespace {

// The index matters only to tests of a schedule table; a catalogue sorts by title.
SongRecord song(std::u16string title, std::u16string file, std::int32_t index = 0) {
    SongRecord record;
    record.setText(SongColumn::Title, title);
    record.setText(SongColumn::AbsoluteFileName, file);
    record.setScheduleIndex(index);
    return record;
}

// Lists the file names in row order, which makes the sort order comparable in one step.
std::vector<std::u16string> files(const SongTable& table) {
    std::vector<std::u16string> out;
    for (int row = 0; row < table.rowCount(); ++row) {
        out.emplace_back(table.row(row).text(SongColumn::AbsoluteFileName));
    }
    return out;
}

// Writes each notice as its name and two numbers. A changed row is given twice, so "changed 2 2"
// means row 2 alone. In these tests the recorder is declared after the table and so dies first,
// which is why it is removed before the test ends.
struct Recorder : SongTableObserver {
    std::vector<std::string> events;
    void songTableAboutToBeReset() override { events.push_back("aboutToReset"); }
    void songTableReset() override { events.push_back("reset"); }
    void songRowsAboutToBeInserted(int f, int l) override { add("aboutToInsert", f, l); }
    void songRowsInserted(int f, int l) override { add("inserted", f, l); }
    void songRowsAboutToBeRemoved(int f, int l) override { add("aboutToRemove", f, l); }
    void songRowsRemoved(int f, int l) override { add("removed", f, l); }
    void songRowAboutToBeMoved(int f, int t) override { add("aboutToMove", f, t); }
    void songRowMoved(int f, int t) override { add("moved", f, t); }
    void songRowChanged(int r) override { add("changed", r, r); }
    void add(const std::string& what, int a, int b) {
        events.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

} // namespace

// Titles compare by UTF-16 value, not by alphabet: the empty title comes first, then B (0x42), a
// (0x61), both b (0x62) and Ä (0xC4). The two songs titled b must stay in adding order, files 1
// and 4, whether rows go in one at a time or inside a bulk update.
TEST(SongTable, CatalogueOrdersByTitleCodeUnitsKeepingEqualTitlesInStoringOrder) {
    for (const bool bulk : {false, true}) {
        SongTable table(SongTableKind::Catalogue);
        if (bulk) {
            table.beginUpdate();
        }
        table.append(song(u"b", u"1"));
        table.append(song(u"Ä", u"2"));
        table.append(song(u"B", u"3"));
        table.append(song(u"b", u"4"));
        table.append(song(u"", u"5"));
        table.append(song(u"a", u"6"));
        if (bulk) {
            table.endUpdate();
        }
        EXPECT_EQ(files(table), (std::vector<std::u16string>{u"5", u"3", u"6", u"1", u"4", u"2"}))
            << "bulk " << bulk;
    }
}

// The titles run a, b, c, but the indexes 3, 1, 2 decide, so file 2 comes first and file 1 last.
TEST(SongTable, ScheduleOrdersByScheduleIndex) {
    SongTable table(SongTableKind::Schedule);
    table.append(song(u"a", u"1", 3));
    table.append(song(u"b", u"2", 1));
    table.append(song(u"c", u"3", 2));
    EXPECT_EQ(files(table), (std::vector<std::u16string>{u"2", u"3", u"1"}));
}

TEST(SongTable, StoresValuesCutToItsWidths) {
    SongTable catalogue(SongTableKind::Catalogue);
    SongTable schedule(SongTableKind::Schedule);
    catalogue.append(song(std::u16string(300, u't'), u"f"));
    schedule.append(song(std::u16string(300, u't'), u"f"));
    EXPECT_EQ(catalogue.row(0).text(SongColumn::Title).size(), 255u);
    EXPECT_EQ(schedule.row(0).text(SongColumn::Title).size(), 100u);
}

// Letter case counts, so the two files are different songs. The row number follows the title
// order, not the adding order, and -1 means not found.
TEST(SongTable, FindsByExactFileName) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"b", u"/s/B.sng"));
    table.append(song(u"a", u"/s/b.sng"));
    EXPECT_EQ(table.findRow(u"/s/b.sng"), 0);
    EXPECT_EQ(table.findRow(u"/s/B.sng"), 1);
    EXPECT_EQ(table.findRow(u"/s/b.SNG"), -1);
}

TEST(SongTable, TellsObserversOfInsertsRemovalsAndOneResetPerBulkUpdate) {
    SongTable table(SongTableKind::Catalogue);
    Recorder recorder;
    table.addObserver(&recorder);
    table.append(song(u"b", u"1"));
    // Title a sorts before b, so this one is inserted at row 0 too and pushes b to row 1, the row
    // removed next.
    table.append(song(u"a", u"2"));
    table.remove(1);
    table.beginUpdate();
    // Updates nest. The append and the clear inside them send no row notices, and the two levels
    // together give a single pair of reset notices.
    table.beginUpdate();
    table.append(song(u"c", u"3"));
    table.clear();
    table.endUpdate();
    table.endUpdate();
    table.removeObserver(&recorder);
    // Adds a row after the observer has left; an extra entry in the list would mean it is still
    // being told.
    table.append(song(u"d", u"4"));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"aboutToInsert 0 0", "inserted 0 0", "aboutToInsert 0 0",
                                        "inserted 0 0", "aboutToRemove 1 1", "removed 1 1",
                                        "aboutToReset", "reset"}));
}

// Title z sorts behind b and c, so the row goes from 0 to 2. The target is the row's final
// position, and the change notice comes after the move and uses that new number. Opening the edit
// does not count as a modification; setting a value does.
TEST(SongTable, PostStoresTheEditAndMovesTheRowToItsNewPlace) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"a", u"1"));
    table.append(song(u"b", u"2"));
    table.append(song(u"c", u"3"));
    Recorder recorder;
    table.addObserver(&recorder);
    table.edit(0);
    EXPECT_FALSE(table.isModified());
    table.setEditValue(SongColumn::Title, std::u16string(u"z"));
    EXPECT_TRUE(table.isModified());
    EXPECT_EQ(table.row(0).text(SongColumn::Title), u"a"); // not stored before the post
    table.post();
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(files(table), (std::vector<std::u16string>{u"2", u"3", u"1"}));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"aboutToMove 0 2", "moved 0 2", "changed 2 2"}));
    table.removeObserver(&recorder);
}

// The sort key is unchanged, so posting must not treat the row as new and put it behind the other
// song with the same title.
TEST(SongTable, EditOfAnotherColumnKeepsTheRowAmongEqualTitles) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"a", u"1"));
    table.append(song(u"a", u"2"));
    table.edit(0);
    table.setEditValue(SongColumn::Author, std::u16string(u"someone"));
    table.post();
    EXPECT_EQ(files(table), (std::vector<std::u16string>{u"1", u"2"}));
}

TEST(SongTable, HookSeesBothRecordsAndMayChangeWhatIsStored) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"a", u"/s/a.sng"));
    std::vector<std::u16string> originals;
    // The first argument is the stored record while an edit is posted and null for an append, so a
    // hook has to test it before use. The second is the record about to be stored, and what the
    // hook writes there ends up in the row.
    table.setBeforePostHook([&](const SongRecord* original, SongRecord& record) {
        originals.emplace_back(original ? original->text(SongColumn::Title) : u"(append)");
        record.setText(SongColumn::FileName, u"renamed.sng");
    });
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(u"b"));
    table.post();
    table.append(song(u"c", u"/s/c.sng"));
    EXPECT_EQ(originals, (std::vector<std::u16string>{u"a", u"(append)"}));
    EXPECT_EQ(table.row(0).text(SongColumn::FileName), u"renamed.sng");
    EXPECT_EQ(table.row(1).text(SongColumn::FileName), u"renamed.sng");
}

TEST(SongTable, HookSeesValuesAlreadyCutToTheTablesWidths) {
    // The write-back stores what the hook sees: a song file must not get more than the row.
    SongTable table(SongTableKind::Schedule);
    std::vector<std::size_t> titleLengths;
    table.setBeforePostHook([&](const SongRecord*, SongRecord& record) {
        titleLengths.push_back(record.text(SongColumn::Title).size());
    });
    // One hook call comes from this append and one from the post below. Both must see 100
    // characters out of 300, so the cut has to happen before the hook runs in either path.
    table.append(song(std::u16string(300, u'x'), u"/s/a.sng"));
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(300, u'y'));
    table.post();
    EXPECT_EQ(titleLengths, (std::vector<std::size_t>{100, 100}));
}

// The hook changes its record and then throws. Its half-done author must not reach the edit
// buffer, so it has to work on a copy; the user's title b stays in the buffer and the row keeps a.
TEST(SongTable, RefusedPostKeepsTheRowInEditingWithTheUsersChanges) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"a", u"1"));
    table.setBeforePostHook([](const SongRecord*, SongRecord& record) {
        record.setText(SongColumn::Author, u"half-done");
        throw std::runtime_error("disk full");
    });
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(u"b"));
    EXPECT_THROW(table.post(), std::runtime_error);
    EXPECT_TRUE(table.isEditing());
    EXPECT_EQ(table.editBuffer().text(SongColumn::Title), u"b");
    EXPECT_EQ(table.editBuffer().text(SongColumn::Author), u"");
    EXPECT_EQ(table.row(0).text(SongColumn::Title), u"a");
    // Appending also fails while the hook refuses, and adds no row. The open edit survives this as
    // well, since it can still be posted once the hook is gone.
    EXPECT_THROW(table.append(song(u"c", u"2")), std::runtime_error);
    EXPECT_EQ(table.rowCount(), 1);
    table.clearBeforePostHook();
    table.post();
    EXPECT_EQ(table.row(0).text(SongColumn::Title), u"b");
}

// Starting a second edit while one is open is a logic error; the first is not posted silently.
// Cancel drops the buffer and leaves the stored title alone, and removing the row being edited
// closes the edit with it.
TEST(SongTable, CancelAndRemoveEndTheEdit) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"a", u"1"));
    table.append(song(u"b", u"2"));
    table.edit(1);
    EXPECT_EQ(table.editingRow(), 1);
    EXPECT_THROW(table.edit(0), std::logic_error);
    table.setEditValue(SongColumn::Title, std::u16string(u"x"));
    table.cancel();
    EXPECT_EQ(table.row(1).text(SongColumn::Title), u"b");
    table.edit(1);
    table.remove(1);
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(table.rowCount(), 1);
}

TEST(SongTable, RemovesEveryRowOfTheNamedFilesInOneReset) {
    SongTable table(SongTableKind::Catalogue);
    for (const auto& [title, file] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"a", u"/s/a.sng"}, {u"b", u"/s/b.sng"}, {u"c", u"/s/c.sng"}, {u"d", u"/s/B.sng"}}) {
        table.append(song(title, file));
    }
    table.append(song(u"e", u"/s/b.sng")); // the same file twice: both go
    // Opens an edit on row 1, b.sng, which is among the files removed below, so the edit must end
    // with its row.
    table.edit(1);
    Recorder recorder;
    table.addObserver(&recorder);

    // Two rows of b.sng and one of c.sng make 3; the missing name adds nothing, and B.sng stays
    // because letter case counts. Observers get one reset instead of a notice per row.
    EXPECT_EQ(table.removeFiles({u"/s/b.sng", u"/s/missing.sng", u"/s/c.sng"}), 3);
    EXPECT_EQ(files(table), (std::vector<std::u16string>{u"/s/a.sng", u"/s/B.sng"}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"aboutToReset", "reset"}));
    EXPECT_FALSE(table.isEditing());

    recorder.events.clear();
    // When no row matches, or no names are given, nothing is sent, so observers do not rebuild for
    // no reason.
    EXPECT_EQ(table.removeFiles({u"/s/none.sng"}), 0);
    EXPECT_EQ(table.removeFiles({}), 0);
    EXPECT_TRUE(recorder.events.empty());
    table.removeObserver(&recorder);
}

TEST(SongTable, HandsOutItsHookSoThatACallerCanPutItBack) {
    SongTable table(SongTableKind::Catalogue);
    int calls = 0;
    table.setBeforePostHook([&calls](const SongRecord*, SongRecord&) { ++calls; });
    // Has to be a copy that stays valid after the table's own hook is cleared. Only the second
    // append runs with the hook in place, hence one call.
    const SongTable::BeforePostHook saved = table.beforePostHook();
    table.clearBeforePostHook();
    table.append(song(u"a", u"1"));
    table.setBeforePostHook(saved);
    table.append(song(u"b", u"2"));
    EXPECT_EQ(calls, 1);
}
