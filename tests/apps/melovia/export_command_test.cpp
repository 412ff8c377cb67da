// "melovia export" run as a user runs it; the workbooks are read back by independent
// readers: xlrd for .xls, the zip and XML of the .xlsx through Python's standard library.

#include <gtest/gtest.h>

#include "apps/melovia/command_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace melovia::testing;
namespace fs = std::filesystem;

// Prints every cell as "row,column,type:value" lines, one sheet, as Python's repr.
std::string readXls(const fs::path& file) {
    // Python prints the row and column counts, then the first three rows and the last one, each as
    // its index and a list of (ctype, value) pairs. Four rows give 0, 1, 2, 3; two rows give 0, 1,
    // 1, so a short sheet shows its last row twice. In xlrd a ctype of 0 is an empty cell, 1 text,
    // 2 a number and 4 a boolean.
    return run("/usr/bin/python3 -c \"import sys, xlrd\n"
               "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
               "print(s.nrows, s.ncols)\n"
               "for r in list(range(min(s.nrows, 3))) + [s.nrows - 1]:\n"
               "    print(r, [(c.ctype, c.value) for c in s.row(r)])\" " +
               quoted(file))
        .output;
}

// Cuts up the first worksheet's XML with regular expressions, so the result shows what is stored
// and not what a workbook library makes of it. The row count comes first, then the first three
// rows and the last one as lists of (column letters, t attribute, text).
std::string readXlsx(const fs::path& file) {
    // The script sits inside double quotes for the shell, so the patterns write a dot where the
    // XML has a double quote. The four backslashes before w become two in the C++ string and one
    // after the shell, which leaves Python the \w it needs.
    return run("/usr/bin/python3 -c \"import sys, zipfile, re\n"
               "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
               "rows = re.findall(r'<row [^>]*>(.*?)</row>', x)\n"
               "print(len(rows))\n"
               "for r in rows[:3] + rows[-1:]:\n"
               "    print(re.findall(r'<c r=.([A-Z]+)[0-9]+.[^>]*?(?: "
               "t=.(\\\\w+).)?>(?:<is><t>|<v>)(.*?)<', r))\" " +
               quoted(file))
        .output;
}

// Gives each test a folder with three songs that range from all fields filled to a title alone.
// Tests write their workbooks beside the songs folder, so an exported file does not lie among the
// input.
class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        root = freshTestFolder("melovia-export-");
        writeFile(root / "songs/Deutsch/Großer Gott.sng",
                  "\xEF\xBB\xBF#Title=Großer Gott, wir loben dich\n#Key=F\n#Author=Ignaz Franz\n"
                  "#Melody=Wien 1774\n#LangCount=1\n#Chords=1\n---\nGroßer Gott\n");
        writeFile(root / "songs/English/Abide.sng",
                  "#Title=Abide with Me\n#Key=Es\n#Author=Henry Francis Lyte\n"
                  "#Melody=William Henry Monk\n#LangCount=2\n---\nAbide with me\n");
        writeFile(root / "songs/Ελληνικά.sng", "\xEF\xBB\xBF#Title=Ἅγιος ὁ Θεός\n---\nἍγιος\n");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(ExportCommand, XlsHoldsTheSongsSortedByTitleWithTheirKinds) {
    const fs::path out = root / "songs.xls";
    // Columns are asked for by internal names, which need not be the captions: HasChords is headed
    // Chords, and Musik is headed Music and filled from the #Melody line.
    const CommandRun result =
        run(meloviaCommand("export " + quoted(root / "songs") + " " + quoted(out) +
                           " --columns Title,Key,HasChords,LangCount,Musik"));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string cells = readXls(out);
    EXPECT_NE(cells.find("4 5"), std::string::npos) << cells;
    EXPECT_NE(cells.find("0 [(1, 'Title'), (1, 'Key'), (1, 'Chords'), (1, 'LangCount'), (1, "
                         "'Music')]"),
              std::string::npos)
        << cells;
    // xlrd gives every number as a float, so a count of 2 reads back as 2.0. Without a #Chords
    // line the cell is a stored false, not an empty cell.
    EXPECT_NE(cells.find("1 [(1, 'Abide with Me'), (1, 'Es'), (4, 0), (2, 2.0), (1, 'William "
                         "Henry Monk')]"),
              std::string::npos)
        << cells;
    EXPECT_NE(cells.find("2 [(1, 'Großer Gott, wir loben dich'), (1, 'F'), (4, 1), (2, 1.0), "
                         "(1, 'Wien 1774')]"),
              std::string::npos)
        << cells;
    // A missing key is a text cell with an empty string, but a missing language count is an empty
    // cell of ctype 0, so it cannot be mistaken for a count of zero.
    EXPECT_NE(cells.find("3 [(1, 'Ἅγιος ὁ Θεός'), (1, ''), (4, 0), (0, ''), (1, '')]"),
              std::string::npos)
        << cells;
}

