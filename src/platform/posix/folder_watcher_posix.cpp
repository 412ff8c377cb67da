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
#include <vector>

#include "core/text/unicode_conversion.h"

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
        if (!watchTree(noParent, std::string())) {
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
    using FolderId = std::pair<dev_t, ino_t>;
    static FolderId key(const struct stat& info) { return {info.st_dev, info.st_ino}; }

    static constexpr int noParent = -1; // the root's parent
    static constexpr int orphaned = -2; // the parent is gone
    static constexpr std::size_t notOnCursor = static_cast<std::size_t>(-1);

    struct Watched {
        int parent = noParent;
        std::string name; // within the parent; empty for the root
        FolderId id;
        std::unordered_map<std::string, int> children; // watched subfolders by name
        std::size_t onCursor = notOnCursor;            // its place on the kept path
    };

    struct CursorStep {
        Watched* folder; // stays put: the map's entries do not move
        std::size_t pathLength;
    };

    // Adds watches for a folder (`name` in the watched folder `parent`, or the root) and
    // everything below it. False when the folder itself could not be watched.
    bool watchTree(int parent, const std::string& name) {
        const fs::path folder = root_ / relativeOf(parent) / name;
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !watchedFolders_.insert(key(info)).second) {
            return true; // gone already, or reached twice through links
        }
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), watchMask);
        if (wd < 0) {
            watchedFolders_.erase(key(info));
            report(errno, folder);
            return false;
        }
        if (const auto old = folders_.find(wd); old != folders_.end()) {
            leaveCursor(old->second);
        }
        folders_[wd] = {parent, name, key(info), {}, notOnCursor};
        if (parent != noParent) {
            folders_[parent].children[name] = wd;
        }
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kindError;
            const std::string child = it->path().filename().string();
            if (!child.starts_with('.') && it->is_directory(kindError)) {
                watchTree(wd, child);
            }
        }
        return true;
    }

    // Drops the watches of the folder `name` in `parent` and of everything below it: one
    // step per watch, so a burst of removals costs what it removes, not what is watched.
    void unwatchTree(int parent, const std::string& name) {
        const auto folder = folders_.find(parent);
        if (folder == folders_.end()) {
            return;
        }
        const auto child = folder->second.children.find(name);
        if (child == folder->second.children.end()) {
            return;
        }
        std::vector<int> pending{child->second};
        folder->second.children.erase(child);
        while (!pending.empty()) {
            const int wd = pending.back();
            pending.pop_back();
            const auto it = folders_.find(wd);
            if (it == folders_.end()) {
                continue;
            }
            for (const auto& [childName, childWd] : it->second.children) {
                pending.push_back(childWd);
            }
            ::inotify_rm_watch(fd_, wd);
            watchedFolders_.erase(it->second.id);
            leaveCursor(it->second);
            folders_.erase(it);
        }
    }

    // A watch removed by the system (its folder is gone): itself only, since the system
    // says so for every watch below it too.
    void forget(int wd) {
        const auto it = folders_.find(wd);
        if (it == folders_.end()) {
            return;
        }
        if (const auto parent = folders_.find(it->second.parent); parent != folders_.end()) {
            parent->second.children.erase(it->second.name);
        }
        for (const auto& [childName, childWd] : it->second.children) {
            if (const auto child = folders_.find(childWd); child != folders_.end()) {
                child->second.parent = orphaned; // its own IGNORED follows
            }
        }
        watchedFolders_.erase(it->second.id);
        leaveCursor(it->second);
        folders_.erase(it);
    }

    // The folder of a watch relative to the root. Each watch keeps only its own name, so a
    // deep chain of folders costs memory per folder, not per folder and depth. The path last
    // asked for is kept with the watches along it: the next one asked is mostly close by (a
    // tree is watched top down and removed bottom up), so it is found by going up to the
    // first watch on that path and down again, not up to the root: a burst costs what its
    // paths hold, not what they hold times their depth.
    std::string relativeOf(int wd) {
        std::vector<Watched*> above; // not on the kept path, deepest first
        std::size_t kept = 0;
        bool reachesRoot = false;
        for (auto it = folders_.find(wd); it != folders_.end();
             it = folders_.find(it->second.parent)) {
            if (it->second.onCursor != notOnCursor) {
                kept = it->second.onCursor + 1;
                reachesRoot = true;
                break;
            }
            if (it->second.parent == noParent) {
                reachesRoot = true;
                break;
            }
            above.push_back(&it->second);
        }
        if (!reachesRoot) {
            // Below a folder gone already: its own IGNORED follows. Named from what is left.
            std::string relative;
            for (auto name = above.rbegin(); name != above.rend(); ++name) {
                relative += relative.empty() ? "" : "/";
                relative += (*name)->name;
            }
            return relative;
        }
        if (above.empty()) {
            // On the kept path (or the root): its beginning, and the path stays.
            return cursorPath_.substr(0, kept == 0 ? 0 : cursor_[kept - 1].pathLength);
        }
        truncateCursor(kept);
        for (auto folder = above.rbegin(); folder != above.rend(); ++folder) {
            cursorPath_ += cursorPath_.empty() ? "" : "/";
            cursorPath_ += (*folder)->name;
            (*folder)->onCursor = cursor_.size();
            cursor_.push_back({*folder, cursorPath_.size()});
        }
        return cursorPath_;
    }

    // Keeps the first `length` watches of the kept path.
    void truncateCursor(std::size_t length) {
        if (length >= cursor_.size()) {
            return;
        }
        for (std::size_t at = length; at < cursor_.size(); ++at) {
            cursor_[at].folder->onCursor = notOnCursor;
        }
        cursor_.resize(length);
        cursorPath_.resize(length == 0 ? 0 : cursor_.back().pathLength);
    }

    // Before a watch is dropped or replaced: the kept path ends above it.
    void leaveCursor(const Watched& folder) {
        if (folder.onCursor != notOnCursor) {
            truncateCursor(folder.onCursor);
        }
    }

    void handle(const inotify_event& event, const std::string& name,
                catalogue::DiskEventBatch& batch) {
        if ((event.mask & IN_Q_OVERFLOW) != 0) {
            batch.push_back({DiskEventKind::Overflow, {}, false});
            return;
        }
        if ((event.mask & IN_IGNORED) != 0) {
            forget(event.wd);
            return;
        }
        const auto folder = folders_.find(event.wd);
        if (folder == folders_.end() || name.empty()) {
            return;
        }
        std::string relative = relativeOf(event.wd);
        relative += relative.empty() ? name : "/" + name;
        const bool isFolder = (event.mask & IN_ISDIR) != 0;
        const DiskEventKind kind = kindOf(event.mask);
        if (isFolder && !name.starts_with('.')) {
            if (kind == DiskEventKind::Created || kind == DiskEventKind::MovedIn) {
                watchTree(event.wd, name);
            } else if (kind == DiskEventKind::MovedOut || kind == DiskEventKind::Removed) {
                unwatchTree(event.wd, name);
            }
        }
        // Converted as text: a path of thousands of parts costs as many to parse.
        batch.push_back({kind, text::fileNameBytesToUtf16(relative), isFolder});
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

    int fd_;
    fs::path root_;
    std::unordered_map<int, Watched> folders_;
    std::set<FolderId> watchedFolders_;
    std::vector<CursorStep> cursor_; // the watches along the path last asked for
    std::string cursorPath_;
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
