#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace melovia::environment {

// The window's language follows the host's language setting ("Language" in Korvane.ini,
// which defaults to the system's user-interface language): "Deutsch", exactly so, gives
// German; anything else ("deutsch", "German", "French", empty) gives English.
bool isGermanLanguageName(std::u16string_view hostLanguage);

// German as used in Germany, Switzerland, Austria, Luxembourg or Liechtenstein; only the
// low 16 bits of a Windows language or locale id count.
bool isGermanLanguageId(std::uint32_t languageId);

// Linux: the first set one of LANGUAGE, LC_ALL, LC_MESSAGES, LANG decides; German when it
// starts with "de". Pass the values in that order, nothing for an unset or empty one.
bool isGermanLocaleSetting(std::optional<std::string_view> language,
                           std::optional<std::string_view> lcAll,
                           std::optional<std::string_view> lcMessages,
                           std::optional<std::string_view> lang);

} // namespace melovia::environment
