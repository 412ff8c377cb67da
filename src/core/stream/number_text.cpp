/*
 * Turns floating-point numbers into text and back with the standard character conversions, which
 * ignore the locale. The fixed form takes 16 significant digits and places the decimal point
 * itself, and the shortest form prints just enough digits to read back as the same value.
 */
#include "core/stream/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace melovia::stream {
namespace {

template <typename T> std::string shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string formatFixed18(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    char buffer[64];
    // d.ddddddddddddddde+XX: the 16 significant digits and the decimal exponent.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
    std::string text(buffer, result.ptr);
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // With 16 digits the units place is reached up to exponent 15. Larger values keep the exponent
    // form: 1e16 gives 1.000000000000000E+16.
    if (exponent >= 16) {
        return sign + text.substr(0, e) + "E" + text.substr(e + 1);
    }
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2); // 16 digits
    if (value == 0) {
        return sign + "0." + std::string(18, '0');
    }
    std::string integerPart;
    std::string fraction;
    // For 12.5 the exponent is 1, so "12" is split off and the rest padded to 18 places below. For
    // 0.05 it is -2, which puts one zero before the digits.
    if (exponent >= 0) {
        integerPart = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (fraction.size() > 18) {
        // Tiny values: round the digits beyond the 18th place, carrying into the rest.
        const bool roundUp = fraction[18] >= '5';
        fraction.resize(18);
        std::string all = integerPart + fraction;
        // A 9 turns to 0 and passes the carry on; another digit takes it and stops the loop. The
        // fraction 0009999999999999999 has 19 digits and becomes 001 followed by zeros.
        for (std::size_t i = all.size(); roundUp && i-- > 0;) {
            all[i] = all[i] == '9' ? '0' : static_cast<char>(all[i] + 1);
            if (all[i] != '0') {
                break;
            }
        }
        integerPart = all.substr(0, integerPart.size());
        fraction = all.substr(integerPart.size());
    }
    fraction.resize(18, '0');
    return sign + integerPart + "." + fraction;
}

std::string formatShortest(double value) {
    return shortest(value);
}
std::string formatShortest(float value) {
    return shortest(value);
}

std::optional<double> parseDecimal(std::string_view text) {
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number in range: "1.5x" and "1e999" both give nullopt.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace melovia::stream
