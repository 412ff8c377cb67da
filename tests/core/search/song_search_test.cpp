/*
 * Checks the two halves of a title search: which of the shown columns take part, and whether a
 * record's search key holds the typed words. A key is built once from a record and then asked with
 * the words from searchWords.
 */
#include "core/search/song_search.h"

#include <gtest/gtest.h>

#include "core/search/search_folding.h"

namespace melovia::search {
namespace {

using catalogue::SongColumn;

TEST(SongSearch, OnlyTheShownTextColumnsAreSearched) {
    EXPECT_EQ(searchedColumns({SongColumn::Title, SongColumn::HasChords, SongColumn::Folder,
                               SongColumn::SongQAText, SongColumn::AddCopyrightInfo,
                               SongColumn::AblaufplanIndex}),
              (std::vector{SongColumn::Title, SongColumn::Folder, SongColumn::AddCopyrightInfo}));
}

TEST(SongSearch, EveryWordMustBeInOneColumnOrFoundElsewhere) {
    catalogue::SongRecord record;
    record.setText(SongColumn::Title, u"Großer Gott");
    record.setText(SongColumn::Folder, u"/Loblieder");
    const auto key = searchKey(record, {SongColumn::Title, SongColumn::Folder});
    struct Case {
        std::u16string_view typed;
        bool found;
    };
    // Words may be spread over columns: grosser is in the title, lob in the folder. No typed words
    // means found. The optional function is asked by a word's position, so 1 stands for engel in
    // the last check.
    const Case cases[] = {
        {u"grosser lob", true}, {u"GOTT", true},
        {u"gott/lob", false}, // no match runs across two columns
        {u"gott engel", false}, {u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFound(key, searchWords(c.typed)), c.found)
            << std::string(c.typed.begin(), c.typed.end());
    }
    // "engel" in the lyrics
    EXPECT_TRUE(
        isFound(key, searchWords(u"gott engel"), [](std::size_t word) { return word == 1; }));
}

} // namespace
} // namespace melovia::search