TEST_F(ExportCommand, XlsxHoldsTheSameCellsWithGermanCaptions) {
    const fs::path out = root / "songs.xlsx";
    const CommandRun result =
        run(meloviaCommand("export " + quoted(root / "songs") + " " + quoted(out) +
                           " --columns Title,HasChords,LangCount --language de"));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string cells = readXlsx(out);
    EXPECT_NE(cells.find("4\n[('A', 'inlineStr', 'Titel'), ('B', 'inlineStr', 'Akkorde'), "
                         "('C', 'inlineStr', 'LangCount')]"),
              std::string::npos)
        << cells;
    // The number cell carries no t attribute, hence the empty second entry.
    EXPECT_NE(cells.find("[('A', 'inlineStr', 'Großer Gott, wir loben dich'), ('B', 'b', '1'), "
                         "('C', '', '1')]"),
              std::string::npos)
        << cells;
    // The list ends after column B because the missing language count leaves nothing for column C
    // that the pattern matches.
    EXPECT_NE(cells.find("[('A', 'inlineStr', 'Ἅγιος ὁ Θεός'), ('B', 'b', '0')]"),
              std::string::npos)
        << cells;
}

TEST_F(ExportCommand, FiveThousandSongsInBothFormats) {
    for (int i = 0; i < 5000; ++i) {
        char name[32];
        // Leading zeros make the order by title the same as the order by number, so Lied 4999 ends
        // up in the last row, which both readers print.
        std::snprintf(name, sizeof name, "%04d", i);
        writeFile(root / "many" / (std::string(name) + ".sng"),
                  "\xEF\xBB\xBF#Title=Lied " + std::string(name) + " für Chöre\n---\nText\n");
    }
    for (const char* extension : {".xls", ".xlsx"}) {
        const fs::path out = root / (std::string("many") + extension);
        const CommandRun result = run(meloviaCommand("export " + quoted(root / "many") + " " +
                                                     quoted(out) + " --columns Title"));
        ASSERT_EQ(result.status, 0) << result.output;
        const std::string cells = std::string(extension) == ".xls" ? readXls(out) : readXlsx(out);
        EXPECT_NE(cells.find("5001"), std::string::npos) << cells;
        EXPECT_NE(cells.find("Lied 4999 für Chöre"), std::string::npos) << cells;
    }
}

