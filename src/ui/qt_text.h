#pragma once

// The core speaks UTF-16 in std::u16string; Qt in QString. Both hold the same code units.

#include <QString>

#include <string>
#include <string_view>

namespace melovia::ui {

inline std::u16string toU16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString fromU16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace melovia::ui
