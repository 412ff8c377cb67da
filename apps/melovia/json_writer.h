#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output_buffer.h"

namespace melovia::cli {

// A small streaming JSON writer: enough for the tool's flat arrays and objects. The text
// reaches the stream in large chunks, and all of it once the outermost value is closed.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out, bool pretty = true) : out_(out), pretty_(pretty) {}

    void beginArray();
    void endArray();
    void beginObject();
    void endObject();
    void key(std::string_view name);

    void value(std::string_view utf8);
    void value(std::u16string_view utf16);
    void value(const char* utf8) { value(std::string_view(utf8)); }
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(bool flag);
    void null();
    template <typename T> void value(const std::optional<T>& maybe) {
        if (maybe) {
            value(*maybe);
        } else {
            null();
        }
    }

private:
    void beforeValue();
    void newline();
    void endValue();

    OutputBuffer out_;
    bool pretty_;
    struct Level {
        bool isObject;
        bool empty;
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace melovia::cli
