/*
 * Compares, tests and rewrites UTF-16 text one code unit at a time, independent of the system's
 * locale. The comparisons rest on foldCase: sameText applies it to both sides, and the prefix,
 * list and macro searches go through sameText. Number tests accept ASCII digits only, whereas
 * foldDigits first maps other digits to ASCII, so text in another script must pass through
 * foldDigits before isNumber can accept it.
 */
#include "core/environment/text_helpers.h"

#include <algorithm>
#include <array>

#include "core/text/ascii_case.h"

namespace melovia::environment {
namespace {

bool isDecimalDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool isHexDigit(char16_t unit) {
    return isDecimalDigit(unit) || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

// The first digit ("zero") of every run of ten decimal digits in the BMP.
constexpr std::array<char16_t, 37> digitZeros = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// The digit value of a unit, or -1.
int digitValue(char16_t unit) {
    // Each entry covers ten consecutive units, so the distance from its zero is the value: 0x0664
    // - 0x0660 = 4.
    for (const char16_t zero : digitZeros) {
        if (unit >= zero && unit < zero + 10) {
            return unit - zero;
        }
    }
    // Superscript one, two and three lie in Latin-1, away from the other superscripts, so they
    // need cases of their own.
    switch (unit) {
    case 0x00B9:
        return 1;
    case 0x00B2:
        return 2;
    case 0x00B3:
        return 3;
    case 0x2070:
        return 0;
    default:
        break;
    }
    // Superscripts start at four here, yet the distance is still counted from 0x2070: 0x2075 gives
    // 5.
    if (unit >= 0x2074 && unit <= 0x2079) {
        return unit - 0x2070;
    }
    if (unit >= 0x2080 && unit <= 0x2089) {
        return unit - 0x2080;
    }
    return -1;
}

} // namespace

// Maps one unit to exactly one unit, so folding keeps the length of a text. sameText relies on
// this when it compares sizes first.
char16_t foldCase(char16_t unit) {
    if (unit < 0x80) {
        return text::foldAsciiLetter(unit);
    }
    // These ranges have their lower case 32 further on: 0x410 becomes 0x430. 0xD7 is the
    // multiplication sign amid the letters and must stay as it is.
    if ((unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) || (unit >= 0x391 && unit <= 0x3AB) ||
        (unit >= 0x410 && unit <= 0x42F)) {
        return static_cast<char16_t>(unit + 32);
    }
    if (unit >= 0x400 && unit <= 0x40F) {
        return static_cast<char16_t>(unit + 80);
    }
    // Must come before the pair rule, which would take this even unit for an upper-case letter and
    // return 0x179.
    if (unit == 0x178) {
        return 0xFF;
    }
    // Latin Extended-A pairs: upper case on even units, except in the two odd-paired runs.
    const bool oddPaired = (unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E);
    // The excluded units have no partner next to them. For the others upper case moves up by one:
    // 0x100 becomes 0x101 in an even pair, 0x139 becomes 0x13A in an odd one.
    if (unit >= 0x100 && unit <= 0x17F && unit != 0x130 && unit != 0x131 && unit != 0x138 &&
        unit != 0x149 && unit != 0x17F) {
        const bool upper = oddPaired ? (unit % 2 == 1) : (unit % 2 == 0);
        return upper ? static_cast<char16_t>(unit + 1) : unit;
    }
    return unit;
}

bool sameText(std::u16string_view a, std::u16string_view b) {
    // The size check comes first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return foldCase(x) == foldCase(y);
           });
}

bool textStartsWith(std::u16string_view prefix, std::u16string_view text) {
    return text.size() >= prefix.size() && sameText(prefix, text.substr(0, prefix.size()));
}

int indexOfText(std::u16string_view text, const std::vector<std::u16string>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (sameText(text, list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool textInList(std::u16string_view text, const std::vector<std::u16string>& list) {
    return indexOfText(text, list) != -1;
}

bool isNumber(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    const char16_t first = text.front();
    // A lone sign must be refused here, since all_of on the empty rest below would return true.
    if (text.size() == 1 && (first == u'-' || first == u'+' || first == u'$')) {
        return false;
    }
    if (!isDecimalDigit(first) && first != u'+' && first != u'-' && first != u'$') {
        return false;
    }
    const auto rest = text.substr(1);
    // "$1F" and "-12" pass; "-$1F" and "12.5" do not.
    return first == u'$' ? std::all_of(rest.begin(), rest.end(), isHexDigit)
                         : std::all_of(rest.begin(), rest.end(), isDecimalDigit);
}

std::u16string removeChars(std::u16string_view text, std::u16string_view characters) {
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t unit : text) {
        if (characters.find(unit) == std::u16string_view::npos) {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string foldDigits(std::u16string_view text) {
    std::u16string result = removeChars(text, u"\u206E\u206F");
    for (char16_t& unit : result) {
        const int value = digitValue(unit);
        if (value >= 0) {
            unit = static_cast<char16_t>(u'0' + value);
        }
    }
    return result;
}

std::u16string expandFolderMacros(std::u16string_view text, std::u16string_view personalDir) {
    static constexpr std::u16string_view macro = u"%My Documents%";
    std::u16string result;
    std::size_t i = 0;
    while (i < text.size()) {
        // The inserted folder is not scanned again, so a macro inside personalDir stays as text
        // and cannot cause an endless loop.
        if (textStartsWith(macro, text.substr(i))) {
            result += personalDir;
            i += macro.size();
        } else {
            result.push_back(text[i++]);
        }
    }
    return result;
}

} // namespace melovia::environment
