/*
 * Converts between a double and the ten-byte extended form by taking the bits apart and moving the
 * exponent from one bias to the other. The extended mantissa has 64 bits and stores its leading
 * one, which a double only implies. Widening a finite value is therefore exact, while the way back
 * rounds to a double's precision.
 */
#include "core/stream/extended_float.h"

#include <bit>
#include <cmath>
#include <limits>

namespace melovia::stream {
namespace {

constexpr int extendedBias = 16383;
constexpr int doubleBias = 1023;

} // namespace

std::array<std::uint8_t, 10> toExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

    std::uint16_t extendedExponent = 0;
    std::uint64_t mantissa = 0;
    if (exponent == 0x7FF) { // infinity or NaN
        extendedExponent = 0x7FFF;
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    } else if (exponent != 0 || fraction != 0) {
        if (exponent == 0) { // subnormal double: normalise
            exponent = 1;
            // Each shift lowers the exponent by one until the leading one reaches bit 52. The
            // smallest double, with fraction 1, takes 52 shifts and ends at exponent -51.
            while ((fraction & (std::uint64_t{1} << 52)) == 0) {
                fraction <<= 1;
                --exponent;
            }
            fraction &= (std::uint64_t{1} << 52) - 1;
        }
        extendedExponent = static_cast<std::uint16_t>(exponent - doubleBias + extendedBias);
        // The 52 fraction bits move up by 11 to sit just below the explicit one. 1.0 gets exponent
        // 16383 and only the top mantissa bit: seven 00 bytes, then 80 FF 3F.
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    }
    if (negative) {
        extendedExponent |= 0x8000;
    }
    std::array<std::uint8_t, 10> result{};
    for (int i = 0; i < 8; ++i) {
        result[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    }
    result[8] = static_cast<std::uint8_t>(extendedExponent);
    result[9] = static_cast<std::uint8_t>(extendedExponent >> 8);
    return result;
}

double fromExtended(const std::array<std::uint8_t, 10>& bytes) {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) {
        mantissa = (mantissa << 8) | bytes[static_cast<std::size_t>(i)];
    }
    const int signAndExponent = bytes[8] | (bytes[9] << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = signAndExponent & 0x7FFF;
    double magnitude = 0;
    if (exponent == 0x7FFF) {
        // The shift drops the explicit leading one; a bit that remains means NaN.
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa != 0) {
        // The mantissa is taken as an integer, so its 63 places are subtracted too: for 1.0, 2^63
        // is scaled by 2^-63. Exponent 0 has the same scale as 1.
        const int unbiased = (exponent == 0 ? 1 : exponent) - extendedBias - 63;
        magnitude = std::ldexp(static_cast<double>(mantissa), unbiased);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace melovia::stream
