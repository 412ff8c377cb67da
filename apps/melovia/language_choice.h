#pragma once

// The language of what the tool writes for people (captions of an export or a print).

#include <optional>
#include <string>

// The system's user-interface language as the help texts name its source.
#ifdef _WIN32
#define MELOVIA_SYSTEM_LANGUAGE "the Windows display language"
#else
#define MELOVIA_SYSTEM_LANGUAGE "LANGUAGE, LC_ALL, LC_MESSAGES, LANG"
#endif

namespace melovia::cli {

// "de" or "en" as given with --language; nothing for any other text.
std::optional<bool> germanFromOption(const std::string& value);

// The window's choice when no --language is given: the host's language setting, which
// defaults to the system's user-interface language (Windows' display language; on Linux
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
bool germanLikeTheWindow();

} // namespace melovia::cli
