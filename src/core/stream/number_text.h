#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melovia::stream {

// Number texts of the text form. All use "." whatever the locale.

// Fixed point with 18 digits after the ".", rounded to 16 significant digits.
std::string formatFixed18(double value);
// The shortest text that reads back to the same value.
std::string formatShortest(double value);
std::string formatShortest(float value);
// A decimal number with optional sign, fraction and exponent; nothing unless all of it
// is a number.
std::optional<double> parseDecimal(std::string_view text);

} // namespace melovia::stream
