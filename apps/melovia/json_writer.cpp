#include "json_writer.h"

#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

void writeEscaped(std::ostream& out, std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    out << '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            if (byte < 0x20) {
                out << "\\u00" << hex[byte >> 4] << hex[byte & 0xF];
            } else {
                out << c;
            }
        }
    }
    out << '"';
}

} // namespace

void JsonWriter::newline() {
    if (pretty_) {
        out_ << '\n' << std::string(levels_.size() * 2, ' ');
    }
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!levels_.empty()) {
        if (!levels_.back().empty) {
            out_ << ',';
        }
        levels_.back().empty = false;
        newline();
    }
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ << '[';
    levels_.push_back({false, true});
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ << '{';
    levels_.push_back({true, true});
}

void JsonWriter::endArray() {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newline();
    }
    out_ << ']';
    if (levels_.empty()) {
        out_ << '\n';
    }
}

void JsonWriter::endObject() {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newline();
    }
    out_ << '}';
    if (levels_.empty()) {
        out_ << '\n';
    }
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeEscaped(out_, name);
    out_ << (pretty_ ? ": " : ":");
    afterKey_ = true;
}

void JsonWriter::value(std::string_view utf8) {
    beforeValue();
    writeEscaped(out_, utf8);
}

void JsonWriter::value(std::u16string_view utf16) {
    value(text::utf16ToUtf8(utf16));
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ << number;
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ << (flag ? "true" : "false");
}

void JsonWriter::null() {
    beforeValue();
    out_ << "null";
}

} // namespace melovia::cli
