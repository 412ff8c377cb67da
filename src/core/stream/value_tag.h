#pragma once

#include <cstdint>

namespace melovia::stream {

// The tag byte before every value of the binary form.
enum class ValueTag : std::uint8_t {
    Null = 0, // also ends lists, property lists, collections and items
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6, // short string, ANSI
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12, // long string, ANSI
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
    Double = 21,
};

inline constexpr char signature[] = "TPF0";

// An object written as "inherited", "inline" or with a child position "[n]" starts with a
// prefix byte: these bits in its low half, 0xF0 in its high half.
namespace objectPrefix {
inline constexpr unsigned inherited = 1;
inline constexpr unsigned childPosition = 2;
inline constexpr unsigned inlined = 4;
inline constexpr unsigned marker = 0xF0;
inline constexpr unsigned flagBits = 0x0F;
} // namespace objectPrefix
inline constexpr unsigned maxNesting = 200; // deeper input is refused, not recursed into

inline bool isIntegerTag(ValueTag tag) {
    return tag == ValueTag::Int8 || tag == ValueTag::Int16 || tag == ValueTag::Int32;
}
inline bool isStringTag(ValueTag tag) {
    return tag == ValueTag::String || tag == ValueTag::LString || tag == ValueTag::WString ||
           tag == ValueTag::Utf8String;
}

} // namespace melovia::stream
