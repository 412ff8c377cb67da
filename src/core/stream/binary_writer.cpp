/*
 * Appends values to one byte buffer, each as a tag and a payload with the low byte first. Where
 * several tags fit, the value itself decides: its range for integers, the size and bytes of its
 * encodings for strings. Nothing is nested or closed automatically, so the caller has to write the
 * signature, names and list ends in the order the format needs.
 */
#include "core/stream/binary_writer.h"

#include <bit>
#include <limits>

#include "core/stream/extended_float.h"
#include "core/stream/streamable.h"
#include "core/text/unicode_conversion.h"

namespace melovia::stream {

void BinaryWriter::writeSignature() {
    bytes_.append(signature, 4);
}

void BinaryWriter::writeShortString(std::string_view bytes) {
    const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
    writeByte(static_cast<std::uint8_t>(length));
    bytes_.append(bytes.substr(0, length));
}

// Only the low bytes are stored, and the reader extends the sign: -2 is the single byte FE. 128
// would come back negative from one byte, so it takes two, 80 00.
void BinaryWriter::writeInteger(std::int64_t value) {
    if (value >= -128 && value <= 127) {
        writeTag(ValueTag::Int8);
        writeLittleEndian(value, 1);
    } else if (value >= -32768 && value <= 32767) {
        writeTag(ValueTag::Int16);
        writeLittleEndian(value, 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        writeTag(ValueTag::Int32);
        writeLittleEndian(value, 4);
    } else {
        writeTag(ValueTag::Int64);
        writeLittleEndian(value, 8);
    }
}

void BinaryWriter::writeString(std::u16string_view text) {
    const std::string utf8 = text::utf16ToUtf8(text);
    // Compares the byte counts of both encodings. "abc" has 3 against 6 and goes on to the
    // code-page test; a lone "é" has 2 against 2 and is written wide.
    if (utf8.size() < 2 * text.size()) {
        const std::string ansi = codePage_.encode(text);
        if (ansi == utf8) {
            writeAnsiString(ansi);
        } else {
            writeUtf8String(utf8);
        }
    } else {
        writeWideString(text);
    }
}

void BinaryWriter::writeAnsiString(std::string_view ansiBytes) {
    if (ansiBytes.size() <= 255) {
        writeTag(ValueTag::String);
        writeShortString(ansiBytes);
    } else {
        writeTag(ValueTag::LString);
        writeLittleEndian(ansiBytes.size(), 4);
        bytes_.append(ansiBytes);
    }
}

void BinaryWriter::writeUtf8String(std::string_view utf8) {
    writeTag(ValueTag::Utf8String);
    writeLittleEndian(utf8.size(), 4);
    bytes_.append(utf8);
}

void BinaryWriter::writeWideString(std::u16string_view text) {
    writeTag(ValueTag::WString);
    // The count is in UTF-16 units, not bytes: "ab" writes 2 and then four bytes.
    writeLittleEndian(text.size(), 4);
    for (char16_t unit : text) {
        writeLittleEndian(unit, 2);
    }
}

void BinaryWriter::writeIdentifier(std::string_view name) {
    // For these four names the tag is the whole value and no text follows.
    if (sameName(name, "False")) {
        writeTag(ValueTag::False);
    } else if (sameName(name, "True")) {
        writeTag(ValueTag::True);
    } else if (sameName(name, "Null")) {
        writeTag(ValueTag::Null);
    } else if (sameName(name, "nil")) {
        writeTag(ValueTag::Nil);
    } else {
        writeTag(ValueTag::Ident);
        writeShortString(name);
    }
}

void BinaryWriter::writeExtended(double value) {
    writeTag(ValueTag::Extended);
    for (std::uint8_t byte : toExtended(value)) {
        writeByte(byte);
    }
}

void BinaryWriter::writeSingle(float value) {
    writeTag(ValueTag::Single);
    // The bit pattern has to be taken first, because writeLittleEndian converts its argument to an
    // integer and would turn 1.5 into 1.
    writeLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::writeDouble(double value) {
    writeTag(ValueTag::Double);
    writeLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void BinaryWriter::writeDate(double days) {
    writeTag(ValueTag::Date);
    writeLittleEndian(std::bit_cast<std::uint64_t>(days), 8);
}

void BinaryWriter::writeCurrency(std::int64_t amountTimes10000) {
    writeTag(ValueTag::Currency);
    writeLittleEndian(amountTimes10000, 8);
}

void BinaryWriter::writeBinary(std::string_view data) {
    writeTag(ValueTag::Binary);
    writeLittleEndian(data.size(), 4);
    bytes_.append(data);
}

void BinaryWriter::writeSet(const std::vector<std::string>& members) {
    writeTag(ValueTag::Set);
    for (const std::string& member : members) {
        writeShortString(member);
    }
    // A zero length ends the set, so no member may be empty.
    writeShortString({});
}

} // namespace melovia::stream
