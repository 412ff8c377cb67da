#include "core/search/lyrics_words.h"

#include "core/text/unicode_conversion.h"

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

std::string lyricsMatchExpression(std::u16string_view foldedWord) {
    std::u16string words = lyricsIndexText(foldedWord);
    if (words.empty()) {
        return {};
    }
    words.pop_back();
    return '"' + text::utf16ToUtf8(words) + "\"*";
}

} // namespace melovia::search
