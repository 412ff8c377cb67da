// melovia lyrics FILE.sng [--lang-count 0-4]: every lyrics line with its colouring role
// (0 separator, 1 first language, 2 other), a tab and the line.

#include <charconv>
#include <optional>
#include <ostream>

#include "command_registry.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/lyrics_colouring.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/catalogue/song_path.h"
#include "core/text/unicode_conversion.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "lyrics FILE.sng [--lang-count N]";

struct LyricsArguments {
    std::string file;
    std::optional<int> languageCount;
};

std::optional<LyricsArguments> parseArguments(const std::vector<std::string>& arguments) {
    LyricsArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--lang-count" && i + 1 < arguments.size() && !parsed.languageCount) {
            const std::string& text = arguments[++i];
            int number = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number);
            // 0 stands for "none selected"; a song has at most four languages.
            if (error != std::errc() || end != text.data() + text.size() || number < 0 ||
                number > 4) {
                return std::nullopt;
            }
            parsed.languageCount = number;
        } else if (!argument.starts_with("--") && parsed.file.empty()) {
            parsed.file = argument;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.file.empty()) {
        return std::nullopt;
    }
    return parsed;
}

// The file's own "#LangCount" (the last one of the header), 0 when absent or not 1 to 4.
int headerLanguageCount(const std::vector<std::u16string>& lines) {
    constexpr std::u16string_view key = u"#LangCount=";
    std::u16string_view value;
    for (const auto& line : lines) {
        if (line.starts_with(u"---")) {
            break;
        }
        if (line.starts_with(key)) {
            value = std::u16string_view(line).substr(key.size());
        }
    }
    try {
        const auto count = catalogue::parseLangCount(value);
        return count && *count >= 1 && *count <= 4 ? *count : 0;
    } catch (const catalogue::SongFileError&) {
        return 0;
    }
}

int runLyrics(CommandContext& context) {
    const auto arguments = parseArguments(context.arguments);
    if (!arguments) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    std::vector<std::u16string> lines;
    try {
        lines = catalogue::readSongFileLines(
            catalogue::toNativePath(text::fileNameBytesToUtf16(arguments->file)));
    } catch (const catalogue::SongFileError& error) {
        context.err << "melovia: " << printable(error.what()) << '\n';
        return exitFailure;
    }
    const auto body = catalogue::lyricsBody(lines);
    const auto roles = catalogue::lyricsLineRoles(
        body, arguments->languageCount.value_or(headerLanguageCount(lines)));
    for (std::size_t i = 0; i < body.size(); ++i) {
        context.out << static_cast<int>(roles[i]) << '\t' << text::utf16ToUtf8(body[i]) << '\n';
    }
    return exitSuccess;
}

const CommandRegistration registration{"lyrics", {usage, runLyrics}};

} // namespace
} // namespace melovia::cli
