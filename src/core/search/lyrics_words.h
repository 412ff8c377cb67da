#pragma once

// How lyrics are split into words for the full-text index, and what a typed word asks of it.
// Both sides use the same rule, so a word the user types matches the words the index holds.

#include <string>
#include <string_view>

namespace melovia::search {

// Letters and digits of any script; blanks and punctuation (ASCII, Latin-1 signs, general
// and CJK punctuation) separate words.
bool isWordCharacter(char16_t c);

// The folded text as the index stores it: its words, each followed by one blank. The index's
// tokenizer splits at ASCII blanks and punctuation only, so it finds exactly these words.
std::u16string lyricsIndexText(std::u16string_view foldedText);

// The full-text expression (UTF-8) for one folded typed word: its words as a phrase whose
// last word is a prefix ("erbarm" finds "Erbarmen", "o welt" finds "o Weltenheiland").
// Empty when the word holds no letters or digits. It is given to the database as a bound
// value, and holds nothing but words and its own quotes.
std::string lyricsMatchExpression(std::u16string_view foldedWord);

} // namespace melovia::search
