#include "song_record_output.h"

#include <variant>

#include "core/text/unicode_conversion.h"

namespace melovia::cli {

using catalogue::SongColumn;

void writeSongJson(JsonWriter& json, const catalogue::SongRecord& record) {
    json.beginObject();
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        const SongColumn column = catalogue::columnAt(i);
        json.key(catalogue::columnInfo(column).name);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    json.null();
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    json.value(static_cast<std::int64_t>(value));
                } else {
                    json.value(value);
                }
            },
            record.value(column));
    }
    json.endObject();
}

std::string songCellText(const catalogue::SongRecord& record, SongColumn column) {
    const auto value = record.value(column);
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        std::string out;
        for (const char c : text::utf16ToUtf8(*text)) {
            switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
            }
        }
        return out;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return {};
}

void writeSongTable(std::ostream& out, const std::vector<const catalogue::SongRecord*>& records) {
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        out << (i ? "\t" : "") << catalogue::columnInfo(catalogue::columnAt(i)).name;
    }
    out << '\n';
    for (const auto* record : records) {
        for (int i = 0; i < catalogue::songColumnCount; ++i) {
            out << (i ? "\t" : "") << songCellText(*record, catalogue::columnAt(i));
        }
        out << '\n';
    }
}

bool parsePathAndJsonFlag(const std::vector<std::string>& arguments, std::string& path,
                          bool& json) {
    json = false;
    path.clear();
    bool havePath = false;
    for (const auto& argument : arguments) {
        if (argument == "--json" && !json) {
            json = true;
        } else if (!havePath && !argument.starts_with("--")) {
            path = argument;
            havePath = true;
        } else {
            return false;
        }
    }
    return havePath;
}

} // namespace melovia::cli
