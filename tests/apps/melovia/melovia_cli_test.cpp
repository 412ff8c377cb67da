// The command-line tool as a script runs it: a separate process on a small song
// tree, judged by its exit code, what it prints and what it leaves on disk.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/melovia/command_runner.h"
#include "core/catalogue/temp_song_folder.h"

namespace fs = std::filesystem;
using melovia::testing::contentsOf;
using melovia::testing::ToolRun;

namespace {

// The exit codes as the tool's help states them. For search and duplicates 1 means that nothing
// was found and 2 stands for any error, so these names do not fit those two commands.
constexpr int success = 0;
constexpr int failure = 1;
constexpr int usage = 2;

// The song tree every case starts from; "{songs}" in a case stands for its
// folder.
const std::map<std::string, std::string> songTree = {
    {"Amazing Grace.sng", "#Title=Amazing Grace\r\n#Author=John Newton\r\n#LangCount=1\r\n"
                          "---\r\nAmazing grace, how sweet the sound\r\n"},
    {"Hymnen/Gro\xC3\x9F"
     "er Gott.sng",
     "\xEF\xBB\xBF#Title=Gro\xC3\x9F"
     "er Gott\n#LangCount=2\n---\nGro\xC3\x9F"
     "er Gott, wir loben dich\nHoly God, we praise thy name\n"},
    {"Hymnen/kaputt.sng", "#LangCount=zwei\n---\n"},
    {"notes.txt", "not a song"},
    // The text form as the converter writes it, so that a round trip gives the
    // same bytes.
    {"Autosave.col", "object AblaufPlanItems: TAblaufPlanItems\r\n  items = <\r\n    item\r\n"
                     "      Caption = 'Amazing Grace'\r\n      FileName = 'Amazing "
                     "Grace.sng'\r\n"
                     "    end>\r\nend\r\n"},
    {"garbage.col", "no stream at all\n"},
};

// One run of the tool and what must hold afterwards. The arguments, the expected output and the
// expected error may contain {songs} and {config}, which are replaced by the folders of the
// running test; the file names are taken below {songs} already and are not expanded. The members
// with defaults let a case stop after the last one it needs.
struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> output{}; // each appears on standard output
    // On a failure an empty text asks for no particular message, as in
    // StreamOfGarbageWritesNothing; the message still has to begin with the tool's name.
    std::string error{};               // appears on standard error; "": none on success
    std::map<std::string, std::string> filesHave{}; // file below {songs} -> text it contains
    std::vector<std::string> filesGone{};           // files below {songs} that must not exist
    // Covers the songs folder only, so a settings file written below {config} would not count as a
    // change.
    bool treeUnchanged = false;                     // every file keeps its bytes, none is added
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const CliCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds the placeholder, not a real path: run() expands it, but a test that compares it with
// output must call expand() itself. It has to stand above the case table, which copies it while
// the file's globals are initialised in order.
const std::string amazing = "{songs}/Amazing Grace.sng";

// The entries are positional, so a case that needs treeUnchanged must spell out the empty members
// before it. SetOfANumberThatIsNone gives a valid Title before the bad LangCount and still expects
// every file untouched: a bad value must be found before anything is written. Scan expects success
// together with an error text, because a song that cannot be read is skipped with a message and
// does not fail the run.
const CliCase cases[] = {
    // The dispatcher.
    {"Help",
     {"help"},
     success,
     {"usage: melovia COMMAND",
      "set FILE.sng [FILE.sng... --] COLUMN=VALUE... [--if-unchanged "
      "STAMP]\n",
      "scan FOLDER [--json]\n", "search FOLDER WORD... [--lyrics] [--json] [--language de|en]\n",
      "1  failure; for search and duplicates: nothing found\n",
      "2  wrong arguments; for search and duplicates: any error\n"},
     ""},
    {"HelpAsAnOption", {"--help"}, success, {"usage: melovia COMMAND", "stamp FILE\n"}, ""},
    {"HelpOfACommand",
     {"help", "lyrics"},
     success,
     {"usage: melovia lyrics FILE.sng [--lang-count N]\n", "  -h, --help ", "--lang-count N  "},
     ""},
    {"HelpOfAnUnknownCommand", {"help", "tidy"}, usage, {}, "melovia: no command 'tidy'"},
    {"CommandHelpAfterArguments",
     {"set", amazing, "Title=Neu", "-h"},
     success,
     {"usage: melovia set "},
     "",
     {},
     {},
     true},
    {"NoCommand", {}, usage, {}, "melovia: no command given\nusage: melovia COMMAND", {}, {}, true},
    {"UnknownCommand", {"tidy"}, usage, {}, "melovia: unknown command 'tidy'", {}, {}, true},
    {"UnknownOption",
     {"scan", "{songs}", "--jsn"},
     usage,
     {},
     "melovia: unknown option --jsn\nusage: melovia scan FOLDER [--json]\n"},
    {"SwitchWithAValue", {"scan", "{songs}", "--json=yes"}, usage, {}, "takes no value"},
    {"OptionWithoutItsValue",
     {"lyrics", amazing, "--lang-count"},
     usage,
     {},
     "melovia: the option --lang-count needs a value N"},
    {"OptionValueAfterAnEqualsSign",
     {"lyrics", amazing, "--lang-count=2"},
     success,
     {"1\tAmazing grace, how sweet the sound\n"},
     ""},
    {"EscapedNameInAnError",
     {"schedule", "{songs}/\x1b[31mrot\xFF.col"},
     failure,
     {},
     "melovia: cannot read \"{songs}/\\x1b[31mrot\\xff.col\""},

    // scan
    {"Scan",
     {"scan", "{songs}"},
     success,
     {"AbsoluteFileName\tFolder\tFileName\tTitle\t", "\tAmazing Grace.sng\tAmazing Grace\t",
      "\t/Hymnen\tGro\xC3\x9F"
      "er Gott.sng\t"},
     "melovia: skipped {songs}/Hymnen/kaputt.sng: 'zwei' is not a valid "
     "integer value",
     {},
     {},
     true},
    {"ScanAsJson",
     {"scan", "{songs}", "--json"},
     success,
     {"\"Title\": \"Gro\xC3\x9F"
      "er Gott\"",
      "\"Author\": \"John Newton\""},
     "skipped {songs}/Hymnen/kaputt.sng"},
    {"ScanOfAMissingFolder",
     {"scan", "{songs}/Lieder"},
     failure,
     {},
     "melovia: cannot scan \"{songs}/Lieder\": No such file or directory"},
    {"ScanWithoutFolder", {"scan", "--json"}, usage, {}, "usage: melovia scan FOLDER [--json]"},

    // show
    {"Show",
     {"show", amazing},
     success,
     {"Title\tAmazing Grace\n", "Author\tJohn Newton\n", "LangCount\t1\n"},
     "",
     {},
     {},
     true},
    {"ShowOfAMissingFile",
     {"show", "{songs}/Lied.sng"},
     failure,
     {},
     "melovia: Cannot open file \"{songs}/Lied.sng\"."},
    {"ShowOfABrokenFile",
     {"show", "{songs}/Hymnen/kaputt.sng"},
     failure,
     {},
     "'zwei' is not a valid integer value for field 'LangCount'"},

    // set: what lands on disk, and refusals that leave every file as it was.
    {"SetChangesFieldsAndKeepsTheLyrics",
     {"set", amazing, "Title=Amazing Grace (neu)", "Comment=Strophe 1-3", "SongQAText=2"},
     success,
     {"{songs}/Amazing Grace.sng\n"},
     "",
     {{"Amazing Grace.sng", "#Title=Amazing Grace (neu)\r\n"},
      {"Amazing Grace.sng", "#Author=John Newton\r\n"},
      {"Amazing Grace.sng", "---\r\nAmazing grace, how sweet the sound\r\n"}}},
    {"SetClearsAFieldWithAnEmptyValue",
     {"set", amazing, "Author="},
     success,
     {},
     "",
     {{"Amazing Grace.sng", "#Title=Amazing Grace\r\n"}}},
    {"SetFileNameRenamesTheSong",
     {"set", amazing, "FileName=Gnade.sng"},
     success,
     {"{songs}/Gnade.sng\n"},
     "",
     {{"Gnade.sng", "Amazing grace, how sweet the sound"}},
     {"Amazing Grace.sng"}},
    {"SetFileNameWithAnotherExtensionKeepsTheName",
     {"set", amazing, "FileName=Gnade.txt"},
     failure,
     {"{songs}/Amazing Grace.sng\n"},
     "melovia: Invalid file extension. Could not rename \"{songs}/Amazing "
     "Grace.sng\" to "
     "\"{songs}/Gnade.txt\"",
     {{"Amazing Grace.sng", "Amazing grace, how sweet the sound"}},
     {"Gnade.txt"}},
    {"SetOfAnUnknownColumn",
     {"set", amazing, "Tempo=90"},
     usage,
     {},
     "melovia: no column \"Tempo\" (expected COLUMN=VALUE)",
     {},
     {},
     true},
    {"SetWithoutEqualsSign",
     {"set", amazing, "Title"},
     usage,
     {},
     "melovia: no column \"Title\" (expected COLUMN=VALUE)",
     {},
     {},
     true},
    {"SetOfADerivedColumn",
     {"set", amazing, "Folder=/Hymnen"},
     usage,
     {},
     "melovia: the column \"Folder\" cannot be changed",
     {},
     {},
     true},
    {"SetOfTheScheduleIndex",
     {"set", amazing, "AblaufplanIndex=1"},
     usage,
     {},
     "melovia: the column \"AblaufplanIndex\" cannot be changed",
     {},
     {},
     true},
    {"SetOfAQualityCheckOutOfRange",
     {"set", amazing, "SongQALayout=3"},
     usage,
     {},
     "melovia: the value of \"SongQALayout\" must be 0, 1 or 2",
     {},
     {},
     true},
    {"SetOfANumberThatIsNone",
     {"set", amazing, "Title=Neu", "LangCount=zwei"},
     usage,
     {},
     "melovia: the value of \"LangCount\" is not an integer",
     {},
     {},
     true},
    {"SetOfSeveralFilesWithoutAssignments",
     {"set", amazing, amazing, "--"},
     usage,
     {},
     "melovia: no COLUMN=VALUE given\n",
     {},
     {},
     true},
    {"SetOfAMissingFile",
     {"set", "{songs}/Lied.sng", "Title=Neu"},
     failure,
     {},
     "melovia: Cannot open file",
     {},
     {"Lied.sng"},
     true},
    {"SetOfABrokenFile",
     {"set", "{songs}/Hymnen/kaputt.sng", "Title=Neu"},
     failure,
     {},
     "'zwei' is not a valid integer value for field 'LangCount'",
     {},
     {},
     true},
    {"SetWithoutAssignments",
     {"set", amazing},
     usage,
     {},
     "melovia: too few arguments\nusage: melovia set FILE.sng [FILE.sng... --] COLUMN=VALUE... "
     "[--if-unchanged STAMP]",
     {},
     {},
     true},

    // lyrics
    {"LyricsWithTheFilesLanguageCount",
     {"lyrics", "{songs}/Hymnen/Gro\xC3\x9F"
                "er Gott.sng"},
     success,
     {"1\tGro\xC3\x9F"
      "er Gott, wir loben dich\n2\tHoly God, we praise thy name\n"},
     ""},
    {"LyricsWithAGivenLanguageCount",
     {"lyrics", amazing, "--lang-count", "2"},
     success,
     {"1\tAmazing grace, how sweet the sound\n"},
     ""},
    {"LyricsWithABadLanguageCount",
     {"lyrics", amazing, "--lang-count", "zwei"},
     usage,
     {},
     "usage: melovia lyrics FILE.sng [--lang-count N]"},
    {"LyricsWithANegativeLanguageCount",
     {"lyrics", amazing, "--lang-count", "-1"},
     usage,
     {},
     "usage: melovia lyrics FILE.sng [--lang-count N]"},
    {"LyricsWithMoreLanguagesThanASongHolds",
     {"lyrics", amazing, "--lang-count", "5"},
     usage,
     {},
     "usage: melovia lyrics FILE.sng [--lang-count N]"},
    {"LyricsOfAMissingFile", {"lyrics", "{songs}/Lied.sng"}, failure, {}, "Cannot open file"},

    // schedule
    {"Schedule",
     {"schedule", "{songs}/Autosave.col"},
     success,
     {"\"Caption\": \"Amazing Grace\"", "\"FileName\": \"Amazing Grace.sng\""},
     ""},
    {"ScheduleOfABrokenFileIsEmpty", {"schedule", "{songs}/garbage.col"}, success, {"[]\n"}, ""},
    {"ScheduleWithoutFile", {"schedule"}, usage, {}, "usage: melovia schedule FILE"},

    // stream
    {"StreamToBinaryFile",
     {"stream", "to-binary", "{songs}/Autosave.col", "{songs}/Autosave.bin"},
     success,
     {},
     "",
     {{"Autosave.bin", "TPF0"}, {"Autosave.bin", "TAblaufPlanItems"}}},
    {"StreamToTextOfATextFile",
     {"stream", "to-text", "{songs}/Autosave.col"},
     failure,
     {},
     "Invalid stream format",
     {},
     {},
     true},
    {"StreamOfGarbageWritesNothing",
     {"stream", "to-binary", "{songs}/garbage.col", "{songs}/out.bin"},
     failure,
     {},
     "",
     {},
     {"out.bin", "out.$$$"}},
    {"StreamWithAnUnknownDirection",
     {"stream", "to-xml", "{songs}/Autosave.col"},
     usage,
     {},
     "usage: melovia stream to-text|to-binary IN [OUT]",
     {},
     {},
     true},

    // env: the data folder named by the host's arguments, the settings below
    // XDG_CONFIG_HOME.
    {"Env",
     {"env", "/KVAppData", "{songs}"},
     success,
     {"\"dataDir\": \"{songs}/\"", "\"iniFile\": \"{songs}/Korvane.ini\"",
      "\"settingsFile\": \"{config}/Korvane/Melovia.cfg\""},
     ""},

    // message
    {"Message",
     {"message", "C:\\Lob & Dank\\Lied.sng"},
     success,
     {"<KorvaneIPC><Events><KVAction_AddSong>C:\\Lob &amp; "
      "Dank\\Lied.sng</KVAction_AddSong>"},
     ""},
    {"MessageWithoutPath", {"message"}, usage, {}, "usage: melovia message PATH"},
};

// Takes a snapshot of the folder as a map from path to bytes. Two snapshots are equal only if no
// file was added, removed, renamed or changed; folders have no entry of their own.
std::map<fs::path, std::string> filesBelow(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path()] = contentsOf(entry.path());
        }
    }
    return files;
}

