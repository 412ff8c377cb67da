#include "platform/file_replace_system.h"

#include <windows.h>

#include <algorithm>

#include "core/fileio/file_replace_system.h"

namespace melovia::platform {
namespace {

std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// Permissions: the portable form keeps the read-only flag; the ACL comes from the folder.
class Win32FileReplaceSystem final : public fileio::FileReplaceSystem {
public:
    std::error_code createFlushedFile(const std::filesystem::path& path,
                                      std::string_view bytes) const override {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS
                       ? std::make_error_code(std::errc::file_exists)
                       : std::error_code(static_cast<int>(code), std::system_category());
        }
        std::error_code error;
        while (!bytes.empty() && !error) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
                error = lastError();
            }
            bytes.remove_prefix(written);
        }
        if (!error && !FlushFileBuffers(file)) {
            error = lastError();
        }
        CloseHandle(file);
        if (error) {
            DeleteFileW(path.c_str());
        }
        return error;
    }
};

} // namespace

void installFileReplaceSystem() {
    static const Win32FileReplaceSystem system;
    fileio::installFileReplaceSystem(system);
}

} // namespace melovia::platform
