/*
 * Builds and reads the byte blocks that carry a list of files and a drop effect. fileDropBlock()
 * brings the list to its proper ending with terminateFileList() and writes it behind the header,
 * low byte first; fileDropNames() goes the other way, starting at the offset the header gives.
 * Both depend on the same layout: list offset at byte 0, wide flag at byte 16.
 */
#include "core/fileops/file_drop_block.h"

namespace melovia::fileops {
namespace {

// The four bytes from `offset` on must already exist; the block is not grown. The value 20 is
// stored as 14 00 00 00 in hexadecimal.
void putUint32(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        block[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t getUint32(const std::vector<std::uint8_t>& block, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | block[offset + i];
    }
    return value;
}

} // namespace

std::u16string terminateFileList(std::u16string_view files) {
    std::u16string list(files);
    // The length 2 is needed: a view made from the bare literal would end at its first U+0000, be
    // empty and match every list.
    if (list.ends_with(std::u16string_view(u"\0\0", 2))) {
        return list;
    }
    // "a" gets two terminators, "a" with one U+0000 gets one more, and an empty list becomes just
    // the pair.
    list.append(list.ends_with(u'\0') ? 1 : 2, u'\0');
    return list;
}

std::vector<std::uint8_t> fileDropBlock(std::u16string_view files) {
    const auto list = terminateFileList(files);
    std::vector<std::uint8_t> block(dropFilesHeaderSize + 2 * list.size(), 0);
    putUint32(block, 0, dropFilesHeaderSize);
    putUint32(block, 16, 0xFFFFFFFF);
    for (std::size_t i = 0; i < list.size(); ++i) {
        block[dropFilesHeaderSize + 2 * i] = static_cast<std::uint8_t>(list[i] & 0xFF);
        block[dropFilesHeaderSize + 2 * i + 1] = static_cast<std::uint8_t>(list[i] >> 8);
    }
    return block;
}

std::vector<std::uint8_t> dropEffectBlock(std::uint32_t effect) {
    std::vector<std::uint8_t> block(4, 0);
    putUint32(block, 0, effect);
    return block;
}

std::vector<std::u16string> fileDropNames(const std::vector<std::uint8_t>& block) {
    // The size comes first because the flag is read from bytes 16 to 19. A flag of 0 means names
    // in 8-bit characters, which are not read here.
    if (block.size() < dropFilesHeaderSize || getUint32(block, 16) == 0) {
        return {};
    }
    const std::uint32_t offset = getUint32(block, 0);
    std::vector<std::u16string> names;
    std::u16string current;
    // An offset past the end skips the loop and gives no names; `i + 1` keeps an odd last byte
    // from being read as half a unit.
    for (std::size_t i = offset; i + 1 < block.size(); i += 2) {
        const auto unit = static_cast<char16_t>(block[i] | (block[i + 1] << 8));
        if (unit != 0) {
            // A zero after a name ends that name; a zero with nothing collected is the second of
            // the closing pair.
            current.push_back(unit);
        } else if (current.empty()) {
            return names;
        } else {
            names.push_back(std::move(current));
            current.clear();
        }
    }
    return {}; // no closing pair
}

} // namespace melovia::fileops
