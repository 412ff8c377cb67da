#include "json_writer.h"

#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

// The JSON string body of valid UTF-8 text.
std::string escaped(std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            } else {
                out += c;
            }
        }
    }
    return out;
}

void writeEscaped(std::ostream& out, std::string_view utf8) {
    out << '"' << escaped(utf8) << '"';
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

// Bytes that are not UTF-8 would make the whole output unreadable: they go through UTF-16.
void JsonWriter::value(std::string_view utf8) {
    value(text::utf8ToUtf16(utf8));
}

// A lone surrogate has no UTF-8 form a JSON reader accepts, but JSON's own escape holds it.
void JsonWriter::value(std::u16string_view utf16) {
    beforeValue();
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t start = 0;
    const auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (isHigh(c) && i + 1 < utf16.size() && isLow(utf16[i + 1])) {
            ++i;
        } else if (isHigh(c) || isLow(c)) {
            out += escaped(text::utf16ToUtf8(utf16.substr(start, i - start)));
            out +=
                {'\\', 'u', hex[c >> 12], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
            start = i + 1;
        }
    }
    out += escaped(text::utf16ToUtf8(utf16.substr(start)));
    out_ << '"' << out << '"';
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
