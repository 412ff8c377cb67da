// "melovia print" run as a user runs it; the PDF is read back with poppler's pdftotext and
// pdfinfo.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "apps/melovia/command_runner.h"

namespace {

using namespace melovia::testing;
namespace fs = std::filesystem;

// Each test gets its own folder with 150 songs, and every path it hands to the command lies below
// that folder.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist before the loop, which writes the songs below it.
        root = freshTestFolder("melovia-print-");
        // Enough songs for several pages.
        for (int i = 0; i < 150; ++i) {
            char name[16];
            // Zero padding gives 000 to 149, so name order and number order agree and the tests
            // can look for the first song and the last one by a fixed text.
            std::snprintf(name, sizeof name, "%03d", i);
            // The CCLI number is in every song, so a test can tell whether that column was
            // printed.
            writeFile(root / "songs" / (std::string(name) + ".sng"),
                      "\xEF\xBB\xBF#Title=Lied " + std::string(name) + " für Chöre\n#Key=D\n" +
                          "#Author=Anna Beispiel\n#Melody=Jonas Beispiel\n#CCLI=4711\n---\nText\n");
        }
    }
    void TearDown() override { fs::remove_all(root); }

    // The final "-" sends the text to standard output, where run picks it up. With -layout the
    // words of one printed line stay together, which the searches for "Page 1 of 4" rely on.
    std::string text(const fs::path& pdf) {
        return run("pdftotext -layout " + quoted(pdf) + " -").output;
    }
    // Reads the number after "Pages:", which is six characters long; stoi skips the blanks before
    // it, so "Pages:    4" gives 4. Without such a line the result is -1, which fails a check for
    // at least two pages.
    int pages(const fs::path& pdf) {
        const std::string info = run("pdfinfo " + quoted(pdf)).output;
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    fs::path root;
};

TEST_F(PrintCommand, TheFourFixedColumnsTitleAndFooterOnEveryPage) {
    const fs::path out = root / "songs.pdf";
    const CommandRun result =
        run(meloviaCommand("print " + quoted(root / "songs") + " " + quoted(out)));
    // An assertion, since without a PDF the checks below would only add noise.
    ASSERT_EQ(result.status, 0) << result.output;
    const int count = pages(out);
    EXPECT_GE(count, 2);
    const std::string content = text(out);
    // Equal first and last positions mean at most one occurrence. Both are npos when the heading
    // is absent, so the next check is needed as well.
    EXPECT_EQ(content.find("Songübersicht"), content.rfind("Songübersicht")) << "first page only";
    EXPECT_NE(content.find("Songübersicht"), std::string::npos) << content;
    for (const char* caption : {"Title", "Key", "Text", "Music"}) {
        EXPECT_NE(content.find(caption), std::string::npos) << caption;
    }
    EXPECT_EQ(content.find("CCLI"), std::string::npos) << "only the four fixed columns";
    EXPECT_NE(content.find("Lied 000 für Chöre"), std::string::npos);
    EXPECT_NE(content.find("Lied 149 für Chöre"), std::string::npos);
    // The total is part of each footer: with four pages the loop looks for "Page 1 of 4" up to
    // "Page 4 of 4".
    for (int page = 1; page <= count; ++page) {
        const std::string footer = "Page " + std::to_string(page) + " of " + std::to_string(count);
        EXPECT_NE(content.find(footer), std::string::npos) << footer;
    }
}

TEST_F(PrintCommand, GermanCaptionsAndFooterWithChosenColumns) {
    const fs::path out = root / "lieder.pdf";
    const CommandRun result =
        run(meloviaCommand("print " + quoted(root / "songs") + " " + quoted(out) +
                           " --columns Title,CCLI --language de"));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string content = text(out);
    EXPECT_NE(content.find("Titel"), std::string::npos) << content;
    EXPECT_NE(content.find("CCLI"), std::string::npos);
    EXPECT_NE(content.find("4711"), std::string::npos);
    // The key column is not among the chosen ones, so its German caption must be absent.
    EXPECT_EQ(content.find("Tonart"), std::string::npos);
    EXPECT_NE(content.find("Seite 1 von " + std::to_string(pages(out))), std::string::npos)
        << content;
}

TEST_F(PrintCommand, WrongInputGivesAMessageAndNoFile) {
    const fs::path out = root / "out.pdf";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each case breaks one thing in an otherwise valid call, so the message can be tied to that
    // argument.
    const std::vector<Case> cases{
        {quoted(root / "missing") + " " + quoted(out), "no such folder"},
        {quoted(root / "songs") + " " + quoted(out) + " --columns Titel", "unknown column"},
        {quoted(root / "songs") + " " + quoted(root / "out.txt"), "must end in .pdf"},
        {quoted(root / "songs") + " " + quoted(out) + " --language fr", "de or en"},
        {quoted(root / "songs") + " " + quoted(root / "none/out.pdf"), "Cannot create"},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(meloviaCommand("print " + c.arguments));
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
}

// An output folder that is not there is said once, not once per page Qt tried to paint.
TEST_F(PrintCommand, AMissingOutputFolderIsOneMessage) {
    // This result keeps standard error in a field of its own, so its lines can be counted.
    const ToolRun result = runMelovia(
        {"print", (root / "songs").string(), (root / "none/out.pdf").string(), "--language", "en"},
        root);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.starts_with("melovia: Cannot create file")) << result.err;
    // One newline means one line, however many pages the songs would fill.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // The command must not create the missing folder either.
    EXPECT_FALSE(fs::exists(root / "none"));
}

} // namespace
