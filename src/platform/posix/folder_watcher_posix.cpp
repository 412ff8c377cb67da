#include "platform/folder_watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/path_conversion.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;
using catalogue::DiskEvent;
using catalogue::DiskEventKind;

constexpr std::uint32_t watchMask =
    IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

class InotifyWatcher final : public FolderWatcher {
public:
    InotifyWatcher(int fd, fs::path root) : fd_(fd), root_(std::move(root)) {}
    ~InotifyWatcher() override { ::close(fd_); }
    InotifyWatcher(const InotifyWatcher&) = delete;
    InotifyWatcher& operator=(const InotifyWatcher&) = delete;

    // False when the root itself cannot be watched; problem says why.
    bool start(std::string& problem) {
        struct stat info {};
        if (::stat(root_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            problem =
                root_.string() + ": " + std::strerror(S_ISDIR(info.st_mode) ? errno : ENOTDIR);
            return false;
        }
        if (!watchTree(fs::path())) {
            problem = takeProblem();
            return false;
        }
        return true;
    }

    catalogue::DiskEventBatch takeEvents() override {
        catalogue::DiskEventBatch batch;
        alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
        for (;;) {
            const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
            if (length <= 0) {
                break;
            }
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, buffer.data() + at, sizeof event);
                const char* name = buffer.data() + at + sizeof(inotify_event);
                handle(event, event.len > 0 ? std::string(name) : std::string(), batch);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
        return batch;
    }

    std::string takeProblem() override { return std::exchange(problem_, std::string()); }

private:
    // Adds watches for a folder (relative to the root) and everything below it. False when
    // the folder itself could not be watched.
    bool watchTree(const fs::path& relative) {
        const fs::path folder = relative.empty() ? root_ : root_ / relative;
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !watchedFolders_.insert(key(info)).second) {
            return true; // gone already, or reached twice through links
        }
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), watchMask);
        if (wd < 0) {
            report(errno, folder);
            return false;
        }
        folders_[wd] = {relative, key(info)};
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kindError;
            const std::string name = it->path().filename().string();
            if (!name.starts_with('.') && it->is_directory(kindError)) {
                watchTree(relative / name);
            }
        }
        return true;
    }

    void unwatchTree(const fs::path& relative) {
        for (auto it = folders_.begin(); it != folders_.end();) {
            if (isWithin(it->second.relative, relative)) {
                ::inotify_rm_watch(fd_, it->first);
                watchedFolders_.erase(it->second.id);
                it = folders_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void handle(const inotify_event& event, const std::string& name,
                catalogue::DiskEventBatch& batch) {
        if ((event.mask & IN_Q_OVERFLOW) != 0) {
            batch.push_back({DiskEventKind::Overflow, {}, false});
            return;
        }
        if ((event.mask & IN_IGNORED) != 0) {
            if (auto it = folders_.find(event.wd); it != folders_.end()) {
                watchedFolders_.erase(it->second.id);
                folders_.erase(it);
            }
            return;
        }
        const auto folder = folders_.find(event.wd);
        if (folder == folders_.end() || name.empty()) {
            return;
        }
        const fs::path relative = folder->second.relative / name;
        const bool isFolder = (event.mask & IN_ISDIR) != 0;
        const DiskEventKind kind = kindOf(event.mask);
        if (isFolder && !name.starts_with('.')) {
            if (kind == DiskEventKind::Created || kind == DiskEventKind::MovedIn) {
                watchTree(relative);
            } else if (kind == DiskEventKind::MovedOut || kind == DiskEventKind::Removed) {
                unwatchTree(relative);
            }
        }
        batch.push_back({kind, fromPath(relative), isFolder});
    }

    static DiskEventKind kindOf(std::uint32_t mask) {
        if ((mask & IN_CREATE) != 0) {
            return DiskEventKind::Created;
        }
        if ((mask & IN_DELETE) != 0) {
            return DiskEventKind::Removed;
        }
        if ((mask & IN_MOVED_FROM) != 0) {
            return DiskEventKind::MovedOut;
        }
        if ((mask & IN_MOVED_TO) != 0) {
            return DiskEventKind::MovedIn;
        }
        return DiskEventKind::Changed;
    }

    static bool isWithin(const fs::path& path, const fs::path& folder) {
        auto p = path.begin();
        for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
            if (p == path.end() || *p != *f) {
                return false;
            }
        }
        return true;
    }

    void report(int error, const fs::path& folder) {
        if (error == ENOSPC) {
            if (!limitReported_) {
                limitReported_ = true;
                problem_ = "The system's limit of watched folders is reached "
                           "(fs.inotify.max_user_watches): some folders follow only on F5.";
            }
            return;
        }
        problem_ = folder.string() + ": " + std::strerror(error);
    }

    using FolderId = std::pair<dev_t, ino_t>;
    static FolderId key(const struct stat& info) { return {info.st_dev, info.st_ino}; }

    struct Watched {
        fs::path relative;
        FolderId id;
    };

    int fd_;
    fs::path root_;
    std::unordered_map<int, Watched> folders_;
    std::set<FolderId> watchedFolders_;
    std::string problem_;
    bool limitReported_ = false;
};

} // namespace

std::unique_ptr<FolderWatcher> FolderWatcher::create(const fs::path& root, std::string& problem) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return nullptr;
    }
    auto watcher = std::make_unique<InotifyWatcher>(fd, root);
    if (!watcher->start(problem)) {
        return nullptr;
    }
    return watcher;
}

} // namespace melovia::platform
