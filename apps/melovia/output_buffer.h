#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

namespace melovia::cli {

// Collects output text and hands it to the stream in large chunks, so that listing tens of
// thousands of songs costs a few writes and no string per value. What is still held goes out
// on flush() and when the buffer ends.
class OutputBuffer {
public:
    explicit OutputBuffer(std::ostream& out);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view text);
    void append(char c);
    void appendRepeated(char c, std::size_t count);
    void appendNumber(std::int64_t number);
    // UTF-8 on one line: tab, line feed and carriage return as \t, \n and \r. A lone
    // surrogate is encoded as its own three bytes, so nothing is dropped.
    void appendLineText(std::u16string_view utf16);
    // The body of a JSON string: quotes, backslashes and control characters escaped, a lone
    // surrogate as JSON's \uXXXX (it has no UTF-8 form a reader accepts).
    void appendJsonText(std::u16string_view utf16);
    // The same for text that is valid UTF-8 already (names the program itself chose).
    void appendJsonText(std::string_view utf8);
    void flush();

private:
    enum class Escaping { Line, Json };

    // Room for `bytes` more without a flush in between.
    char* room(std::size_t bytes);
    void appendText(std::u16string_view utf16, Escaping escaping);

    std::ostream& out_;
    std::unique_ptr<char[]> data_;
    std::size_t used_ = 0;
};

} // namespace melovia::cli
