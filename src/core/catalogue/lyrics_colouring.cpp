#include "core/catalogue/lyrics_colouring.h"

#include <string_view>

namespace melovia::catalogue {
namespace {

struct LanguageCounter {
    int languageCount;
    int language = 0;
    bool keep = false;

    void advance() {
        if (!keep) {
            ++language;
            if (language > languageCount) {
                language = 1;
            }
        }
        keep = false;
    }

    // A "#" line holds its number for the next line too, unless its first word holds a
    // second "#"; a digit 1 to 4 in that word sets the language outright.
    void readMarkerLine(std::u16string_view line) {
        const auto blank = line.find(u' ');
        const auto word = blank == std::u16string_view::npos ? line : line.substr(0, blank + 1);
        keep = true;
        for (const char16_t c : word.substr(1)) {
            if (c == u'#') {
                keep = false;
            } else if (c >= u'1' && c <= u'4') {
                language = c - u'0';
            }
        }
    }

    void classify(std::u16string_view line) {
        if (line.empty()) {
            keep = true;
        } else if (line == u"---" || line == u"--") {
            language = 0;
        } else if (line.front() == u'#') {
            readMarkerLine(line);
        }
        // A single-language song shows no blue lines.
        if (languageCount == 1 && language == 1) {
            language = 2;
        }
    }

    LyricsLineRole role() const {
        if (language <= 0) {
            return LyricsLineRole::Separator;
        }
        return language == 1 ? LyricsLineRole::FirstLanguage : LyricsLineRole::Other;
    }
};

} // namespace

LyricsLineStyle lyricsLineStyle(LyricsLineRole role) {
    switch (role) {
    case LyricsLineRole::Separator:
        return {255, 0, 0, true};
    case LyricsLineRole::FirstLanguage:
        return {0, 0, 255, true};
    case LyricsLineRole::Other:
        break;
    }
    return {0, 0, 0, false};
}

std::vector<LyricsLineRole> lyricsLineRoles(const std::vector<std::u16string>& lines,
                                            int languageCount) {
    // The selector offers 1 to 4; anything else is "none selected".
    LanguageCounter counter{languageCount >= 1 && languageCount <= 4 ? languageCount : 0};
    std::vector<LyricsLineRole> roles;
    roles.reserve(lines.size());
    for (const auto& line : lines) {
        counter.advance();
        counter.classify(line);
        roles.push_back(counter.role());
    }
    return roles;
}

} // namespace melovia::catalogue
