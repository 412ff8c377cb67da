/*
 * Decodes the values of a binary component stream from a byte view, moving a read position
 * forward. Reads go through peekByte or readBytes, which check the bounds before the position
 * moves, so data cut short throws instead of being read past its end. The payload readers expect
 * the tag to be consumed already, while readInteger and readString look at it first. A tag of the
 * wrong kind gives a PropertyError there, broken data a StreamError.
 */
#include "core/stream/binary_reader.h"

#include <array>
#include <bit>

#include "core/stream/extended_float.h"
#include "core/stream/stream_error.h"
#include "core/text/unicode_conversion.h"

namespace melovia::stream {

std::uint8_t BinaryReader::peekByte() const {
    if (position_ >= data_.size()) {
        throw StreamError(streamReadError);
    }
    return static_cast<std::uint8_t>(data_[position_]);
}

std::uint8_t BinaryReader::readByte() {
    const std::uint8_t byte = peekByte();
    ++position_;
    return byte;
}

// The result is a view into the stream's data, not a copy, so it is valid only as long as that
// data.
std::string_view BinaryReader::readBytes(std::size_t count) {
    // Compared with what is left rather than added to the position, so a huge count cannot
    // overflow.
    if (count > remaining()) {
        throw StreamError(streamReadError);
    }
    const std::string_view bytes = data_.substr(position_, count);
    position_ += count;
    return bytes;
}

// Reads 1 to 8 bytes, lowest first, and extends the sign. With size 2 the bytes FE FF give 0xFFFE;
// shifted up by 48 bits and back down, that becomes -2. A size of 0 would shift by 64, which is
// undefined.
std::int64_t BinaryReader::readSigned(int size) {
    const std::string_view bytes = readBytes(static_cast<std::size_t>(size));
    std::uint64_t bits = 0;
    for (int i = size - 1; i >= 0; --i) {
        bits = (bits << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    }
    const int unusedBits = 64 - 8 * size;
    return static_cast<std::int64_t>(bits << unusedBits) >> unusedBits;
}

// The check comes before the caller reads or copies anything. A stored -1 turns into 4294967295
// and fails unless that much data is left.
std::uint32_t BinaryReader::readLength() {
    const auto length = static_cast<std::uint32_t>(readSigned(4));
    if (length > remaining()) {
        throw StreamError(streamReadError);
    }
    return length;
}

void BinaryReader::readSignature() {
    if (readBytes(4) != std::string_view(signature, 4)) {
        throw StreamError(invalidStreamFormat);
    }
}

// One length byte comes first, so the text holds at most 255 bytes.
std::string BinaryReader::readShortString() {
    return std::string(readBytes(readByte()));
}

void BinaryReader::readListEnd() {
    if (readByte() != 0) {
        throw StreamError(invalidPropertyValue);
    }
}

// Any other tag throws before a payload byte is read.
std::int64_t BinaryReader::readIntegerPayload(ValueTag tag) {
    switch (tag) {
    case ValueTag::Int8:
        return readSigned(1);
    case ValueTag::Int16:
        return readSigned(2);
    case ValueTag::Int32:
        return readSigned(4);
    case ValueTag::Int64:
        return readSigned(8);
    default:
        throw PropertyError(invalidPropertyValue);
    }
}

std::u16string BinaryReader::readStringPayload(ValueTag tag) {
    switch (tag) {
    case ValueTag::String:
        return codePage_.decode(readBytes(readByte()));
    case ValueTag::LString:
        return codePage_.decode(readBytes(readLength()));
    case ValueTag::Utf8String:
        return text::utf8ToUtf16(readBytes(readLength()));
    case ValueTag::WString: {
        const auto count = static_cast<std::uint32_t>(readSigned(4));
        // The count is in code units of two bytes. Dividing what is left avoids overflow in a
        // doubled count, and testing here keeps a bad count from allocating a large string.
        if (count > remaining() / 2) {
            throw StreamError(streamReadError);
        }
        const std::string_view bytes = readBytes(std::size_t{count} * 2);
        std::u16string text(count, u'\0');
        for (std::size_t i = 0; i < count; ++i) {
            // The low byte comes first: 41 00 is "A". The unsigned casts keep bytes from 0x80 up
            // from spreading their sign into the other half.
            text[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                            static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        }
        return text;
    }
    default:
        throw PropertyError(invalidPropertyValue);
    }
}

// Only Ident has a payload; for the others the tag itself is the value, and its name is returned.
std::string BinaryReader::readIdentifierPayload(ValueTag tag) {
    switch (tag) {
    case ValueTag::Ident:
        return readShortString();
    case ValueTag::False:
        return "False";
    case ValueTag::True:
        return "True";
    case ValueTag::Nil:
        return "nil";
    case ValueTag::Null:
        return "Null";
    default:
        throw PropertyError(invalidPropertyValue);
    }
}

std::string BinaryReader::readBinaryPayload() {
    return std::string(readBytes(readLength()));
}

std::vector<std::string> BinaryReader::readSetPayload() {
    std::vector<std::string> members;
    // The set has no count: an empty name, a single zero byte, ends it.
    for (std::string member = readShortString(); !member.empty(); member = readShortString()) {
        members.push_back(std::move(member));
    }
    return members;
}

double BinaryReader::readFloatPayload(ValueTag tag) {
    switch (tag) {
    case ValueTag::Extended: {
        std::array<std::uint8_t, 10> bytes{};
        const std::string_view raw = readBytes(10);
        for (std::size_t i = 0; i < 10; ++i) {
            bytes[i] = static_cast<std::uint8_t>(raw[i]);
        }
        return fromExtended(bytes);
    }
    case ValueTag::Single:
        // Reinterprets the bits, not the number; the cast to 32 bits drops the sign extension from
        // readSigned.
        return std::bit_cast<float>(static_cast<std::uint32_t>(readSigned(4)));
    case ValueTag::Currency:
        // Stored as a whole number of ten-thousandths: 12345 is 1.2345.
        return static_cast<double>(readSigned(8)) / 10000.0;
    case ValueTag::Date:
    case ValueTag::Double:
        return std::bit_cast<double>(readSigned(8));
    default:
        // Integer values are accepted as floats, and tags that are neither throw in the integer
        // reader.
        return static_cast<double>(readIntegerPayload(tag));
    }
}

std::int64_t BinaryReader::readInteger() {
    // Only peeks, so after a wrong kind the reader still stands on the value and the caller can
    // skip it.
    if (!isIntegerTag(peekTag())) {
        throw PropertyError(invalidPropertyValue);
    }
    return readIntegerPayload(readTag());
}

std::u16string BinaryReader::readString() {
    if (!isStringTag(peekTag())) {
        throw PropertyError(invalidPropertyValue);
    }
    return readStringPayload(readTag());
}

// Steps over one whole value, whatever its kind, by reading its tag and then as many bytes as that
// kind takes. The depth limits the recursion, so deeply nested lists end in a StreamError instead
// of using up the stack.
void BinaryReader::skipValue(unsigned depth) {
    if (depth > maxNesting) {
        throw StreamError(invalidPropertyValue);
    }
    switch (const ValueTag tag = readTag()) {
    case ValueTag::Null:
    case ValueTag::False:
    case ValueTag::True:
    case ValueTag::Nil:
        return;
    case ValueTag::List:
        while (!atListEnd()) {
            skipValue(depth + 1);
        }
        // Consumes the end mark that the loop only looked at.
        readByte();
        return;
    case ValueTag::Int8:
    case ValueTag::Int16:
    case ValueTag::Int32:
    case ValueTag::Int64:
        readIntegerPayload(tag);
        return;
    case ValueTag::Extended:
    case ValueTag::Single:
    case ValueTag::Currency:
    case ValueTag::Date:
    case ValueTag::Double:
        readFloatPayload(tag);
        return;
    case ValueTag::String:
    case ValueTag::Ident:
        readBytes(readByte());
        return;
    case ValueTag::LString:
    case ValueTag::Utf8String:
    case ValueTag::Binary:
        readBytes(readLength());
        return;
    case ValueTag::WString:
        // Its length counts code units, not bytes, so the string reader does the stepping.
        readStringPayload(tag);
        return;
    case ValueTag::Set:
        readSetPayload();
        return;
    case ValueTag::Collection:
        // Each item may start with an integer value, followed by one list tag byte and pairs of
        // name and value up to the item's own end mark. A further end mark closes the collection.
        while (!atListEnd()) {
            if (isIntegerTag(peekTag())) {
                skipValue(depth + 1);
            }
            readByte(); // the item's list tag, not checked
            while (!atListEnd()) {
                readShortString();
                skipValue(depth + 1);
            }
            readByte();
        }
        readByte();
        return;
    }
    // Reached for a tag outside the known ones: its length cannot be told, so nothing after it
    // could be read reliably.
    throw StreamError(invalidPropertyValue);
}

} // namespace melovia::stream
