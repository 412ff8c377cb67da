#include "platform/file_replace_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "core/fileio/file_replace_system.h"

namespace melovia::platform {
namespace fs = std::filesystem;
namespace {

std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return value_; }

private:
    int value_;
};

// A stat time as std::filesystem::last_write_time counts it.
std::int64_t fileClockNanoseconds(const timespec& time) {
    using namespace std::chrono;
    const sys_time<nanoseconds> written{seconds(time.tv_sec) + nanoseconds(time.tv_nsec)};
    return duration_cast<nanoseconds>(file_clock::from_sys(written).time_since_epoch()).count();
}

fileio::RegularFileFacts factsOf(const struct stat& status) {
    return {static_cast<std::uintmax_t>(status.st_size), fileClockNanoseconds(status.st_mtim),
            fileClockNanoseconds(status.st_ctim), static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino)};
}

class PosixOpenedFile final : public fileio::OpenedFile {
public:
    PosixOpenedFile(int descriptor, const struct stat& status)
        : descriptor_(descriptor), status_(status) {}

    fileio::FileKind kind() const override {
        if (S_ISREG(status_.st_mode)) {
            return fileio::FileKind::Regular;
        }
        return S_ISDIR(status_.st_mode) ? fileio::FileKind::Directory : fileio::FileKind::Other;
    }
    std::uintmax_t size() const override { return static_cast<std::uintmax_t>(status_.st_size); }
    std::optional<std::int64_t> modified() const override {
        return fileClockNanoseconds(status_.st_mtim);
    }
    fileio::RegularFileFacts facts() const override { return factsOf(status_); }

