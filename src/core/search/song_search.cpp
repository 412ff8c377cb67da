/*
 * Builds the folded text a song is searched in and tests typed words against it. The text columns
 * are picked from the shown ones, their texts are joined and folded into a key, and each word is
 * then looked for as a plain substring. The words must already be folded the same way, as the
 * comparison is exact.
 */
#include "core/search/song_search.h"

#include "core/search/search_folding.h"

namespace melovia::search {

std::vector<catalogue::SongColumn>
searchedColumns(const std::vector<catalogue::SongColumn>& shown) {
    std::vector<catalogue::SongColumn> columns;
    for (const catalogue::SongColumn column : shown) {
        if (catalogue::isTextColumn(column)) {
            columns.push_back(column);
        }
    }
    return columns;
}

std::u16string searchKey(const std::vector<std::u16string_view>& texts) {
    std::u16string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined += u'\n';
        }
        joined += texts[i];
    }
    // Folding runs over the joined text, so the column breaks must survive it.
    return foldForSearch(joined);
}

std::u16string searchKey(const catalogue::SongRecord& record,
                         const std::vector<catalogue::SongColumn>& columns) {
    std::vector<std::u16string_view> texts;
    texts.reserve(columns.size());
    for (const catalogue::SongColumn column : columns) {
        texts.push_back(record.text(column));
    }
    return searchKey(texts);
}

bool isFound(std::u16string_view key, const std::vector<std::u16string>& words,
             const std::function<bool(std::size_t word)>& foundElsewhere) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The callback is asked only for words missing from the key; without words, any song is
        // found.
        if (key.find(words[i]) == std::u16string_view::npos &&
            !(foundElsewhere && foundElsewhere(i))) {
            return false;
        }
    }
    return true;
}

} // namespace melovia::search
