#include "platform/file_clipboard.h"

#include <gtest/gtest.h>

#include "core/environment/path_style.h"

using namespace melovia;

// The clipboard as a pasting program sees it. Linux leaves the file clipboard to the window.
TEST(FileClipboard, PutFilesReadsBackThroughTheShell) {
    if (environment::nativePathStyle() == environment::PathStyle::Posix) {
        EXPECT_THROW(platform::fileClipboard().copyFiles(u"/a.sng"), std::runtime_error);
        GTEST_SKIP() << "the window offers files on this system";
    }
    auto& clipboard = platform::fileClipboard();
    clipboard.copyFiles(u"C:\\Lieder\\Gro\u00DFer Gott.sng");
    EXPECT_EQ(clipboard.files(), std::vector<std::u16string>{u"C:\\Lieder\\Gro\u00DFer Gott.sng"});
    EXPECT_EQ(clipboard.dropEffect(), 1u);

    clipboard.cutFiles(std::u16string_view(u"C:\\a.sng\0C:\\b.sng\0", 18));
    EXPECT_EQ(clipboard.files(), (std::vector<std::u16string>{u"C:\\a.sng", u"C:\\b.sng"}));
    EXPECT_EQ(clipboard.dropEffect(), 2u);

    // An empty list reads back as no name or one empty name, as the shell counts it.
    clipboard.copyFiles(u"");
    for (const auto& name : clipboard.files()) {
        EXPECT_TRUE(name.empty());
    }
    EXPECT_EQ(clipboard.dropEffect(), 1u);
}
