#include "platform/recycle_bin.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/path_conversion.h"
#include "platform_test_environment.h"

using namespace melovia;

TEST(RecycleFile, MovesTheFileAway) {
    useTestFolders();
    const auto file = platformTestFolder() / "Gro\xC3\x9F"
                                             "er Gott.sng";
    std::ofstream(file) << "#Title=Test\n---\n";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RecycleFile, AMissingFileIsLeftAlone) {
    const auto file = platformTestFolder() / "missing.sng";
    EXPECT_FALSE(platform::recycleFile(0, platform::fromPath(file), true, true));
}