// Resumes the search after the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: an empty one is found at every
// position, and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Holds a fresh song tree for each test, because GoogleTest builds a new fixture object every
// time. Both the case table and the plain TEST_F tests use it; a TEST_F test must not call
// GetParam(), which has a value only under TEST_P.
class MeloviaCliTest : public ::testing::TestWithParam<CliCase> {
protected:
    void SetUp() override {
        for (const auto& [relative, bytes] : songTree) {
            temp_.write("songs/" + relative, bytes);
        }
        // The config folder lies beside the songs and not among them, so scans and snapshots of
        // the songs do not see it.
        fs::create_directories(temp_.path() / "config");
    }

    // With the temporary folder /tmp/t, {songs}/Lied.sng becomes /tmp/t/songs/Lied.sng. Text
    // without a placeholder comes back as it is, so every expected text can be passed through
    // here.
    std::string expand(const std::string& text) const {
        const auto root = temp_.path().string();
        return replaceAll(replaceAll(text, "{songs}", root + "/songs"), "{config}",
                          root + "/config");
    }

    // The placeholders are filled in on the way to the tool, but the result keeps the real paths.
    // Expected texts therefore have to go through expand() before they are compared.
    ToolRun run(const std::vector<std::string>& arguments) const {
        std::vector<std::string> expanded;
        for (const auto& argument : arguments) {
            expanded.push_back(expand(argument));
        }
        // The tool looks for its settings below XDG_CONFIG_HOME; pointing it at the test's own
        // empty folder keeps the settings of whoever runs the tests out of the result.
        return melovia::testing::runMelovia(expanded, temp_.path(),
                                            {"XDG_CONFIG_HOME=" + expand("{config}")});
    }

