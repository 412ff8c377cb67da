#pragma once

// The one folding that title search, lyrics search and twin detection share: letter case
// folded, accents removed, "ß" as "ss", compatibility forms split ("ﬁ" as "fi"), so that
// "grosser" finds "Großer" and "jesus" finds "Jésus".

#include <string>
#include <string_view>
#include <vector>

namespace melovia::search {

std::u16string foldForSearch(std::u16string_view text);

// Appends what one code unit folds to: nothing (an accent), one, or a few code units.
void appendFolded(char16_t c, std::u16string& out);

// The folded words of a typed search text, split at white space.
std::vector<std::u16string> searchWords(std::u16string_view text);

// Every word (already folded) occurs somewhere in the folded text.
bool containsEveryWord(std::u16string_view foldedText, const std::vector<std::u16string>& words);

} // namespace melovia::search
