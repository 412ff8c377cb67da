/*
 * Reduces text to a form in which case, accents and typographic variants no longer matter, and
 * searches in that form. appendFolded handles one UTF-16 code unit at a time, picking a table or a
 * per-script helper by range; one unit may give none, one or several. foldForSearch applies it to
 * a whole text, and searchWords to each typed word, so both sides of containsEveryWord must have
 * gone through the same folding.
 */
#include "core/search/search_folding.h"

#include <algorithm>
#include <array>

namespace melovia::search {

namespace {

// U+00C0 to U+00FF: the base letter of each accented letter, lower case ("ß" aside).
constexpr std::u16string_view latin1Folded = u"aaaaaa\u00E6ceeeeiiii\u00F0nooooo\u00D7"
                                             u"\u00F8uuuuy\u00FE\u00DF"
                                             u"aaaaaa\u00E6ceeeeiiii\u00F0nooooo\u00F7"
                                             u"\u00F8uuuuy\u00FEy";

// U+0100 to U+017F; '*' marks the letters with a longer or special folding.
constexpr std::u16string_view latinExtendedFolded =
    u"aaaaaaccccccccdd\u0111\u0111eeeeeeeeee"
    u"gggggggghh\u0127\u0127iiiiiiii*\u0131**jjkk"
    u"\u0138llllll**\u0142\u0142nnnnnn*\u014B\u014B"
    u"oooooo\u0153\u0153rrrrrrsssssssstttt\u0167\u0167"
    u"uuuuuuuuuuuuwwyyyzzzzzz*";

bool isCombiningMark(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// Covers exactly the letters marked '*' in the table, most of which need more than one unit or
// lose a dot.
std::u16string_view specialLatinExtended(char16_t c) {
    switch (c) {
    case 0x0130:
        return u"i";
    case 0x0132:
    case 0x0133:
        return u"ij";
    case 0x013F:
    case 0x0140:
        return u"l\u00B7";
    case 0x0149:
        return u"\u02BCn";
    case 0x017F:
        return u"s";
    default:
        return {};
    }
}

// Plain capitals return at once by offset, U+0391 to U+03B1. Accented letters lie outside that
// range, and the switch maps both cases straight to the bare small letter.
char16_t foldGreek(char16_t c) {
    if (c >= 0x0391 && c <= 0x03A9) {
        return static_cast<char16_t>(c + 0x20);
    }
    switch (c) {
    case 0x0386:
    case 0x03AC:
        return u'\u03B1';
    case 0x0388:
    case 0x03AD:
        return u'\u03B5';
    case 0x0389:
    case 0x03AE:
        return u'\u03B7';
    case 0x038A:
    case 0x0390:
    case 0x03AA:
    case 0x03AF:
    case 0x03CA:
        return u'\u03B9';
    case 0x038C:
    case 0x03CC:
        return u'\u03BF';
    case 0x038E:
    case 0x03AB:
    case 0x03B0:
    case 0x03CB:
    case 0x03CD:
        return u'\u03C5';
    case 0x038F:
    case 0x03CE:
        return u'\u03C9';
    case 0x03C2:
        return u'\u03C3'; // final sigma
    default:
        return c;
    }
}

// Lower-cases first and then falls through to the switch, so the switch needs small letters only:
// U+0419 becomes U+0439, then U+0438.
char16_t foldCyrillic(char16_t c) {
    if (c >= 0x0410 && c <= 0x042F) {
        c = static_cast<char16_t>(c + 0x20);
    } else if (c >= 0x0400 && c <= 0x040F) {
        c = static_cast<char16_t>(c + 0x50);
    }
    switch (c) {
    case 0x0450:
    case 0x0451:
        return u'\u0435'; // ѐ ё
    case 0x0439:
    case 0x045D:
        return u'\u0438'; // й ѝ
    case 0x0453:
        return u'\u0433'; // ѓ
    case 0x0457:
        return u'\u0456'; // ї
    case 0x045C:
        return u'\u043A'; // ќ
    case 0x045E:
        return u'\u0443'; // ў
    default:
        return c;
    }
}

// The caller must have checked the range U+FB00 to U+FB06, since the offset is used as an index
// unchecked; U+FB03 gives index 3, "ffi".
std::u16string_view ligature(char16_t c) {
    constexpr std::array<std::u16string_view, 7> ligatures{u"ff",  u"fi", u"fl", u"ffi",
                                                           u"ffl", u"st", u"st"};
    return ligatures[static_cast<std::size_t>(c - 0xFB00)];
}

char16_t foldLatin1Sign(char16_t c) {
    switch (c) {
    case 0x00A0:
        return u' ';
    case 0x00AA:
        return u'a';
    case 0x00B2:
        return u'2';
    case 0x00B3:
        return u'3';
    case 0x00B5:
        // The micro sign becomes the Greek small mu, so both spellings of it match.
        return u'\u03BC';
    case 0x00B9:
        return u'1';
    case 0x00BA:
        return u'o';
    default:
        return c;
    }
}

// Tested on text not yet folded, hence the Unicode blanks beside the ASCII ones.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000;
}

} // namespace

void appendFolded(char16_t c, std::u16string& out) {
    if (c < 0x80) {
        out += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    } else if (c < 0xC0) {
        out += foldLatin1Sign(c);
    } else if (c == 0xDF || c == 0x1E9E) {
        // Has to come before the table lookup below, which yields one unit per letter and could
        // not give "ss".
        out += u"ss";
    } else if (c <= 0xFF) {
        // É (U+00C9) reads index 9, "e". Letters such as ø are only lower-cased, not reduced to o.
        out += latin1Folded[c - 0xC0];
    } else if (c <= 0x17F) {
        const char16_t folded = latinExtendedFolded[c - 0x100];
        if (folded == u'*') {
            out += specialLatinExtended(c);
        } else {
            out += folded;
        }
    } else if (isCombiningMark(c)) {
        // the accent of the letter before
    } else if (c >= 0x0386 && c <= 0x03CE) {
        out += foldGreek(c);
    } else if (c >= 0x0400 && c <= 0x045F) {
        out += foldCyrillic(c);
    } else if (c >= 0x2000 && c <= 0x200A) {
        out += u' ';
    } else if (c >= 0xFB00 && c <= 0xFB06) {
        out += ligature(c);
    } else if (c >= 0xFF01 && c <= 0xFF5E) { // full-width ASCII
        // Recurses once at most, as the result lies in 0x21 to 0x7E: full-width A (U+FF21) becomes
        // "A", then "a".
        appendFolded(static_cast<char16_t>(c - 0xFF01 + 0x21), out);
    } else {
        // Everything else passes unchanged, surrogate halves included, so pairs stay intact.
        out += c;
    }
}

std::u16string foldForSearch(std::u16string_view text) {
    std::u16string folded;
    // Leaves a little room for letters that grow, such as ß; more growth just reallocates.
    folded.reserve(text.size() + 4);
    for (const char16_t c : text) {
        appendFolded(c, folded);
    }
    return folded;
}

// Splits at blanks only, so punctuation stays in its word: " Größe  Gott!" gives "grosse" and
// "gott!". Blank text gives an empty list.
std::vector<std::u16string> searchWords(std::u16string_view text) {
    std::vector<std::u16string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at])) {
            ++at;
        }
        if (at > start) {
            words.push_back(foldForSearch(text.substr(start, at - start)));
        }
    }
    return words;
}

// Words match anywhere, also inside longer ones and in any order. An empty list matches every
// text.
bool containsEveryWord(std::u16string_view foldedText, const std::vector<std::u16string>& words) {
    return std::all_of(words.begin(), words.end(), [foldedText](const std::u16string& word) {
        return foldedText.find(word) != std::u16string_view::npos;
    });
}

} // namespace melovia::search
