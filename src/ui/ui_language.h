#pragma once

#include <QString>

namespace melovia::ui {

// The core's rule (environment::isGermanLanguageName) for Qt text.
bool isGermanLanguageName(const QString& hostLanguage);

// Installs the German catalogues (ours and Qt's own, for Qt's dialogs and texts) or removes
// them again, so that tr() answers in the chosen language. English is the source language.
void activateLanguage(bool german);
bool germanActive();

} // namespace melovia::ui
