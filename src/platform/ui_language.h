#pragma once

namespace melovia::platform {

// Windows: the user's default UI language, else the user's locale. Linux: LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG.
bool isGermanUserInterface();

} // namespace melovia::platform