    fs::path songs() const { return temp_.path() / "songs"; }

    melovia::catalogue::testing::TempSongFolder temp_;
};

// The checks after the run are expectations and not assertions, so a failing case reports its exit
// code, output, errors and files together.
TEST_P(MeloviaCliTest, ExitCodeOutputAndFiles) {
    const CliCase& c = GetParam();
    // Must be taken before the run, as treeUnchanged compares against it.
    const auto before = filesBelow(songs());

    const ToolRun result = run(c.arguments);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    for (const auto& text : c.output) {
        EXPECT_NE(result.out.find(expand(text)), std::string::npos)
            << "missing: " << expand(text) << "\nin:\n"
            << result.out;
    }
    // There are three situations. Success without an expected text demands an empty standard
    // error; an expected text must appear whatever the exit code; a failure without one is left to
    // the prefix check below.
    if (c.error.empty() && c.exitCode == success) {
        EXPECT_EQ(result.err, "");
    } else if (!c.error.empty()) {
        EXPECT_NE(result.err.find(expand(c.error)), std::string::npos)
            << "missing: " << expand(c.error) << "\nin:\n"
            << result.err;
    }
    if (c.exitCode != success) {
        // A refusal says so on standard error, and only there, in the tool's name.
        EXPECT_TRUE(result.err.starts_with("melovia: ")) << result.err;
        // In EscapedNameInAnError the file name holds a real escape character, which the message
        // must show as the four characters \x1b so that a terminal does not act on it.
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << "a name is shown escaped";
    }
    for (const auto& [relative, text] : c.filesHave) {
        EXPECT_NE(contentsOf(songs() / relative).find(text), std::string::npos)
            << relative << " lacks " << text;
    }
    // Temporary files can be named here too: StreamOfGarbageWritesNothing lists out.$$$ besides
    // out.bin, so the refused conversion may leave neither.
    for (const auto& relative : c.filesGone) {
        EXPECT_FALSE(fs::exists(songs() / relative)) << relative;
    }
    if (c.treeUnchanged) {
        EXPECT_EQ(filesBelow(songs()), before);
    }
}

