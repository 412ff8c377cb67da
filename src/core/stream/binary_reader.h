#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/stream/value_tag.h"
#include "core/text/ansi_code_page.h"

namespace melovia::stream {

// Reads the binary form from memory. Running out of bytes raises "Stream read error".
class BinaryReader {
public:
    explicit BinaryReader(std::string_view data,
                          const text::AnsiCodePage& codePage = text::defaultAnsiCodePage())
        : data_(data), codePage_(codePage) {}
    // The reader only views its bytes: a temporary would be gone before the first read.
    BinaryReader(std::string&&, const text::AnsiCodePage& = text::defaultAnsiCodePage()) = delete;

    std::size_t position() const { return position_; }
    void seek(std::size_t position) { position_ = position; }
    std::size_t remaining() const { return data_.size() - position_; }

    std::uint8_t peekByte() const;
    std::uint8_t readByte();
    std::string_view readBytes(std::size_t count);
    std::int64_t readSigned(int size); // little-endian, sign-extended
    std::uint32_t readLength();        // 4-byte count, checked against what is left

    // "Invalid stream format" unless the next four bytes are "TPF0".
    void readSignature();
    std::string readShortString();
    bool atListEnd() const { return peekByte() == 0; }
    // Consumes a 00 byte; anything else is "Invalid property value".
    void readListEnd();

    ValueTag peekTag() const { return static_cast<ValueTag>(peekByte()); }
    ValueTag readTag() { return static_cast<ValueTag>(readByte()); }

    // Payloads after a tag that was already read.
    std::int64_t readIntegerPayload(ValueTag tag);   // tags 2, 3, 4, 19
    std::u16string readStringPayload(ValueTag tag);  // tags 6, 12, 18, 20
    std::string readIdentifierPayload(ValueTag tag); // 7 and the named tags 0, 8, 9, 13
    std::string readBinaryPayload();
    std::vector<std::string> readSetPayload();
    double readFloatPayload(ValueTag tag); // 5, 15, 16 (the amount), 17, 21

    // Tag and payload together; a value of another kind raises PropertyError
    // "Invalid property value" without consuming it.
    std::int64_t readInteger();
    std::u16string readString();

    // Skips one whole value, nested lists and collections included.
    void skipValue(unsigned depth = 0);

    const text::AnsiCodePage& codePage() const { return codePage_; }

private:
    std::string_view data_;
    std::size_t position_ = 0;
    const text::AnsiCodePage& codePage_;
};

} // namespace melovia::stream
