/*
 * Saves and loads PluginSettings through a file in a temporary folder and checks the exact text
 * written, the values read back, and what remains after a broken file or a failed save. Each test
 * calls load first, even without a file: it creates the folder and remembers the path that save,
 * which takes none, writes to. Errors come back as an optional text, with nullopt for success, and
 * a missing file is no error. To prove that a value really went through the file, tests read it
 * into a second PluginSettings.
 */
#include "core/settings/plugin_settings.h"
#include "core/stream/object_stream.h"

#include "core/catalogue/temp_song_folder.h"
#include "core/fileio/file_writer_override.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace melovia::settings {
namespace {

namespace fs = std::filesystem;

class IniSFSTest : public ::testing::Test {
protected:
    std::string readFile() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Does not create folders: load or create_directories must have run before, or nothing is
    // written.
    void writeFile(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }

    // The three members are initialised in this order and each builds on the one before, so they
    // must not be rearranged.
    catalogue::testing::TempSongFolder temp_;
    const fs::path folder_ = temp_.path() / "config";
    const fs::path file_ = folder_ / "Korvane" / "Melovia.cfg";
};

TEST_F(IniSFSTest, FirstRunCreatesTheFolderAndKeepsTheInitialValues) {
    PluginSettings settings;
    EXPECT_EQ(settings.load(file_), std::nullopt);
    EXPECT_TRUE(fs::is_directory(file_.parent_path()));
    // The hidden columns do not start empty, which matters for the test of the emptied list below.
    EXPECT_EQ(settings.hiddenColumns().strings(),
              (std::vector<std::u16string>{u"Titel #2", u"Titel #3", u"Titel #4"}));
    EXPECT_TRUE(settings.columnOrder().strings().empty());
    EXPECT_EQ(settings.formStorage().count(), 0U);
    EXPECT_FALSE(settings.printVisibleColumns());
    EXPECT_EQ(settings.settingsFileName(), file_);
}

TEST_F(IniSFSTest, SavesTheTextFormAndLoadsItBack) {
    PluginSettings settings;
    ASSERT_EQ(settings.load(file_), std::nullopt);
    SavedPlacement& item = settings.formStorage().addItem();
    item.formName = u"TMeloviaForm";
    item.left = 225;
    item.top = 154;
    item.width = 960;
    item.height = 660;
    settings.columnOrder().strings() = {u"Title", u"AblaufplanIndex"};
    ASSERT_EQ(settings.save(), std::nullopt);
    // The text is compared as a whole, so the order of the properties is fixed too.
    // PrintVisibleColumns is written even when False, and WindowState although it was never set
    // here.
    EXPECT_EQ(readFile(), "object IniSFS: TIniSFS\r\n"
                          "  FormStorage = <\r\n"
                          "    item\r\n"
                          "      FormName = 'TMeloviaForm'\r\n"
                          "      Left = 225\r\n"
                          "      Top = 154\r\n"
                          "      Width = 960\r\n"
                          "      Height = 660\r\n"
                          "      WindowState = wsNormal\r\n"
                          "    end>\r\n"
                          "  HiddenColumns.Strings = (\r\n"
                          "    'Titel #2'\r\n"
                          "    'Titel #3'\r\n"
                          "    'Titel #4')\r\n"
                          "  ColumnOrder.Strings = (\r\n"
                          "    'Title'\r\n"
                          "    'AblaufplanIndex')\r\n"
                          "  PrintVisibleColumns = False\r\n"
                          "end\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "Korvane" / "Melovia.$$$"));

    // The second round replaces an existing file and uses values unlike the initial ones, among
    // them a caption outside ASCII, so that a value lost on the way cannot pass unnoticed.
    settings.formStorage().itemAt(0).windowState = WindowState::Maximized;
    settings.hiddenColumns().strings() = {u"\u00DCbersetzung"};
    settings.setPrintVisibleColumns(true);
    ASSERT_EQ(settings.save(), std::nullopt);
    PluginSettings loaded;
    ASSERT_EQ(loaded.load(file_), std::nullopt);
    EXPECT_EQ(loaded.formStorage(), settings.formStorage());
    EXPECT_EQ(loaded.hiddenColumns(), settings.hiddenColumns());
    EXPECT_EQ(loaded.columnOrder(), settings.columnOrder());
    EXPECT_TRUE(loaded.printVisibleColumns());
}

TEST_F(IniSFSTest, TheLyricsSwitchIsWrittenOnlyWhenOnAndReadBack) {
    PluginSettings settings;
    ASSERT_EQ(settings.load(file_), std::nullopt);
    ASSERT_EQ(settings.save(), std::nullopt);
    // Unlike PrintVisibleColumns, the switch leaves no trace in the file while it is off.
    EXPECT_EQ(readFile().find("SearchLyrics"), std::string::npos);
    settings.setSearchLyrics(true);
    ASSERT_EQ(settings.save(), std::nullopt);
    EXPECT_NE(readFile().find("  SearchLyrics = True\r\n"), std::string::npos);
    PluginSettings loaded;
    ASSERT_EQ(loaded.load(file_), std::nullopt);
    EXPECT_TRUE(loaded.searchLyrics());
}

TEST_F(IniSFSTest, AnEmptyHiddenListIsNotWrittenSoTheInitialCaptionsReturn) {
    PluginSettings settings;
    ASSERT_EQ(settings.load(file_), std::nullopt);
    settings.hiddenColumns().strings().clear();
    ASSERT_EQ(settings.save(), std::nullopt);
    EXPECT_EQ(readFile().find("HiddenColumns"), std::string::npos);
    PluginSettings loaded;
    ASSERT_EQ(loaded.load(file_), std::nullopt);
    // The new object starts with its three captions, and as the file does not name the list,
    // nothing replaces them.
    EXPECT_EQ(loaded.hiddenColumns().strings().size(), 3U);
}

TEST_F(IniSFSTest, ABrokenFileReportsLineAndNameAndKeepsWhatWasRead) {
    fs::create_directories(file_.parent_path());
    writeFile(
        "object IniSFS: TIniSFS\r\n  PrintVisibleColumns = True\r\n  ColumnOrder.Strings = (\r\n"
        "    'Title'\r\n  ?\r\nend\r\n");
    PluginSettings settings;
    const auto error = settings.load(file_);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Invalid property value on line 5\r\nMelovia.cfg");
    // The whole text is parsed before anything is applied.
    EXPECT_FALSE(settings.printVisibleColumns());

    // This text can be parsed, so its properties are applied one after the other. The unknown one
    // does not keep ColumnOrder from being read, and Title stays in the list although the 5 behind
    // it is not a string. The load still reports an error.
    writeFile("object IniSFS: TIniSFS\r\n  PrintVisibleColumns = True\r\n  Unknown = 1\r\n"
              "  ColumnOrder.Strings = ('Title' 5)\r\nend\r\n");
    EXPECT_TRUE(settings.load(file_).has_value());
    EXPECT_TRUE(settings.printVisibleColumns());
    EXPECT_EQ(settings.columnOrder().strings(), std::vector<std::u16string>{u"Title"});
}

TEST_F(IniSFSTest, AFailedSaveReportsTheTemporaryFileAndKeepsTheOldOne) {
    PluginSettings settings;
    ASSERT_EQ(settings.load(file_), std::nullopt);
    // Stands for an earlier file, so the last check can tell whether the failed save touched it.
    writeFile("old");
    // Needs a name: the override has to live until save has run, and an unnamed object would be
    // gone at the end of its own statement. The function is given the path of the temporary file
    // and reports a failure without writing.
    const fileio::FileWriterOverride diskFull([](const fs::path& temporary, std::string_view) {
        return std::optional<std::string>("Cannot write file \"" + temporary.string() +
                                          "\". No space left on device");
    });
    const auto error = settings.save();
    ASSERT_TRUE(error.has_value());
    // The error from the writer reaches the caller with the temporary name in it, which shows that
    // save did not write to the settings file directly.
    EXPECT_NE(error->find("Melovia.cfg.1.$$$"), std::string::npos) << *error;
    EXPECT_EQ(readFile(), "old");
}

} // namespace
} // namespace melovia::settings
