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

// What the index holds of a song's lyrics (UTF-8): the words of the text folded for search,
// as lyricsIndexText gives them, then once each the first one and the first two letters of
// its words, each marked with a trailing "_" (which no word holds). A typed word of one or
// two letters asks for its mark, one list, instead of merging the lists of every word it
// begins.
std::string lyricsIndexEntry(std::u16string_view text);

// The full-text expression (UTF-8) for one folded typed word: each of its words, the last
// one as a prefix ("erbarm" finds "Erbarmen", "o-welt" finds "o Weltenheiland"; a last word
// of one or two letters as its mark). The index
// keeps no word positions, so the words are asked for anywhere in the song, not in a row.
// Empty when the word holds no letters or digits. It is given to the database as a bound
// value, and holds nothing but words and its own quotes.
std::string lyricsMatchExpression(std::u16string_view foldedWord);

} // namespace melovia::search
