#pragma once

#include <stdexcept>
#include <string>

namespace melovia::stream {

// Every failure of the component stream, its message in UTF-8 as the user sees it.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parse error of the text form: the message already ends with " on line N".
class TextParseError : public StreamError {
public:
    using StreamError::StreamError;
};

// A property that could not be read. The tolerant reader skips the value and goes on;
// everything else of this kind is fatal.
class PropertyError : public StreamError {
public:
    using StreamError::StreamError;
};

inline const char* const streamReadError = "Stream read error";
inline const char* const invalidStreamFormat = "Invalid stream format";
inline const char* const invalidPropertyValue = "Invalid property value";

} // namespace melovia::stream
