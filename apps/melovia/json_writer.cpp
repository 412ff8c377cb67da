#include "json_writer.h"

#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

template <typename Text> void writeQuoted(OutputBuffer& out, Text text) {
    out.append('"');
    out.appendJsonText(text);
    out.append('"');
}

} // namespace

void JsonWriter::newline() {
    if (pretty_) {
        out_.append('\n');
        out_.appendRepeated(' ', levels_.size() * 2);
    }
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!levels_.empty()) {
        if (!levels_.back().empty) {
            out_.append(',');
        }
        levels_.back().empty = false;
        newline();
    }
}

void JsonWriter::beginArray() {
    beforeValue();
    out_.append('[');
    levels_.push_back({false, true});
}

void JsonWriter::beginObject() {
    beforeValue();
    out_.append('{');
    levels_.push_back({true, true});
}

// The outermost value is complete: it ends its line and goes out whole, before anything the
// caller writes to the stream itself.
void JsonWriter::endValue() {
    if (levels_.empty()) {
        out_.append('\n');
        out_.flush();
    }
}

void JsonWriter::endArray() {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newline();
    }
    out_.append(']');
    endValue();
}

void JsonWriter::endObject() {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newline();
    }
    out_.append('}');
    endValue();
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeQuoted(out_, name);
    out_.append(pretty_ ? ": " : ":");
    afterKey_ = true;
}

// Bytes that are not UTF-8 would make the whole output unreadable: they go through UTF-16.
void JsonWriter::value(std::string_view utf8) {
    value(text::utf8ToUtf16(utf8));
}

void JsonWriter::value(std::u16string_view utf16) {
    beforeValue();
    writeQuoted(out_, utf16);
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_.appendNumber(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_.append(flag ? "true" : "false");
}

void JsonWriter::null() {
    beforeValue();
    out_.append("null");
}

} // namespace melovia::cli
