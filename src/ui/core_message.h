#pragma once

#include <QString>

#include <string_view>

namespace melovia::ui {

// The core and the file layer report in English, as `melovia` prints them. The window shows
// each sentence of ours in its own language; the system's reason that may follow one stays
// as the system gives it. A text with no sentence of ours is shown as it is.
QString translatedCoreMessage(std::string_view utf8Message);

} // namespace melovia::ui
