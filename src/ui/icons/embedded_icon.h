#pragma once

#include <QIcon>

namespace melovia::ui {

// One of the icons embedded from src/ui/icons, by its file name without extension, with its
// double-size picture for high-density screens.
QIcon embeddedIcon(const char* name);

} // namespace melovia::ui
