#pragma once

#include <algorithm>
#include <string_view>

namespace melovia::text {

// Names in files (header keys, property and class names, extensions) are ASCII, so folding
// the ASCII letters is all that ignoring their case needs.
template <typename Char> constexpr Char foldAsciiLetter(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <typename Char>
constexpr bool equalsIgnoringAsciiCaseOf(std::basic_string_view<Char> a,
                                         std::basic_string_view<Char> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
               return foldAsciiLetter(x) == foldAsciiLetter(y);
           });
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCaseOf(a, b);
}

constexpr bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return equalsIgnoringAsciiCaseOf(a, b);
}

} // namespace melovia::text
