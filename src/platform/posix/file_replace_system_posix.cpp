#include "platform/file_replace_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/fileio/file_replace_system.h"

namespace melovia::platform {
namespace {

std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

class PosixFileReplaceSystem final : public fileio::FileReplaceSystem {
public:
    std::error_code createFlushedFile(const std::filesystem::path& path,
                                      std::string_view bytes) const override {
        // Readable by the owner only until copyAccess hands out the original's bits.
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) {
            return lastError();
        }
        std::error_code error = writeAll(file, bytes);
        if (!error && ::fsync(file) != 0) {
            error = lastError();
        }
        if (::close(file) != 0 && !error) {
            error = lastError();
        }
        if (error) {
            ::unlink(path.c_str());
        }
        return error;
    }

    std::error_code copyAccess(const std::filesystem::path& original,
                               const std::filesystem::path& copy) const override {
        struct stat before {};
        if (::stat(original.c_str(), &before) != 0) {
            return lastError();
        }
        // Owner and group first: changing them may clear the set-id bits.
        if (::chown(copy.c_str(), before.st_uid, before.st_gid) != 0) {
            (void)::chown(copy.c_str(), static_cast<uid_t>(-1), before.st_gid);
        }
        (void)::chmod(copy.c_str(), before.st_mode & 07777);
        struct stat after {};
        if (::stat(copy.c_str(), &after) != 0) {
            return lastError();
        }
        // A file system without owners (FAT) shows the same group and bits on both.
        if (after.st_gid != before.st_gid || (after.st_mode & 0777) != (before.st_mode & 0777)) {
            return std::make_error_code(std::errc::operation_not_permitted);
        }
        return {};
    }

private:
    static std::error_code writeAll(int file, std::string_view bytes) {
        while (!bytes.empty()) {
            const auto written = ::write(file, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return lastError();
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }
};

} // namespace

void installFileReplaceSystem() {
    static const PosixFileReplaceSystem system;
    fileio::installFileReplaceSystem(system);
}

} // namespace melovia::platform
