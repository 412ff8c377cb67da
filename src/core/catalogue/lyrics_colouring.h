#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace melovia::catalogue {

// How the preview shows a lyrics line. The numbers are what the tool prints.
enum class LyricsLineRole : int {
    Separator = 0,     // red, bold
    FirstLanguage = 1, // blue, bold
    Other = 2,         // black, regular
};

struct LyricsLineStyle {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool bold;
};

LyricsLineStyle lyricsLineStyle(LyricsLineRole role);

// The role of every line of a lyrics body, walked from the first line so the language
// counter is right. languageCount is the selected count 1 to 4, or 0 when none is selected
// (then every text line counts as the first language unless a "#" line says otherwise);
// other values count as 0.
std::vector<LyricsLineRole> lyricsLineRoles(const std::vector<std::u16string>& lines,
                                            int languageCount);

} // namespace melovia::catalogue
