#pragma once

#include <QString>

namespace melovia::ui {

// The window's language follows the host's language name: "Deutsch", exactly so, gives
// German; anything else ("deutsch", "German", "French", empty) gives English.
bool isGermanLanguageName(const QString& hostLanguage);

// Installs the German catalogues (ours and Qt's own, for Qt's dialogs and texts) or removes
// them again, so that tr() answers in the chosen language. English is the source language.
void activateLanguage(bool german);
bool germanActive();

} // namespace melovia::ui
