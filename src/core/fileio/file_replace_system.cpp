#include "core/fileio/file_replace_system.h"

#include <atomic>
#include <cerrno>
#include <fstream>

namespace melovia::fileio {
namespace {

const FileReplaceSystem portableSystem;
std::atomic<const FileReplaceSystem*> installedSystem{&portableSystem};

std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::error_code FileReplaceSystem::createFlushedFile(const std::filesystem::path& path,
                                                     std::string_view bytes) const {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::make_error_code(std::errc::file_exists);
    }
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return lastError();
    }
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const auto writeError = lastError();
    out.close();
    if (!out) {
        std::filesystem::remove(path, error);
        return writeError;
    }
    return {};
}

std::error_code FileReplaceSystem::copyAccess(const std::filesystem::path& original,
                                              const std::filesystem::path& copy) const {
    std::error_code error;
    const auto status = std::filesystem::status(original, error);
    if (!error) {
        std::filesystem::permissions(copy, status.permissions(),
                                     std::filesystem::perm_options::replace, error);
    }
    return error;
}

const FileReplaceSystem& fileReplaceSystem() {
    return *installedSystem.load();
}

void installFileReplaceSystem(const FileReplaceSystem& system) {
    installedSystem.store(&system);
}

} // namespace melovia::fileio
