#include "platform/ini_reader.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide_string.h"

namespace melovia::platform {

std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                             std::u16string_view key, std::u16string_view defaultValue) {
    const auto file = toWide(iniFile);
    const auto sectionName = toWide(section);
    const auto keyName = toWide(key);
    const auto fallback = toWide(defaultValue);
    // A value that fills the buffer to the last character may have been cut: ask again larger.
    for (DWORD size = 1024;; size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length =
            GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallback.c_str(),
                                     buffer.data(), size, file.c_str());
        if (length + 1 < size || size >= (1u << 24)) {
            return fromWide(std::wstring_view(buffer.data(), length));
        }
    }
}

} // namespace melovia::platform
