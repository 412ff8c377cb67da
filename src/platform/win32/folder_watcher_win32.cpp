#include "platform/folder_watcher.h"

#include <windows.h>

#include <atomic>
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

constexpr DWORD changeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

std::string systemMessage(DWORD error) {
    return "Windows error " + std::to_string(error);
}

// One blocking ReadDirectoryChangesW over the whole tree on a thread of its own; the
// destructor cancels the pending read and joins.
class DirectoryChangesWatcher final : public FolderWatcher {
public:
    DirectoryChangesWatcher(HANDLE folder, fs::path root)
        : folder_(folder), root_(std::move(root)), thread_([this] { run(); }) {}

    ~DirectoryChangesWatcher() override {
        stopping_ = true;
        ::CancelIoEx(folder_, nullptr);
        thread_.join();
        ::CloseHandle(folder_);
    }
    DirectoryChangesWatcher(const DirectoryChangesWatcher&) = delete;
    DirectoryChangesWatcher& operator=(const DirectoryChangesWatcher&) = delete;

    catalogue::DiskEventBatch takeEvents() override {
        std::lock_guard lock(mutex_);
        return std::exchange(pending_, {});
    }

    std::string takeProblem() override {
        std::lock_guard lock(mutex_);
        return std::exchange(problem_, std::string());
    }

private:
    void run() {
        std::vector<DWORD> buffer(64 * 1024 / sizeof(DWORD));
        while (!stopping_) {
            DWORD bytes = 0;
            const BOOL ok = ::ReadDirectoryChangesW(
                folder_, buffer.data(), static_cast<DWORD>(buffer.size() * sizeof(DWORD)), TRUE,
                changeFilter, &bytes, nullptr, nullptr);
            if (!ok) {
                if (!stopping_) {
                    std::lock_guard lock(mutex_);
                    problem_ = systemMessage(::GetLastError());
                }
                return;
            }
            std::lock_guard lock(mutex_);
            if (bytes == 0) {
                pending_.push_back({DiskEventKind::Overflow, {}, false}); // the buffer overflowed
                continue;
            }
            collect(reinterpret_cast<const char*>(buffer.data()));
        }
    }

    void collect(const char* at) {
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            push(info->Action, fromWide(name));
            if (info->NextEntryOffset == 0) {
                return;
            }
            at += info->NextEntryOffset;
        }
    }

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
        if (kind == DiskEventKind::Removed || kind == DiskEventKind::MovedOut) {
            return relative.size() < 4 ||
                   ::_wcsicmp(toWide(relative.substr(relative.size() - 4)).c_str(), L".sng") != 0;
        }
        const DWORD attributes = ::GetFileAttributesW((root_ / toWide(relative)).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    HANDLE folder_;
    fs::path root_;
    std::mutex mutex_;
    catalogue::DiskEventBatch pending_;
    std::string problem_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace

std::unique_ptr<FolderWatcher> FolderWatcher::create(const fs::path& root, std::string& problem) {
    const HANDLE folder = ::CreateFileW(
        root.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        problem = systemMessage(::GetLastError());
        return nullptr;
    }
    return std::make_unique<DirectoryChangesWatcher>(folder, root);
}

} // namespace melovia::platform
