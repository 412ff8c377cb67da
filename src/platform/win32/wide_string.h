#pragma once

#include <string>
#include <string_view>

namespace melovia::platform {

// wchar_t is UTF-16 on Windows; these only change the character type.
inline std::wstring toWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
inline std::u16string fromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace melovia::platform
