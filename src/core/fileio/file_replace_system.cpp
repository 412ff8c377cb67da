/*
 * Supplies the portable default for each file call and holds the one pointer through which callers
 * reach the implementation in use. A platform class overrides the virtual methods and is put in
 * place by installFileReplaceSystem; later calls of fileReplaceSystem then return it.
 */
#include "core/fileio/file_replace_system.h"

#include <atomic>
#include <chrono>

#include "core/fileio/portable_folder.h"
#include "core/fileio/portable_opened_file.h"

namespace melovia::fileio {
namespace {

const FileReplaceSystem portableSystem;
// Atomic, so a thread reading during an install gets either the old or the new pointer. Only the
// address is kept.
std::atomic<const FileReplaceSystem*> installedSystem{&portableSystem};

} // namespace

std::unique_ptr<OpenedFile> FileReplaceSystem::openForReading(const std::filesystem::path& path,
                                                              std::error_code& error) const {
    return PortableOpenedFile::open(path, error);
}

std::unique_ptr<OpenedFile>
FileReplaceSystem::openNativeForReading(const std::filesystem::path::string_type& path,
                                        std::error_code& error) const {
    return openForReading(std::filesystem::path(path), error);
}

std::optional<RegularFileFacts>
FileReplaceSystem::regularFileFacts(const std::filesystem::path& path) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // A missing file sets the error, so it ends in the same empty result as a folder.
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // The file can vanish between these separate calls, so each one is checked.
    if (error) {
        return std::nullopt;
    }
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    // Change time, device and inode stay empty, as standard C++ does not report them.
    return RegularFileFacts{size, static_cast<std::int64_t>(nanoseconds.count()), {}, {}, {}};
}

std::unique_ptr<OpenFolder> FileReplaceSystem::openFolder(const std::filesystem::path& path,
                                                          std::error_code& error) const {
    // A failed status call keeps its own reason; not_a_directory is set only when the path exists
    // as something else.
    if (!std::filesystem::is_directory(std::filesystem::status(path, error))) {
        if (!error) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        return nullptr;
    }
    return std::make_unique<PortableFolder>(path);
}

const FileReplaceSystem& fileReplaceSystem() {
    return *installedSystem.load();
}

void installFileReplaceSystem(const FileReplaceSystem& system) {
    installedSystem.store(&system);
}

} // namespace melovia::fileio
