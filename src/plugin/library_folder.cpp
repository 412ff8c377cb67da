/*
 * Finds the library's own folder on Windows by asking which module holds this very function;
 * elsewhere the answer is empty.
 */
#include "plugin/library_folder.h"

#if defined(_WIN32)
#include <QDir>

#include <windows.h>
#endif

namespace melovia::plugin {

#if defined(_WIN32)
QString libraryFolder() {
    HMODULE module = nullptr;
    // The reference count is left alone, so there is no handle to free afterwards.
    const auto flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&libraryFolder), &module))
        return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 4);
    // A length that fills the buffer means the path was cut off.
    if (length == 0 || length >= MAX_PATH * 4)
        return {};
    const QString file = QString::fromWCharArray(path, static_cast<int>(length));
    return QDir::fromNativeSeparators(file).section(QLatin1Char('/'), 0, -2);
}
#else
QString libraryFolder() {
    return {};
}
#endif

} // namespace melovia::plugin
