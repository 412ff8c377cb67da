/*
 * Stores integers in a byte string with the lowest byte first, whatever the byte order of the
 * machine. The wider appenders build on the narrower ones, so 0xFFFE becomes FE FF.
 */
#pragma once

// Appending little-endian integers to a byte string, as the binary office formats store them.

#include <cstdint>
#include <string>

namespace melovia::output {

inline void appendUint8(std::string& bytes, std::uint8_t value) {
    bytes.push_back(static_cast<char>(value));
}

inline void appendUint16(std::string& bytes, std::uint16_t value) {
    appendUint8(bytes, static_cast<std::uint8_t>(value & 0xFF));
    appendUint8(bytes, static_cast<std::uint8_t>(value >> 8));
}

inline void appendUint32(std::string& bytes, std::uint32_t value) {
    appendUint16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    appendUint16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Overwrites instead of appending: the four bytes from `offset` on must already exist, since
// indexing neither checks nor grows the string.
inline void putUint32At(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace melovia::output
