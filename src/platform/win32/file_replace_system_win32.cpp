#include "platform/file_replace_system.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "core/fileio/file_replace_system.h"
#include "core/fileio/portable_folder.h"

namespace melovia::platform {
namespace fs = std::filesystem;
namespace {

// How long a replace waits for a reader of the file it replaces: 40 times 25 ms.
constexpr int replaceAttempts = 40;
constexpr DWORD replacePauseMs = 25;

// Call it directly after the failing call, before another system call can change the code.
std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// A handle closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE value) : value_(value) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return value_; }
    bool isValid() const { return value_ != INVALID_HANDLE_VALUE; }
    // Resetting the value lets close() be called early and again by the destructor without closing
    // a handle twice.
    void close() {
        if (value_ != INVALID_HANDLE_VALUE) {
            CloseHandle(value_);
            value_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE value_;
};

class Win32OpenedFile final : public fileio::OpenedFile {
public:
    Win32OpenedFile(HANDLE file, fileio::FileKind kind, std::uintmax_t size)
        : file_(file), kind_(kind), size_(size) {}

    fileio::FileKind kind() const override { return kind_; }
    std::uintmax_t size() const override { return size_; }

    // Reads on until count bytes are there, the file ends or an error occurs. ReadFile takes a
    // 32-bit count, so 2.5 GiB is asked for as 1, 1 and 0.5 GiB. On an error the bytes read so far
    // are still counted in the result; without one, error is left as it was.
    std::size_t read(char* data, std::size_t count, std::error_code& error) override {
        std::size_t done = 0;
        while (done < count) {
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(file_.get(), data + done, wanted, &got, nullptr)) {
                error = lastError();
                break;
            }
            // Success with no bytes means the end of the file, so the result may be less than
            // count.
            if (got == 0) {
                break;
            }
            done += got;
        }
        return done;
    }

private:
    Handle file_;
    fileio::FileKind kind_;
    std::uintmax_t size_;
};

// A pipe or a device opens without waiting; what was opened is then judged by its handle.
std::unique_ptr<fileio::OpenedFile> openWithoutBlocking(const fs::path& path,
                                                        std::error_code& error) {
    // Without backup semantics a folder could not be opened and would end as an error instead of
    // FileKind::Directory. The full sharing lets others write, rename or delete the file
    // meanwhile.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // The type is asked first, since the file information is meant for disk files. A disk file
    // that refuses the information also becomes Other. In each branch the new object takes over
    // the handle and closes it.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)) {
        return std::make_unique<Win32OpenedFile>(file, fileio::FileKind::Other, 0);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::make_unique<Win32OpenedFile>(file, fileio::FileKind::Directory, 0);
    }
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301. The high half is widened
    // first, or the shift would lose it.
    const auto size = (std::uintmax_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return std::make_unique<Win32OpenedFile>(file, fileio::FileKind::Regular, size);
}

HANDLE openFolderHandle(const fs::path& path, DWORD sharing) {
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                       sharing, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Volume serial number and file index together name a file. Both handles must be open during the
// comparison, because the index of a deleted file can be given to another. If either query fails,
// the files count as different.
bool isSameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The folder is held open without letting anyone delete or move it (Windows refuses to move
// a folder, or one above it, while it is open so), so its path keeps naming it while we
// read, write and replace in it.
// Permissions: the portable form keeps the read-only flag; the ACL comes from the folder.
class Win32OpenFolder final : public fileio::PortableFolder {
public:
    Win32OpenFolder(fs::path path, HANDLE folder)
        : PortableFolder(std::move(path)), folder_(folder) {}

    // Opens the path afresh and compares the result with the held folder. A path that can no
    // longer be opened gives false.
    bool isStillAtItsPath() const override {
        const Handle named(openFolderHandle(path(), FILE_SHARE_READ | FILE_SHARE_WRITE));
        return named.isValid() && isSameFile(named.get(), folder_.get());
    }

    std::unique_ptr<fileio::OpenedFile> openForReading(const fs::path& name,
                                                       std::error_code& error) const override {
        return openWithoutBlocking(path() / name, error);
    }

    std::error_code createFlushedFile(const fs::path& name, std::string_view bytes) const override {
        const fs::path file = path() / name;
        // CREATE_NEW never overwrites an existing file, and sharing 0 keeps others from opening
        // this one before it is complete.
        Handle created(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!created.isValid()) {
            const DWORD code = GetLastError();
            // Both codes mean that the name is taken; they become the portable file_exists so that
            // a caller can tell this from other failures.
            return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS
                       ? std::make_error_code(std::errc::file_exists)
                       : std::error_code(static_cast<int>(code), std::system_category());
        }
        std::error_code error;
        // Each round drops the bytes written from the front of the view, so a partial write goes
        // on where it stopped. Empty content skips the loop and leaves an empty file.
        while (!bytes.empty() && !error) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(created.get(), bytes.data(), chunk, &written, nullptr)) {
                error = lastError();
            }
            bytes.remove_prefix(written);
        }
        // The contents must be on the disk before a later replace() gives them the final name.
        if (!error && !FlushFileBuffers(created.get())) {
            error = lastError();
        }
        // The file was opened without sharing, so DeleteFileW would fail while this handle is
        // open.
        created.close();
        if (error) {
            DeleteFileW(file.c_str());
        }
        return error;
    }

    // The held folder cannot move, so its path still names it. (A rename relative to the
    // folder handle is not what SetFileInformationByHandle offers everywhere.)
    // Windows replaces no file that someone has open, however shared: a reader of the song
    // (the lyrics index, a virus scanner) holds the write back until it lets go, which takes
    // moments. A read-only song stays refused at once.
    std::error_code replace(const fs::path& from, const fs::path& to) const override {
        const fs::path source = path() / from;
        const fs::path target = path() / to;
        for (int attempt = 1;; ++attempt) {
            if (MoveFileExW(source.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                return {};
            }
            const std::error_code error = lastError();
            const DWORD attributes = GetFileAttributesW(target.c_str());
            const bool held = (error.value() == ERROR_ACCESS_DENIED ||
                               error.value() == ERROR_SHARING_VIOLATION) &&
                              attributes != INVALID_FILE_ATTRIBUTES &&
                              (attributes & FILE_ATTRIBUTE_READONLY) == 0;
            if (!held || attempt == replaceAttempts) {
                return error;
            }
            Sleep(replacePauseMs);
        }
    }

private:
    Handle folder_;
};

// A FILETIME (100 ns since 1601) as std::filesystem::last_write_time counts it elsewhere.
std::int64_t fileClockNanoseconds(const FILETIME& time) {
    using namespace std::chrono;
    constexpr seconds from1601To1970{11644473600};
    const auto ticks = (std::int64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    const sys_time<nanoseconds> written{duration<std::int64_t, std::ratio<1, 10000000>>(ticks) -
                                        from1601To1970};
    return duration_cast<nanoseconds>(file_clock::from_sys(written).time_since_epoch()).count();
}

class Win32FileReplaceSystem final : public fileio::FileReplaceSystem {
public:
    // The portable answer knows the last write to the second only (MinGW's std::filesystem),
    // and a write by another program within that second would pass for no change.
    std::optional<fileio::RegularFileFacts> regularFileFacts(const fs::path& path) const override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
            return std::nullopt;
        }
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            // A link is followed: the facts are those of the file it names.
            const Handle named(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
            BY_HANDLE_FILE_INFORMATION information{};
            if (!named.isValid() || GetFileType(named.get()) != FILE_TYPE_DISK ||
                !GetFileInformationByHandle(named.get(), &information) ||
                (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                return std::nullopt;
            }
            data.nFileSizeHigh = information.nFileSizeHigh;
            data.nFileSizeLow = information.nFileSizeLow;
            data.ftLastWriteTime = information.ftLastWriteTime;
        }
        const auto size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
        return fileio::RegularFileFacts{
            size, fileClockNanoseconds(data.ftLastWriteTime), {}, {}, {}};
    }

    std::unique_ptr<fileio::OpenedFile> openForReading(const fs::path& path,
                                                       std::error_code& error) const override {
        return openWithoutBlocking(path, error);
    }

    std::unique_ptr<fileio::OpenFolder> openFolder(const fs::path& path,
                                                   std::error_code& error) const override {
        // Leaving out FILE_SHARE_DELETE is what pins the folder. The open therefore fails if
        // someone already holds it with delete access.
        const HANDLE folder = openFolderHandle(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (folder == INVALID_HANDLE_VALUE) {
            error = lastError();
            return nullptr;
        }
        return std::make_unique<Win32OpenFolder>(path, folder);
    }
};

} // namespace

void installFileReplaceSystem() {
    // Static, so that the object outlives this call.
    static const Win32FileReplaceSystem system;
    fileio::installFileReplaceSystem(system);
}

} // namespace melovia::platform
