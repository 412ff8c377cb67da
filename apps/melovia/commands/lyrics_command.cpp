// melovia lyrics FILE.sng [--lang-count 0-4]: every lyrics line with its
// colouring role (0 separator, 1 first language, 2 other), a tab and the line.

#include <charconv>
#include <optional>
#include <ostream>

#include "command_registry.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/lyrics_colouring.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/text/unicode_conversion.h"
#include "path_argument.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

// 0 stands for "none selected"; a song has at most four languages.
std::optional<int> parseLanguageCount(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be the number: "3" gives 3, while "3x" stops before the x and is
    // refused. Empty text and overflow set error, and "-1" or "5" parse but fall outside the
    // range.
    if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > 4) {
        return std::nullopt;
    }
    return number;
}

// The file's own "#LangCount" (the last one of the header), 0 when absent or
// not 1 to 4.
int headerLanguageCount(const std::vector<std::u16string>& lines) {
    constexpr std::u16string_view key = u"#LangCount=";
    // Stays empty when the header has no such line. It is a view into the strings of lines, so it
    // may not outlive them.
    std::u16string_view value;
    for (const auto& line : lines) {
        // The header ends at the first line that begins with "---"; a "#LangCount=" further down
        // is not looked at.
        if (line.starts_with(u"---")) {
            break;
        }
        if (line.starts_with(key)) {
            // Overwritten on each match, so "#LangCount=2" followed by "#LangCount=3" leaves "3".
            value = std::u16string_view(line).substr(key.size());
        }
    }
    try {
        const auto count = catalogue::parseLangCount(value);
        return count && *count >= 1 && *count <= 4 ? *count : 0;
    } catch (const catalogue::SongFileError&) {
        // A count that cannot be parsed must not stop the output of the lyrics, so it is treated
        // like an absent one.
        return 0;
    }
}

int runLyrics(CommandContext& context) {
    // Kept apart from 0, which is a valid choice: "--lang-count 0" overrides the file's own count,
    // while an empty optional falls back to it below.
    std::optional<int> languageCount;
    if (const auto given = context.arguments.value("--lang-count")) {
        languageCount = parseLanguageCount(*given);
        if (!languageCount) {
            return usageError(context, "the language count is 0 to 4, not " + quotedName(*given));
        }
    }
    std::vector<std::u16string> lines;
    try {
        lines = catalogue::readSongFileLines(pathOf(context.arguments.positional[0]));
    } catch (const catalogue::SongFileError& error) {
        return fail(context.err, printable(error.what()));
    }
    const auto body = catalogue::lyricsBody(lines);
    // The argument of value_or is evaluated even when the option was given, so headerLanguageCount
    // runs every time and its result may go unused.
    const auto roles =
        catalogue::lyricsLineRoles(body, languageCount.value_or(headerLanguageCount(lines)));
    for (std::size_t i = 0; i < body.size(); ++i) {
        // The role is printed as its enumerator's number, so the numbering of that enumeration is
        // part of the output and has to agree with the help text below. roles is indexed in step
        // with body and needs one entry per line.
        context.out << static_cast<int>(roles[i]) << '\t' << text::utf16ToUtf8(body[i]) << '\n';
    }
    return exitSuccess;
}

const CommandRegistration registration{
    "lyrics",
    {"FILE.sng",
     "the lyrics, each line after its colouring role and a tab",
     {{"--lang-count", "N", "colour for N languages (0 to 4) instead of the file's own count"}},
     1,
     1,
     runLyrics,
     "Roles: 0 separator line, 1 first language, 2 other languages."}};

} // namespace
} // namespace melovia::cli
