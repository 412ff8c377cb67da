/*
 * Decides whether German applies, from a language name, a Windows language id or the Linux locale
 * variables; the three tests are independent.
 */
#include "core/environment/ui_language.h"

namespace melovia::environment {

bool isGermanLanguageName(std::u16string_view hostLanguage) {
    return hostLanguage == u"Deutsch";
}

bool isGermanLanguageId(std::uint32_t languageId) {
    // The mask drops the upper half: 0x00010407 counts as 0x0407.
    switch (languageId & 0xFFFF) {
    case 0x0407:
    case 0x0807:
    case 0x0C07:
    case 0x1007:
    case 0x1407:
        return true;
    default:
        return false;
    }
}

bool isGermanLocaleSetting(std::optional<std::string_view> language,
                           std::optional<std::string_view> lcAll,
                           std::optional<std::string_view> lcMessages,
                           std::optional<std::string_view> lang) {
    for (const auto& value : {language, lcAll, lcMessages, lang}) {
        // The first non-empty value ends the search even when it is not German: "en" before
        // "de_DE" gives false.
        if (value && !value->empty()) {
            return value->starts_with("de");
        }
    }
    return false;
}

} // namespace melovia::environment