TEST_F(ExportCommand, ScheduleSongsComeInScheduleOrder) {
    // The plan names files relative to the songs folder. #223 is the character code of ß, written
    // outside the quotes as Delphi text forms do, so the third entry is Großer Gott.sng. Notes.txt
    // must leave no row, which makes 3 rows: the captions and two songs.
    writeFile(root / "plan.col",
              "object AblaufPlanItems: TAblaufPlanItems\n"
              "  items = <\n"
              "    item\n      FileName = 'English/Abide.sng'\n    end\n"
              "    item\n      FileName = 'Notes.txt'\n    end\n"
              "    item\n      FileName = 'Deutsch/Gro'#223'er Gott.sng'\n    end>\n"
              "end\n");
    const fs::path out = root / "plan.xls";
    const CommandRun result =
        run(meloviaCommand("export " + quoted(root / "songs") + " " + quoted(out) +
                           " --columns Title --schedule " + quoted(root / "plan.col")));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string cells = readXls(out);
    EXPECT_NE(cells.find("3 1"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1 [(1, 'Abide with Me')]"), std::string::npos) << cells;
    EXPECT_NE(cells.find("2 [(1, 'Großer Gott, wir loben dich')]"), std::string::npos) << cells;
}

TEST_F(ExportCommand, AScheduleSongOutsideTheSongFolderHasNoFolder) {
    // The plan reaches this song by its full path. By title it would come before Großer Gott, so
    // finding it in row 2 also shows that the plan's order is kept.
    writeFile(root / "elsewhere/Fremd.sng", "#Title=Fremd\n---\nText\n");
    writeFile(root / "plan.col",
              "object AblaufPlanItems: TAblaufPlanItems\n"
              "  items = <\n"
              "    item\n      FileName = 'Deutsch/Gro'#223'er Gott.sng'\n    end\n"
              "    item\n      FileName = '" +
                  (root / "elsewhere/Fremd.sng").string() +
                  "'\n    end>\n"
                  "end\n");
    const fs::path out = root / "plan.xls";
    const ToolRun result =
        runMelovia({"export", (root / "songs").string(), out.string(), "--columns", "Title,Folder",
                    "--language", "en", "--schedule", (root / "plan.col").string()},
                   root);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string cells = readXls(out);
    // The folder is given relative to the songs folder, with a leading slash.
    EXPECT_NE(cells.find("1 [(1, 'Großer Gott, wir loben dich'), (1, '/Deutsch')]"),
              std::string::npos)
        << cells;
    EXPECT_NE(cells.find("2 [(1, 'Fremd'), (1, '')]"), std::string::npos) << cells;
}

TEST_F(ExportCommand, WithoutALanguageOptionTheWindowsRuleDecides) {
    const fs::path out = root / "songs.xls";
    // No settings file exists below this folder yet, so the cases in the table are decided by the
    // environment alone.
    const std::string config = "XDG_CONFIG_HOME=" + (root / "config").string();
    struct Case {
        std::vector<std::string> environment;
        std::string caption;
    };
    // LANGUAGE wins over the locale variables, even over LC_ALL=C. Variables that are set but
    // empty count as not set, so the second case falls through to LANG.
    const std::vector<Case> cases{
        {{config, "LANGUAGE=de", "LC_ALL=C"}, "'Titel'"},
        {{config, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, "'Titel'"},
        {{config, "LANGUAGE=en", "LANG=de_DE.UTF-8"}, "'Title'"},
    };
    for (const Case& c : cases) {
        const ToolRun result =
            runMelovia({"export", (root / "songs").string(), out.string(), "--columns", "Title"},
                       root, c.environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(readXls(out).find("0 [(1, " + c.caption + ")]"), std::string::npos)
            << c.environment.back();
    }
    // The host's own setting comes first, as in the window.
    writeFile(root / "config/Korvane/Korvane.ini", "[General]\nLanguage=English\n");
    // LANGUAGE asks for German, so the English caption has to come from the settings file just
    // written.
    const ToolRun result =
        runMelovia({"export", (root / "songs").string(), out.string(), "--columns", "Title"}, root,
                   {config, "LANGUAGE=de"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(readXls(out).find("0 [(1, 'Title')]"), std::string::npos);
}

TEST_F(ExportCommand, WrongInputGivesAMessageAndNoFile) {
    const fs::path out = root / "out.xls";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases{
        {quoted(root / "missing") + " " + quoted(out), "no such folder"},
        {quoted(root / "songs") + " " + quoted(out) + " --columns Title,Tonart",
         "unknown column \"Tonart\""},
        {quoted(root / "songs") + " " + quoted(root / "out.csv"), "must end in .xls or .xlsx"},
        {quoted(root / "songs") + " " + quoted(root / "no/such/folder/out.xls"), "Cannot"},
        {quoted(root / "songs") + " " + quoted(out) + " --schedule " + quoted(root / "none.col"),
         "no such schedule file"},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(meloviaCommand("export " + c.arguments));
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1)
        << "only the songs folder is left, no temporary file";
}

TEST_F(ExportCommand, AFailedWriteKeepsTheOldWorkbook) {
    const fs::path out = root / "songs.xls";
    writeFile(out, "old workbook");
    // Every temporary name is taken (by folders, which no one removes as stale).
    for (int number = 1; number <= 1000; ++number) {
        // The names run from songs.xls.1.$$$ to songs.xls.1000.$$$. The range has to cover the
        // names the writer tries; with a free one left the export could succeed, and the status
        // check would fail.
        fs::create_directory(root / ("songs.xls." + std::to_string(number) + ".$$$"));
    }
    const CommandRun result =
        run(meloviaCommand("export " + quoted(root / "songs") + " " + quoted(out)));
    EXPECT_NE(result.status, 0) << result.output;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "old workbook");
}

} // namespace