// The case name becomes part of the test name, so it must be unique in the table and free of
// spaces and punctuation such as hyphens.
INSTANTIATE_TEST_SUITE_P(Commands, MeloviaCliTest, ::testing::ValuesIn(cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every command explains itself on standard output, however its other arguments
// stand.
TEST_F(MeloviaCliTest, EveryCommandHasItsHelp) {
    // The list is not read from the tool, so a new command has to be added here by hand.
    for (const std::string command :
         {"duplicates", "env", "export", "lyrics", "message", "print", "scan", "schedule", "search",
          "send", "set", "show", "stamp", "stream"}) {
        for (const std::string option : {"--help", "-h"}) {
            const ToolRun result = run({command, option});
            EXPECT_EQ(result.exitCode, success) << command << result.err;
            // The blank after the name makes sure that the whole command name was matched.
            EXPECT_TRUE(result.out.starts_with("usage: melovia " + command + " ")) << result.out;
            EXPECT_NE(result.out.find("\noptions:\n"), std::string::npos) << result.out;
            EXPECT_EQ(result.err, "") << command;
        }
    }
}

// JSON ends with its closing bracket and one line break, nothing after it.
TEST_F(MeloviaCliTest, NoBlankLineAfterJson) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs{
        {{"scan", "{songs}", "--json"}, "]\n"},
        {{"show", amazing, "--json"}, "}\n"},
        {{"schedule", "{songs}/Autosave.col"}, "]\n"},
        {{"env"}, "}\n"},
    };
    for (const auto& [arguments, end] : runs) {
        const ToolRun result = run(arguments);
        // Output that ends in two line breaks fails both checks; the second one adds the reason to
        // the report.
        EXPECT_TRUE(result.out.ends_with(end)) << arguments[0];
        EXPECT_FALSE(result.out.ends_with(end + "\n")) << arguments[0] << ": a blank line";
    }
}

// A name that is not UTF-8 reaches the file as the same bytes through every
// command.
TEST_F(MeloviaCliTest, ANameThatIsNotUtf8StaysTheSameFile) {
    // FC DF is üß in Latin-1 and not valid UTF-8. The file is written below with its plain
    // relative path, while the commands get the name with the placeholder.
    const std::string latin1 = "{songs}/Gr\xFC\xDF Gott.sng";
    temp_.write("songs/Gr\xFC\xDF Gott.sng", "#Title=Gruess Gott\r\n---\r\nText\r\n");
    const ToolRun stamp = run({"stamp", latin1});
    ASSERT_EQ(stamp.exitCode, success) << stamp.err;
    // Cuts off the line break, so that the stamp can be handed back as an argument.
    const std::string seen = stamp.out.substr(0, stamp.out.size() - 1);
    // The stamp was taken through the same name a moment earlier, so this set should be accepted
    // only if both commands reach the same file and it has not changed in between.
    const ToolRun set = run({"set", latin1, "--if-unchanged", seen, "Key=G"});
    EXPECT_EQ(set.exitCode, success) << set.err;
    EXPECT_EQ(set.out, expand(latin1) + "\n");
    EXPECT_NE(contentsOf(songs() / "Gr\xFC\xDF Gott.sng").find("#Key=G"), std::string::npos);
    EXPECT_EQ(run({"show", latin1}).exitCode, success);
    EXPECT_EQ(run({"lyrics", latin1}).exitCode, success);
}

// Several files at once, one line of outcome each; a refused one makes the exit
// code 1 and leaves the others written.
TEST_F(MeloviaCliTest, SetTakesSeveralFiles) {
    // The literal is split after \x9F because the following e is a hexadecimal digit and would be
    // read as part of the escape.
    const std::string grosser = "{songs}/Hymnen/Gro\xC3\x9F"
                                "er Gott.sng";
    // With more than one file the -- marks where the names end and the assignments begin. The
    // column is called SongBook, but the line in the file is spelled #Songbook.
    const ToolRun both = run({"set", amazing, grosser, "--", "SongBook=Gotteslob"});
    EXPECT_EQ(both.exitCode, success) << both.err;
    EXPECT_EQ(both.out, expand(amazing) + "\n" + expand(grosser) + "\n");
    EXPECT_NE(contentsOf(songs() / "Amazing Grace.sng").find("#Songbook=Gotteslob"),
              std::string::npos);

    // The missing file comes first, so the key written to the second shows that a failure does not
    // stop the files after it.
    const ToolRun partly = run({"set", "{songs}/fehlt.sng", amazing, "--", "Key=D"});
    EXPECT_EQ(partly.exitCode, failure);
    EXPECT_EQ(partly.out, expand(amazing) + "\n");
    EXPECT_TRUE(partly.err.starts_with("melovia: ")) << partly.err;
    EXPECT_EQ(std::count(partly.err.begin(), partly.err.end(), '\n'), 1) << partly.err;
    EXPECT_NE(contentsOf(songs() / "Amazing Grace.sng").find("#Key=D"), std::string::npos);

    // The option takes a single stamp and so a single file; with two files the call is refused as
    // wrong usage.
    const ToolRun stamped = run({"set", amazing, grosser, "--if-unchanged", "1:2", "--", "Key=E"});
    EXPECT_EQ(stamped.exitCode, usage);
    EXPECT_NE(stamped.err.find("--if-unchanged takes one file"), std::string::npos);
}

TEST_F(MeloviaCliTest, SetReadsFileNamesFromStandardInput) {
    // These names go through standard input, which run() does not offer, so the placeholders are
    // expanded here.
    const std::string names = expand(amazing) + "\n" +
                              expand("{songs}/Hymnen/Gro\xC3\x9F"
                                     "er Gott.sng") +
                              "\n";
    // The - in the place of the files makes set read the names from standard input, one per line.
    // The runner is called directly, without the XDG_CONFIG_HOME entry that run() adds.
    const ToolRun result =
        melovia::testing::runMelovia({"set", "-", "--", "CCLI=4711"}, temp_.path(), {}, names);
    EXPECT_EQ(result.exitCode, success) << result.err;
    // Each written file is printed on a line of its own, in the order given, so the output equals
    // the input.
    EXPECT_EQ(result.out, names);
    EXPECT_NE(contentsOf(songs() / "Amazing Grace.sng").find("#CCLI=4711"), std::string::npos);
}

// A changed song reads back through the tool, as a script would check it.
TEST_F(MeloviaCliTest, ASetValueReadsBackThroughShow) {
    // The en dash, E2 80 93 in UTF-8, has no place in Latin-1, and the file was plain ASCII
    // without a byte order mark before. The title comes back whole only if set stores it in a form
    // that show can recognise.
    const std::string title = "Gro\xC3\x9F"
                              "er Gott, wir loben Dich \xE2\x80\x93 neu";
    ASSERT_EQ(run({"set", amazing, "Title=" + title, "QuickFind=GG"}).exitCode, success);

    const ToolRun shown = run({"show", amazing});

    EXPECT_EQ(shown.exitCode, success);
    EXPECT_NE(shown.out.find("Title\t" + title + "\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("QuickFind\tGG\n"), std::string::npos) << shown.out;
    // The author was not assigned and must survive the rewriting of the file.
    EXPECT_NE(shown.out.find("Author\tJohn Newton\n"), std::string::npos) << shown.out;
}

// What to-binary writes, to-text turns back into the text it came from.
TEST_F(MeloviaCliTest, StreamRoundTrip) {
    // An assertion, because the second half reads the file written here.
    ASSERT_EQ(run({"stream", "to-binary", "{songs}/Autosave.col", "{songs}/Autosave.bin"}).exitCode,
              success);

    // Without a second file name the text goes to standard output.
    const ToolRun text = run({"stream", "to-text", "{songs}/Autosave.bin"});

    EXPECT_EQ(text.exitCode, success) << text.err;
    // The comparison is byte for byte, so a change to this entry of the song tree must keep the
    // converter's indentation and CR LF line ends.
    EXPECT_EQ(text.out, songTree.at("Autosave.col"));
}

} // namespace
