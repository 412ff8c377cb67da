#include "platform/folder_watcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/path_conversion.h"
#include "platform_test_environment.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;
using catalogue::DiskEvent;
using catalogue::DiskEventBatch;
using catalogue::DiskEventKind;

class FolderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = platformTestFolder() / ("watch-" + std::to_string(counter_++));
        fs::create_directories(root_ / "Advent");
        std::string problem;
        watcher_ = FolderWatcher::create(root_, problem);
        ASSERT_TRUE(watcher_) << problem;
    }

    // Collects events until one matches or five seconds pass; the watcher is asynchronous on
    // Windows and the kernel's queue may lag on a busy machine.
    void waitFor(DiskEventKind kind, const fs::path& relative, bool isFolder) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const std::u16string wanted = fromPath(relative.lexically_normal().make_preferred());
        for (;;) {
            for (DiskEvent& event : watcher_->takeEvents()) {
                seen_.push_back(event);
            }
            for (std::size_t i = 0; i < seen_.size(); ++i) {
                const DiskEvent& event = seen_[i];
                if (event.kind == kind && event.relativePath == wanted &&
                    event.isFolder == isFolder) {
                    seen_.erase(seen_.begin(), seen_.begin() + static_cast<long>(i) + 1);
                    return;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "no event for " << relative.string() << " among " << seen_.size()
                              << "; watcher: " << watcher_->takeProblem();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void write(const fs::path& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    static inline int counter_ = 0;
    fs::path root_;
    std::unique_ptr<FolderWatcher> watcher_;
    DiskEventBatch seen_;
};

// Wine 8 reports nothing from sub-folders that existed before the watch began (Windows does),
// so the sub-folder case is the one below, where the folder appears after the start.
TEST_F(FolderWatcherTest, SeesFilesWrittenRenamedAndRemoved) {
    write("A.sng", "#Title=A\r\n");
    waitFor(DiskEventKind::Created, "A.sng", false);
    fs::rename(root_ / "A.sng", root_ / "B.sng");
    waitFor(DiskEventKind::MovedOut, "A.sng", false);
    waitFor(DiskEventKind::MovedIn, "B.sng", false);
    fs::remove(root_ / "B.sng");
    waitFor(DiskEventKind::Removed, "B.sng", false);
}

TEST_F(FolderWatcherTest, FollowsFoldersThatAppearAfterTheStart) {
    fs::create_directories(root_ / "Neu");
    waitFor(DiskEventKind::Created, "Neu", true);
    write("Neu/C.sng", "#Title=C\r\n");
    waitFor(DiskEventKind::Created, "Neu/C.sng", false);
}

// Removed trees and folders moved elsewhere leave no watch behind that names them: what
// appears under the same names later, or under the new name, is reported where it is.
TEST_F(FolderWatcherTest, FollowsFoldersAfterTreesAreRemovedAndMoved) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP() << "Wine reports no changes below a removed and recreated tree";
    }
    fs::create_directories(root_ / "Neu/Eins/Zwei");
    waitFor(DiskEventKind::Created, "Neu", true);
    write("Neu/Eins/Zwei/A.sng", "#Title=A\r\n");
    waitFor(DiskEventKind::Created, "Neu/Eins/Zwei/A.sng", false);
    for (int i = 0; i < 50; ++i) {
        fs::create_directories(root_ / "Neu" / ("f" + std::to_string(i)));
    }
    fs::remove_all(root_ / "Neu");
    waitFor(DiskEventKind::Removed, "Neu", true);
    fs::create_directories(root_ / "Neu/Eins");
    waitFor(DiskEventKind::Created, "Neu", true);
    write("Neu/Eins/B.sng", "#Title=B\r\n");
    waitFor(DiskEventKind::Created, "Neu/Eins/B.sng", false);
    fs::rename(root_ / "Neu", root_ / "Advent/Alt");
    waitFor(DiskEventKind::MovedIn, "Advent/Alt", true);
    write("Advent/Alt/Eins/C.sng", "#Title=C\r\n");
    waitFor(DiskEventKind::Created, "Advent/Alt/Eins/C.sng", false);
}

// Deep in a chain whose middle folder was renamed, changes and the chain's removal, folder
// by folder from the bottom, are reported under the new name.
TEST_F(FolderWatcherTest, NamesTheFoldersOfARenamedChainWhenItIsRemoved) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP() << "Wine reports no changes below a removed and recreated tree";
    }
    fs::create_directories(root_ / "Kette/a/b/c/d");
    waitFor(DiskEventKind::Created, "Kette", true);
    write("Kette/a/b/c/d/A.sng", "#Title=A\r\n");
    waitFor(DiskEventKind::Created, "Kette/a/b/c/d/A.sng", false);
    write("Kette/a/B.sng", "#Title=B\r\n");
    waitFor(DiskEventKind::Created, "Kette/a/B.sng", false);
    fs::rename(root_ / "Kette/a/b", root_ / "Kette/a/neu");
    waitFor(DiskEventKind::MovedIn, "Kette/a/neu", true);
    write("Kette/a/neu/c/d/C.sng", "#Title=C\r\n");
    waitFor(DiskEventKind::Created, "Kette/a/neu/c/d/C.sng", false);
    fs::remove_all(root_ / "Kette/a");
    for (const char* removed : {"Kette/a/neu/c/d", "Kette/a/neu/c", "Kette/a/neu", "Kette/a"}) {
        waitFor(DiskEventKind::Removed, removed, true);
    }
}

TEST(FolderWatcher, AMissingFolderCannotBeWatchedAndSaysWhy) {
    std::string problem;
    EXPECT_FALSE(FolderWatcher::create(platformTestFolder() / "does-not-exist", problem));
    EXPECT_FALSE(problem.empty());
}

} // namespace
} // namespace melovia::platform
