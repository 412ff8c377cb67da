#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace melovia::fileops {

inline constexpr std::uint32_t dropEffectCopy = 1;
inline constexpr std::uint32_t dropEffectMove = 2;
inline constexpr std::uint32_t dropFilesHeaderSize = 20;

// Names separated by U+0000, ended by exactly one pair of U+0000 whatever the input ends
// with (nothing, one or two).
std::u16string terminateFileList(std::u16string_view files);

// The shell's file-drop block: the 20-byte header (list offset 20, point 0/0, not in the
// non-client area, wide flag 0xFFFFFFFF) followed by the terminated list, little-endian.
std::vector<std::uint8_t> fileDropBlock(std::u16string_view files);

// The 4-byte "Preferred DropEffect" block.
std::vector<std::uint8_t> dropEffectBlock(std::uint32_t effect);

// The names in a file-drop block, for reading one back; empty when it is malformed.
std::vector<std::u16string> fileDropNames(const std::vector<std::uint8_t>& block);

} // namespace melovia::fileops
