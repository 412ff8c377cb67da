#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/stream/value_tag.h"
#include "core/text/ansi_code_page.h"

namespace melovia::stream {

// Builds the binary form in memory, choosing each value's tag as the format prescribes.
class BinaryWriter {
public:
    explicit BinaryWriter(const text::AnsiCodePage& codePage = text::defaultAnsiCodePage())
        : codePage_(codePage) {}

    void writeSignature();
    void writeByte(std::uint8_t byte) { bytes_.push_back(static_cast<char>(byte)); }
    void writeTag(ValueTag tag) { writeByte(static_cast<std::uint8_t>(tag)); }
    void writeListEnd() { writeByte(0); }
    // One length byte and the bytes, cut at 255.
    void writeShortString(std::string_view bytes);
    void writePropertyName(std::string_view name) { writeShortString(name); }

    // Tag 2, 3 or 4 by range, 19 beyond 32 bits.
    void writeInteger(std::int64_t value);
    // Tag 6/12 for text the ANSI code page holds as its UTF-8 bytes, 20 for other text
    // shorter in UTF-8 than in UTF-16, 18 otherwise (also for the empty string).
    void writeString(std::u16string_view text);
    // "False", "True", "Null" and "nil" (any case) become their own tags.
    void writeIdentifier(std::string_view name);
    void writeBoolean(bool value) { writeTag(value ? ValueTag::True : ValueTag::False); }
    void writeExtended(double value);
    void writeSingle(float value);
    void writeDouble(double value);
    void writeDate(double days);
    void writeCurrency(std::int64_t amountTimes10000);
    void writeBinary(std::string_view data);
    void writeSet(const std::vector<std::string>& members);
    void writeAnsiString(std::string_view ansiBytes); // tag 6 or 12
    void writeUtf8String(std::string_view utf8);      // tag 20
    void writeWideString(std::u16string_view text);   // tag 18

    template <typename T> void writeLittleEndian(T value, int size) {
        auto bits = static_cast<std::uint64_t>(value);
        for (int i = 0; i < size; ++i) {
            writeByte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    const text::AnsiCodePage& codePage() const { return codePage_; }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    const text::AnsiCodePage& codePage_;
    std::string bytes_;
};

} // namespace melovia::stream
