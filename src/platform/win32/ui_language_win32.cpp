#include "platform/ui_language.h"

#include <windows.h>

#include "core/environment/ui_language.h"

namespace melovia::platform {
namespace {

// Looked up at run time: Windows before 2000 lacks it, and then it counts as answering 0.
LANGID userDefaultUiLanguage() {
    using Function = LANGID(WINAPI*)();
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC address =
        kernel != nullptr ? GetProcAddress(kernel, "GetUserDefaultUILanguage") : nullptr;
    if (address == nullptr) {
        return 0;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address))();
}

} // namespace

bool isGermanUserInterface() {
    DWORD language = userDefaultUiLanguage();
    if (language == 0) {
        language = GetUserDefaultLCID();
    }
    return environment::isGermanLanguageId(language);
}

} // namespace melovia::platform
