// The text parser on arbitrary text, then the binary it produced back to text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string binary;
    try {
        binary = melovia::stream::convertTextToBinary(text);
    } catch (const melovia::stream::TextParseError&) {
        return 0;
    }
    try {
        melovia::stream::convertBinaryToText(binary);
    } catch (const melovia::stream::StreamError&) {
    }
    return 0;
}
