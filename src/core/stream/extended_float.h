#pragma once

#include <array>
#include <cstdint>

namespace melovia::stream {

// The 80-bit extended-precision float of tag 5, little-endian, converted without relying
// on the compiler's long double.
std::array<std::uint8_t, 10> toExtended(double value);
double fromExtended(const std::array<std::uint8_t, 10>& bytes);

} // namespace melovia::stream
