#include "core/search/lyrics_words.h"

#include "core/search/search_folding.h"
#include "core/text/unicode_conversion.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace melovia::search {

bool isWordCharacter(char16_t c) {
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    if (c <= 0xBF) {
        return c == 0xAA || c == 0xB5 || c == 0xBA; // ª µ º; the rest are signs and blanks
    }
    if (c == 0xD7 || c == 0xF7) {
        return false; // × ÷
    }
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0xFEFF) {
        return false; // quotes, dashes, blanks
    }
    return true;
}

std::u16string lyricsIndexText(std::u16string_view foldedText) {
    std::u16string words;
    words.reserve(foldedText.size() + 1);
    bool inWord = false;
    for (const char16_t c : foldedText) {
        if (isWordCharacter(c)) {
            words += c;
            inWord = true;
        } else if (inWord) {
            words += u' ';
            inWord = false;
        }
    }
    if (inWord) {
        words += u' ';
    }
    return words;
}

namespace {

constexpr char prefixMark = '_';

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// Code units of the first `letters` code points of a word (fewer when the word is shorter).
std::size_t leadingLength(std::u16string_view word, int letters) {
    std::size_t length = 0;
    for (int i = 0; i < letters && length < word.size(); ++i) {
        length += isHighSurrogate(word[length]) && length + 1 < word.size() ? 2 : 1;
    }
    return length;
}

// Folding and the word rule of ASCII in one lookup: letters lower-cased, digits kept, every
// other character 0 (it ends a word).
constexpr std::array<char, 128> asciiWordLetters = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            table[static_cast<std::size_t>(c)] = static_cast<char>(c);
        } else if (c >= 'A' && c <= 'Z') {
            table[static_cast<std::size_t>(c)] = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return table;
}();

// The distinct one- and two-letter beginnings of a song's words. Lyrics folded for search
// are nearly all ASCII, which is kept in bit sets in the order first seen; other beginnings
// are sorted out once.
class ShortPrefixes {
public:
    void addWordOf(std::u16string_view word) {
        const std::size_t one = leadingLength(word, 1);
        const std::size_t two = leadingLength(word, 2);
        add(word.substr(0, one));
        if (two > one) {
            add(word.substr(0, two));
        }
    }
    void appendMarks(std::string& entry) {
        for (const std::uint16_t bit : ascii_) {
            if (bit < 128) {
                entry += static_cast<char>(bit);
            } else {
                entry += static_cast<char>((bit - 128) / 128);
                entry += static_cast<char>((bit - 128) % 128);
            }
            entry += prefixMark;
            entry += ' ';
        }
        std::sort(others_.begin(), others_.end());
        others_.erase(std::unique(others_.begin(), others_.end()), others_.end());
        for (const std::u16string& prefix : others_) {
            text::appendUtf16AsUtf8(entry, prefix);
            entry += prefixMark;
            entry += ' ';
        }
    }

private:
    void add(std::u16string_view prefix) {
        std::size_t bit = seen_.size();
        if (prefix.size() == 1 && prefix[0] < 0x80) {
            bit = prefix[0];
        } else if (prefix.size() == 2 && prefix[0] < 0x80 && prefix[1] < 0x80) {
            bit = 128 + prefix[0] * 128u + prefix[1];
        }
        if (bit == seen_.size()) {
            others_.emplace_back(prefix);
        } else if (!seen_.test(bit)) {
            seen_.set(bit);
            ascii_.push_back(static_cast<std::uint16_t>(bit));
        }
    }

    std::bitset<128 + 128 * 128> seen_;
    std::vector<std::uint16_t> ascii_;
    std::vector<std::u16string> others_;
};

// Builds an index entry word by word as the text is folded. The word is kept in a vector,
// whose push_back is inlined, unlike a string's.
class IndexEntryBuilder {
public:
    explicit IndexEntryBuilder(std::size_t textSize) {
        entry_.reserve(textSize + textSize / 4);
        word_.reserve(64);
    }

    void add(char16_t c) {
        if (c < 0x80) {
            const char letter = asciiWordLetters[c];
            if (letter != 0) {
                word_.push_back(static_cast<char16_t>(letter));
            } else {
                endWord();
            }
            return;
        }
        folded_.clear();
        appendFolded(c, folded_);
        for (const char16_t f : folded_) {
            if (isWordCharacter(f)) {
                word_.push_back(f);
                asciiWord_ = asciiWord_ && f < 0x80;
            } else {
                endWord();
            }
        }
    }

    std::string finish() {
        endWord();
        prefixes_.appendMarks(entry_);
        return std::move(entry_);
    }

private:
    void endWord() {
        if (word_.empty()) {
            return;
        }
        const std::u16string_view word(word_.data(), word_.size());
        prefixes_.addWordOf(word);
        const std::size_t at = entry_.size();
        if (asciiWord_) {
            entry_.resize(at + word.size() + 1);
            std::copy(word.begin(), word.end(), entry_.begin() + static_cast<std::ptrdiff_t>(at));
            entry_.back() = ' ';
        } else {
            text::appendUtf16AsUtf8(entry_, word);
            entry_ += ' ';
        }
        word_.clear();
        asciiWord_ = true;
    }

    std::string entry_;
    ShortPrefixes prefixes_;
    std::vector<char16_t> word_; // the word being read, folded
    std::u16string folded_;      // what one code unit folds to
    bool asciiWord_ = true;
};

} // namespace

std::string lyricsIndexEntry(std::u16string_view text) {
    // One pass from the text to UTF-8 words: this runs over every song of a folder on a
    // first build.
    IndexEntryBuilder builder(text.size());
    for (const char16_t c : text) {
        builder.add(c);
    }
    return builder.finish();
}

std::string lyricsMatchExpression(std::u16string_view foldedWord) {
    const std::u16string words = lyricsIndexText(foldedWord);
    std::string expression;
    for (std::size_t start = 0, end = words.find(u' '); end != std::u16string::npos;
         start = end + 1, end = words.find(u' ', start)) {
        const std::u16string_view word = std::u16string_view(words).substr(start, end - start);
        const bool last = end + 1 == words.size();
        expression += expression.empty() ? "\"" : " \"";
        expression += text::utf16ToUtf8(word);
        if (!last) {
            expression += '"';
        } else if (leadingLength(word, 2) == word.size()) {
            expression += "_\"";
        } else {
            expression += "\"*";
        }
    }
    return expression;
}

} // namespace melovia::search
