#pragma once

// When two songs are the same song twice: their folded titles are equal once punctuation and
// blanks are gone, or the first two non-empty lyrics lines after the separator are equal
// under the same folding.

#include <string>
#include <string_view>
#include <vector>

namespace melovia::search {

// The folded text with everything but letters and digits removed.
std::u16string twinKey(std::u16string_view text);

// The key of the first two non-empty lines of a lyrics body (the text after the separator
// line, split as a file's lines are); empty when the body has fewer than two such lines, so
// thin songs never twin by lyrics.
std::u16string lyricsTwinKey(std::u16string_view body);

struct TwinCandidate {
    std::u16string fileName; // absolute
    std::u16string titleKey; // twinKey of the title
    std::u16string lyricsKey;
};

// The twin sets (two members or more): each sorted by file name, the sets ordered by their
// first member. Twins of twins are one set. Empty keys never match.
std::vector<std::vector<std::u16string>> findTwinSets(const std::vector<TwinCandidate>& songs);

} // namespace melovia::search
