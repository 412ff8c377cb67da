#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melovia::environment {

// The general text helpers of the host environment. Comparisons ignore letter case with a
// fixed table covering Latin, Greek and Cyrillic, which is what the user's locale does for
// the option names, folder names and macros these helpers meet.

char16_t foldCase(char16_t unit);
bool sameText(std::u16string_view a, std::u16string_view b);

// False when the text is shorter than the prefix.
bool textStartsWith(std::u16string_view prefix, std::u16string_view text);
// Index of the first entry equal to the text ignoring case, or -1.
int indexOfText(std::u16string_view text, const std::vector<std::u16string>& list);
bool textInList(std::u16string_view text, const std::vector<std::u16string>& list);

// A decimal number with an optional sign, or "$" followed by hexadecimal digits.
bool isNumber(std::u16string_view text);

std::u16string removeChars(std::u16string_view text, std::u16string_view characters);

// Removes the digit-shape controls U+206E and U+206F and maps the decimal digits of every
// script to "0" to "9".
std::u16string foldDigits(std::u16string_view text);

// Replaces every "%My Documents%" (letter case ignored) by the documents folder.
std::u16string expandFolderMacros(std::u16string_view text, std::u16string_view personalDir);

} // namespace melovia::environment
