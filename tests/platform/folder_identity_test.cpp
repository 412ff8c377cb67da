/*
 * Checks that a folder's identity string depends on the folder and not on the path that leads to
 * it: a detour or a link gives the same string, another folder a different one, and a missing
 * folder an error.
 */
#include "platform/folder_identity.h"

#include <gtest/gtest.h>

#include <random>

namespace fs = std::filesystem;
using melovia::platform::folderIdentity;

TEST(FolderIdentity, SameFolderThroughALinkAndOnlyThen) {
    std::random_device random;
    const fs::path root =
        fs::temp_directory_path() / ("melovia-identity-" + std::to_string(random()));
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    std::error_code error;
    const std::string a = folderIdentity(root / "a", error);
    ASSERT_FALSE(error) << error.message();
    // The detour passes through "b", which must exist for POSIX to resolve the "..".
    EXPECT_EQ(folderIdentity(root / "b" / ".." / "a", error), a);
    EXPECT_NE(folderIdentity(root / "b", error), a);
    fs::create_directory_symlink(root / "a", root / "link", error);
    if (!error) {
        EXPECT_EQ(folderIdentity(root / "link", error), a);
    }
    folderIdentity(root / "missing", error);
    EXPECT_TRUE(error);
    fs::remove_all(root, error);
}