    std::size_t read(char* data, std::size_t count, std::error_code& error) override {
        std::size_t done = 0;
        while (done < count) {
            const auto got = ::read(descriptor_.get(), data + done, count - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = lastError();
                break;
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
            offset_ += static_cast<std::uintmax_t>(got);
            // At the size the file had when opened: the end, without one more call to see it.
            if (status_.st_size > 0 && offset_ >= static_cast<std::uintmax_t>(status_.st_size)) {
                break;
            }
        }
        return done;
    }

private:
    Descriptor descriptor_;
    struct stat status_;
    std::uintmax_t offset_ = 0; // bytes read so far
};

// Opens without waiting for a writer of a FIFO or a device's carrier, and without making a
// terminal ours; what was opened is then judged by its descriptor, not by its name.
std::unique_ptr<fileio::OpenedFile> openWithoutBlocking(int folder, const char* name, int flags,
                                                        std::error_code& error) {
    const int descriptor =
        ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (descriptor < 0 && errno == ENXIO) {
        // A socket, or a device without its driver: it cannot be opened, but is known.
        struct stat status {};
        const int follow = (flags & O_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0;
        if (::fstatat(folder, name, &status, follow) == 0) {
            return std::make_unique<PosixOpenedFile>(-1, status);
        }
        errno = ENXIO;
    }
    if (descriptor < 0) {
        error = lastError();
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error = lastError();
        ::close(descriptor);
        return nullptr;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file, the only kind that is read,
    // and clearing it would cost two more calls per song in a scan.
    return std::make_unique<PosixOpenedFile>(descriptor, status);
}

std::error_code writeAll(int file, std::string_view bytes) {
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

bool isSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every call goes through the folder's descriptor, so a folder moved away and another moved
// in under its name changes nothing here; names are never followed as links.
class PosixOpenFolder final : public fileio::OpenFolder {
public:
    PosixOpenFolder(fs::path path, int descriptor) : path_(std::move(path)), folder_(descriptor) {}

    const fs::path& path() const override { return path_; }

    bool isStillAtItsPath() const override {
        struct stat held {};
        struct stat named {};
        return ::fstat(folder_.get(), &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
               isSameFile(held, named);
    }

    std::unique_ptr<fileio::OpenedFile> openForReading(const fs::path& name,
                                                       std::error_code& error) const override {
        return openWithoutBlocking(folder_.get(), name.c_str(), O_NOFOLLOW, error);
    }

    std::error_code checkWritable(const fs::path& name) const override {
        const int file = ::openat(folder_.get(), name.c_str(),
                                  O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        if (file < 0) {
            return lastError();
        }
        ::close(file);
        return {};
    }

    std::error_code createFlushedFile(const fs::path& name, std::string_view bytes) const override {
        // Readable by the owner only until copyAccess hands out the original's bits.
        const int file = ::openat(folder_.get(), name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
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
            ::unlinkat(folder_.get(), name.c_str(), 0);
        }
        return error;
    }

    std::error_code copyAccess(const fs::path& original, const fs::path& copy) const override {
        struct stat before {};
        if (::fstatat(folder_.get(), original.c_str(), &before, 0) != 0) {
            return lastError();
        }
        // Owner and group first: changing them may clear the set-id bits.
        if (::fchownat(folder_.get(), copy.c_str(), before.st_uid, before.st_gid,
                       AT_SYMLINK_NOFOLLOW) != 0) {
            (void)::fchownat(folder_.get(), copy.c_str(), static_cast<uid_t>(-1), before.st_gid,
                             AT_SYMLINK_NOFOLLOW);
        }
        (void)::fchmodat(folder_.get(), copy.c_str(), before.st_mode & 07777, 0);
        struct stat after {};
        if (::fstatat(folder_.get(), copy.c_str(), &after, AT_SYMLINK_NOFOLLOW) != 0) {
            return lastError();
        }
        // A file system without owners (FAT) shows the same group and bits on both.
        if (after.st_gid != before.st_gid || (after.st_mode & 0777) != (before.st_mode & 0777)) {
            return std::make_error_code(std::errc::operation_not_permitted);
        }
        return {};
    }

    std::optional<std::chrono::seconds> ageOfRegularFile(const fs::path& name) const override {
        struct stat status {};
        if (::fstatat(folder_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            return std::nullopt;
        }
        return std::chrono::seconds(std::time(nullptr) - status.st_mtime);
    }

    std::error_code replace(const fs::path& from, const fs::path& to) const override {
        if (::renameat(folder_.get(), from.c_str(), folder_.get(), to.c_str()) != 0) {
            return lastError();
        }
        return {};
    }

    std::error_code remove(const fs::path& name) const override {
        if (::unlinkat(folder_.get(), name.c_str(), 0) != 0) {
            return lastError();
        }
        return {};
    }

private:
    fs::path path_;
    Descriptor folder_;
};

class PosixFileReplaceSystem final : public fileio::FileReplaceSystem {
public:
    std::unique_ptr<fileio::OpenedFile> openForReading(const fs::path& path,
                                                       std::error_code& error) const override {
        return openWithoutBlocking(AT_FDCWD, path.c_str(), 0, error);
    }

    std::unique_ptr<fileio::OpenedFile>
    openNativeForReading(const fs::path::string_type& path, std::error_code& error) const override {
        return openWithoutBlocking(AT_FDCWD, path.c_str(), 0, error);
    }

    std::optional<fileio::RegularFileFacts> regularFileFacts(const fs::path& path) const override {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return std::nullopt;
        }
        return factsOf(status);
    }

    std::unique_ptr<fileio::OpenFolder> openFolder(const fs::path& path,
                                                   std::error_code& error) const override {
        // A linked folder (a linked settings folder, say) is followed once, here: from then on
        // the descriptor is the folder, whatever its path comes to name.
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
        if (folder < 0) {
            error = lastError();
            return nullptr;
        }
        return std::make_unique<PosixOpenFolder>(path, folder);
    }
};

} // namespace

void installFileReplaceSystem() {
    static const PosixFileReplaceSystem system;
    fileio::installFileReplaceSystem(system);
}

} // namespace melovia::platform
