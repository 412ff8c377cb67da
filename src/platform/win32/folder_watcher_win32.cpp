/*
 * Watches a folder tree and gathers its changes until the owner fetches them. A worker thread
 * waits for a read to finish, turns the buffer into events and issues the next read; takeEvents
 * and takeProblem empty what it has gathered, from any thread. One mutex guards the events and the
 * problem text, while the buffer and the read state are the worker's once it runs. A failed read
 * ends the watch: the problem is stored and no further events come.
 */
#include "platform/folder_watcher.h"

#include <windows.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;
using catalogue::DiskEvent;
using catalogue::DiskEventKind;

// Content changes show up as a new write time or size, besides names that come and go.
constexpr DWORD changeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

std::string systemMessage(DWORD error) {
    return "Windows error " + std::to_string(error);
}

// ReadDirectoryChangesW over the whole tree, overlapped, waited for on a thread of its own.
// The first read is issued before the constructor returns, so no change after create() is
// missed; the destructor wakes the thread through its stop event and joins.
class DirectoryChangesWatcher final : public FolderWatcher {
public:
    DirectoryChangesWatcher(HANDLE folder, fs::path root)
        : folder_(folder), root_(std::move(root)),
          changed_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          stop_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), buffer_(64 * 1024 / sizeof(DWORD)) {
        reading_ = issueRead();
        thread_ = std::thread([this] { run(); });
    }

    ~DirectoryChangesWatcher() override {
        ::SetEvent(stop_);
        // The worker must have ended before the read is cancelled, or it could still issue another
        // one.
        thread_.join();
        ::CancelIoEx(folder_, &overlapped_);
        // Cancelling only asks for the end of the read. The waiting GetOverlappedResult below
        // returns once the system has finished with buffer_ and overlapped_, which may then be
        // freed.
        DWORD ignored = 0;
        ::GetOverlappedResult(folder_, &overlapped_, &ignored, TRUE);
        ::CloseHandle(folder_);
        ::CloseHandle(changed_);
        ::CloseHandle(stop_);
    }
    DirectoryChangesWatcher(const DirectoryChangesWatcher&) = delete;
    DirectoryChangesWatcher& operator=(const DirectoryChangesWatcher&) = delete;

    // Hands over the whole batch and leaves an empty one, so no event is returned twice.
    catalogue::DiskEventBatch takeEvents() override {
        std::lock_guard lock(mutex_);
        return std::exchange(pending_, {});
    }

    // Holds just the latest problem; an empty string means there was none since the last call.
    std::string takeProblem() override {
        std::lock_guard lock(mutex_);
        return std::exchange(problem_, std::string());
    }

private:
    bool issueRead() {
        overlapped_ = {};
        overlapped_.hEvent = changed_;
        ::ResetEvent(changed_);
        // Returns at once; changed_ is signalled when changes arrive. The first TRUE includes the
        // subfolders.
        if (::ReadDirectoryChangesW(folder_, buffer_.data(),
                                    static_cast<DWORD>(buffer_.size() * sizeof(DWORD)), TRUE,
                                    changeFilter, nullptr, &overlapped_, nullptr)) {
            return true;
        }
        std::lock_guard lock(mutex_);
        problem_ = systemMessage(::GetLastError());
        return false;
    }

    void run() {
        const HANDLE events[] = {stop_, changed_};
        while (reading_) {
            // Index 1 is changed_. The stop event comes first in the array and so wins when both
            // are set; a failed wait also ends the thread.
            if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
                return;
            }
            DWORD bytes = 0;
            if (!::GetOverlappedResult(folder_, &overlapped_, &bytes, FALSE)) {
                std::lock_guard lock(mutex_);
                problem_ = systemMessage(::GetLastError());
                reading_ = false;
                return;
            }
            {
                // Held for collect() and push() too, which therefore must not lock. The block ends
                // before issueRead(), which locks the same mutex when it fails and would deadlock
                // inside it.
                std::lock_guard lock(mutex_);
                // A successful read without bytes has lost its entries, so one event with an empty
                // name stands for them all.
                if (bytes == 0) {
                    pending_.push_back({DiskEventKind::Overflow, {}, false}); // buffer overflowed
                } else {
                    collect(reinterpret_cast<const char*>(buffer_.data()));
                }
            }
            // Comes after the entries were collected, because the new read overwrites buffer_. The
            // system keeps changes made between two reads for the next one.
            reading_ = issueRead();
        }
    }

    void collect(const char* at) {
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
            // The length is in bytes and the name has no terminator: 24 bytes are 12 characters.
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            push(info->Action, fromWide(name));
            if (info->NextEntryOffset == 0) {
                return;
            }
            // The offset counts from the current entry, not from the start of the buffer.
            at += info->NextEntryOffset;
        }
    }

    // A rename arrives as two entries, the old name as MovedOut and the new one as MovedIn.
    // Actions not listed count as Changed.
    void push(DWORD action, std::u16string relative) {
        DiskEventKind kind = DiskEventKind::Changed;
        switch (action) {
        case FILE_ACTION_ADDED:
            kind = DiskEventKind::Created;
            break;
        case FILE_ACTION_REMOVED:
            kind = DiskEventKind::Removed;
            break;
        case FILE_ACTION_RENAMED_OLD_NAME:
            kind = DiskEventKind::MovedOut;
            break;
        case FILE_ACTION_RENAMED_NEW_NAME:
            kind = DiskEventKind::MovedIn;
            break;
        default:
            break;
        }
        pending_.push_back({kind, relative, isFolder(kind, relative)});
    }

    // A name that is gone cannot be asked what it was: one without the song extension is
    // taken for a folder, so that the songs below it go with it.
    bool isFolder(DiskEventKind kind, const std::u16string& relative) const {
        // The ending is compared without regard to case: "a\Old.SNG" is a file, while "Old" and
        // "notes.txt" are taken for folders. The size check keeps substr within the name.
        if (kind == DiskEventKind::Removed || kind == DiskEventKind::MovedOut) {
            return relative.size() < 4 ||
                   ::_wcsicmp(toWide(relative.substr(relative.size() - 4)).c_str(), L".sng") != 0;
        }
        // Asks about the present state, so an entry that has vanished since its event is reported
        // as no folder.
        const DWORD attributes = ::GetFileAttributesW((root_ / toWide(relative)).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    HANDLE folder_;
    fs::path root_;
    HANDLE changed_;
    HANDLE stop_;
    // DWORD elements give the alignment that ReadDirectoryChangesW demands; 16384 of them make 64
    // KiB.
    std::vector<DWORD> buffer_;
    OVERLAPPED overlapped_{};
    // Set before the thread starts and used by that thread alone afterwards, so it needs no lock.
    bool reading_ = false;
    std::mutex mutex_;
    catalogue::DiskEventBatch pending_;
    std::string problem_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<FolderWatcher> FolderWatcher::create(const fs::path& root, std::string& problem) {
    // The overlapped flag lets the worker wait for changes and the stop event together. Sharing
    // delete leaves others free to rename or remove the folder. The watcher takes over the handle.
    const HANDLE folder = ::CreateFileW(
        root.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        problem = systemMessage(::GetLastError());
        return nullptr;
    }
    return std::make_unique<DirectoryChangesWatcher>(folder, root);
}

} // namespace melovia::platform
