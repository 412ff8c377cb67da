#pragma once

// What the search field looks in and when a song counts as found: the one rule for the
// window's search and `melovia search`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/song_record.h"

namespace melovia::search {

// The columns the search looks in: the text columns among those shown, in their order.
std::vector<catalogue::SongColumn> searchedColumns(const std::vector<catalogue::SongColumn>& shown);

// The folded text the words are looked for in: the columns' texts, one per line, so that no
// match runs across two columns (a typed word never holds a line break).
std::u16string searchKey(const std::vector<std::u16string_view>& texts);
std::u16string searchKey(const catalogue::SongRecord& record,
                         const std::vector<catalogue::SongColumn>& columns);

// A song is found when each typed word (folded, see searchWords) is in its key or was found
// elsewhere, in its lyrics; `foundElsewhere` is asked with the word's position.
bool isFound(std::u16string_view key, const std::vector<std::u16string>& words,
             const std::function<bool(std::size_t word)>& foundElsewhere = {});

} // namespace melovia::search
