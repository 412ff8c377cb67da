#include "core/search/lyrics_words.h"

#include "core/text/unicode_conversion.h"

#include <algorithm>
#include <bitset>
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

constexpr char16_t prefixMark = u'_';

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

// The distinct one- and two-letter beginnings of a song's words. Lyrics folded for search
// are nearly all ASCII, which is kept in bit sets; other beginnings are sorted out once.
class ShortPrefixes {
public:
    void add(std::u16string_view prefix) {
        if (prefix.size() == 1 && prefix[0] < 0x80) {
            if (!seen_.test(prefix[0])) {
                seen_.set(prefix[0]);
                ascii_.push_back(prefix);
            }
        } else if (prefix.size() == 2 && prefix[0] < 0x80 && prefix[1] < 0x80) {
            const std::size_t bit = 128 + prefix[0] * 128u + prefix[1];
            if (!seen_.test(bit)) {
                seen_.set(bit);
                ascii_.push_back(prefix);
            }
        } else {
            others_.push_back(prefix);
        }
    }
    void appendMarks(std::string& entry) {
        std::sort(others_.begin(), others_.end());
        others_.erase(std::unique(others_.begin(), others_.end()), others_.end());
        for (const auto* list : {&ascii_, &others_}) {
            for (const std::u16string_view prefix : *list) {
                text::appendUtf16AsUtf8(entry, prefix);
                entry += static_cast<char>(prefixMark);
                entry += ' ';
            }
        }
    }

private:
    std::bitset<128 + 128 * 128> seen_;
    std::vector<std::u16string_view> ascii_;
    std::vector<std::u16string_view> others_;
};

} // namespace

std::string lyricsIndexEntry(std::u16string_view foldedText) {
    // One pass straight to UTF-8: this runs over every song of a folder on a first build.
    std::string entry;
    entry.reserve(foldedText.size() + foldedText.size() / 4);
    ShortPrefixes prefixes;
    std::size_t at = 0;
    while (at < foldedText.size()) {
        if (!isWordCharacter(foldedText[at])) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < foldedText.size() && isWordCharacter(foldedText[end])) {
            ++end;
        }
        const std::u16string_view word = foldedText.substr(at, end - at);
        const std::size_t one = leadingLength(word, 1);
        const std::size_t two = leadingLength(word, 2);
        prefixes.add(word.substr(0, one));
        if (two > one) {
            prefixes.add(word.substr(0, two));
        }
        text::appendUtf16AsUtf8(entry, word);
        entry += ' ';
        at = end;
    }
    prefixes.appendMarks(entry);
    return entry;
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
