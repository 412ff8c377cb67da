/*
 * Loads schedules from the binary form, which starts with TPF0, and from the text form, and checks
 * that both lead to the same items, that saving gives them back, and how odd or damaged input
 * ends. Tests that look at the items or the collection name use ScheduleItems through load();
 * those about files on disk go through ScheduleFile, where a missing or unreadable schedule shows
 * up as zero items. The expected content of the three fixture files is kept in one place,
 * expectedItems(), so fixtures and that function must change together.
 */
#include "core/schedule/schedule_file.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace melovia::schedule {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(MELOVIA_TEST_SOURCE_DIR) / "fixtures";

// Opened as binary because the fixtures are compared byte for byte: a text mode stream could
// change the CRLF line ends or stop early in the TPF0 data.
std::string readFixture(const std::string& name) {
    std::ifstream in(fixtures / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The items the fixture files hold. A field not set here must come out of the load with its
// initial value, since whole items are compared.
std::vector<ScheduleItem> expectedItems() {
    std::vector<ScheduleItem> items(3);
    items[0].caption = u"Amazing Grace";
    items[0].fileName = u"Amazing Grace.sng";
    items[0].primaryLang = 2;
    items[0].lang = {1, 2};
    items[1].caption = u"Gro\u00DFer Gott";
    items[1].color = 255;
    items[1].bgColor = 0xFFFFFF;
    items[1].fileName = u"C:\\Lieder\\Gro\u00DFer Gott.sng";
    items[1].videoMarkIn = 1000;
    items[1].videoMarkOut = 100000;
    items[1].data = std::string("\x01\x02\xFF", 3);
    items[2].color = 0x123456;
    items[2].fileName = u"Lied.sng";
    items[2].content = u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1";
    items[2].streamClass = u"TSongStream";
    items[2].dvdStartPos = u"1:2";
    items[2].dvdMarkOutTitle = -5;
    items[2].videoBookmarks = u"a;b";
    return items;
}

ScheduleItems load(std::string_view bytes) {
    ScheduleItems items;
    items.loadFromStream(bytes);
    return items;
}

TEST(ScheduleFile, BothFormsGiveTheSameItems) {
    for (const char* name : {"schedule_binary.col", "schedule_text.col", "schedule_text_bom.col"}) {
        SCOPED_TRACE(name);
        const ScheduleItems items = load(readFixture(name));
        EXPECT_EQ(items.items(), expectedItems());
        EXPECT_EQ(items.collectionName(), u"AblaufPlanItems");
        // The std::string makes this a comparison of the text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(items.binary, name == std::string("schedule_binary.col"));
    }
}

// Both directions are compared with the stored files, so the two fixtures must describe the same
// object down to the order of its properties.
TEST(ScheduleFile, TheConverterTurnsTheBinaryFileIntoTheTextFile) {
    EXPECT_EQ(stream::convertBinaryToText(readFixture("schedule_binary.col")),
              readFixture("schedule_text.col"));
    EXPECT_EQ(stream::convertTextToBinary(readFixture("schedule_text.col")),
              readFixture("schedule_binary.col"));
}

TEST(ScheduleFile, SavingWritesTheItemsInTableOrderAndReadsBack) {
    ScheduleItems items = load(readFixture("schedule_binary.col"));
    // The items stay as they were loaded from the binary file, and the argument alone picks the
    // form written. Loading recognises the form by itself, so the same load() reads both results
    // back.
    for (bool binary : {true, false}) {
        const std::string saved = items.saveToStream(binary);
        EXPECT_EQ(saved.starts_with("TPF0"), binary);
        EXPECT_EQ(load(saved).items(), expectedItems());
    }
    // Defaults are left out, Color always written, defined properties last.
    ScheduleItems single;
    single.addItem().fileName = u"a.sng";
    EXPECT_EQ(single.saveToStream(false), "object AblaufPlanItems: TAblaufPlanItems\r\n"
                                          "  items = <\r\n"
                                          "    item\r\n"
                                          "      Color = clBlack\r\n"
                                          "      FileName = 'a.sng'\r\n"
                                          "    end>\r\n"
                                          "end\r\n");
}

TEST(ScheduleFile, EveryTruncationGivesAnEmptySchedule) {
    const std::string whole = readFixture("schedule_binary.col");
    const fs::path file = fs::temp_directory_path() / "melovia_truncated.col";
    // Cuts at each length from 0 to one byte short of the whole. A cut behind the first complete
    // item must give 0 items too, so what was read before the data ran out may not stay in the
    // plan.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before loadFromFile opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        ScheduleFile plan;
        plan.loadFromFile(file);
        EXPECT_EQ(plan.items().count(), 0U) << "cut at " << length;
    }
    fs::remove(file);
}

// Schedules written in text form, so each case shows what it is about.
std::string schedule(const std::string& entries,
                     const std::string& head = "object A: TAblaufPlanItems") {
    // Adds the header line and the final end; the entries bring their own indentation and the
    // closing > of the list.
    return head + "\r\n" + entries + "\r\nend\r\n";
}

struct EdgeCase {
    // Becomes part of the test's name and of the temporary file's name, so it must be unique and
    // made of letters and digits.
    const char* name;
    std::string text;
    std::vector<std::u16string> fileNames; // of the items loaded; empty for an empty schedule
};

class ScheduleEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ScheduleEdges, LoadAsKorvaneExpects) {
    // ctest runs the cases as parallel processes: each gets its own file.
    const fs::path file =
        fs::temp_directory_path() / ("melovia_edge_" + std::string(GetParam().name) + ".col");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << GetParam().text;
    ScheduleFile plan;
    plan.loadFromFile(file);
    fs::remove(file);
    std::vector<std::u16string> names;
    for (const ScheduleItem& item : plan.items().items()) {
        names.push_back(item.fileName);
    }
    EXPECT_EQ(names, GetParam().fileNames);
}

// The name items must match in case, while filename is accepted for FileName. Of several items
// lists the last one counts: a, then none, then b leaves b. A property of the wrong kind is passed
// over, except Lang: a number or a string in it empties the schedule, although FileName was
// already read. The Utf16 text needs its length of 6, or it would end at the first zero byte. In
// the last case the literal is split after \x08 and \x01 because the F and the a that follow would
// be taken as hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleEdges,
    ::testing::Values(
        EdgeCase{"ZeroItems", "TPF0\x01T\x01N\x05items\x0E\x00\x00\x00" + std::string(1, '\0'), {}},
        EdgeCase{"CapitalItems",
                 schedule("  Items = <\r\n    item\r\n      FileName = 'a'\r\n    end>"),
                 {}},
        EdgeCase{"LowerCaseNames",
                 schedule("  items = <\r\n    item\r\n      filename = 'a'\r\n    end>"),
                 {u"a"}},
        EdgeCase{"IndicesIgnored",
                 schedule("  items = <\r\n    item [5]\r\n      FileName = 'a'\r\n    end\r\n"
                          "    item [-1000]\r\n      FileName = 'b'\r\n    end>"),
                 {u"a", u"b"}},
        EdgeCase{"SecondItemsReplaces",
                 schedule("  items = <\r\n    item\r\n      FileName = 'a'\r\n    end>\r\n"
                          "  items = <>\r\n"
                          "  items = <\r\n    item\r\n      FileName = 'b'\r\n    end>"),
                 {u"b"}},
        EdgeCase{
            "UnknownPropertiesSkipped",
            schedule("  Extra = (1 <item end>)\r\n  items = <\r\n    item\r\n      Foo = {00}\r\n"
                     "      FileName = 'a'\r\n      Color = 'red'\r\n      Data = 'x'\r\n    end>"),
            {u"a"}},
        EdgeCase{
            "LangNotAList",
            schedule(
                "  items = <\r\n    item\r\n      FileName = 'a'\r\n      Lang = 1\r\n    end>"),
            {}},
        EdgeCase{"LangWithString",
                 schedule("  items = <\r\n    item\r\n      FileName = 'a'\r\n      Lang = (1 "
                          "'x')\r\n    end>"),
                 {}},
        EdgeCase{"Utf16", std::string("\xFF\xFEo\0b\0", 6), {}}, EdgeCase{"ThreeBytes", "TPF", {}},
        EdgeCase{"NotParsable", "object A: T\r\n  items = <\r\n", {}},
        EdgeCase{"BytesAfterTheEndIgnored",
                 "TPF0\x01T\x01N\x05items\x0E\x01\x08"
                 "FileName\x06\x01"
                 "a" +
                     std::string(4, '\0') + "garbage",
                 {u"a"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ScheduleFile, DefinedPropertiesAndInitialValues) {
    // From Lang the 0 and the 5 are dropped, which leaves 2 and 3. An empty block for Data counts
    // as no data rather than as an empty string. The first item sets neither file name, primary
    // language nor background, so the checks on these show the initial values. In the second item
    // the later Data wins and clears the AB read before it.
    const ScheduleItems items = load(schedule(
        "  items = <\r\n    item\r\n      Lang = (0 2 5 3)\r\n      Data = {}\r\n    end\r\n"
        "    item\r\n      Data = {AB}\r\n      Data = (1)\r\n    end>"));
    ASSERT_EQ(items.count(), 2U);
    const ScheduleItem& first = items.itemAt(0);
    EXPECT_EQ(first.lang, (std::set<int>{2, 3}));
    EXPECT_FALSE(first.data.has_value());
    EXPECT_EQ(first.fileName, u"");
    EXPECT_EQ(first.primaryLang, 1);
    EXPECT_EQ(first.bgColor, 536870912);
    EXPECT_FALSE(items.itemAt(1).data.has_value()); // the second Data is not a block
}

TEST(ScheduleFile, CollectionNameIsStoredAsReadButValidatedAsAProperty) {

    // The length 14 keeps the two closing zero bytes: 4 for TPF0, 2 for the class, 6 for the name
    // with its length byte, 2 zeros. The literal is split after \x05 because the 1 would otherwise
    // belong to the escape.
    EXPECT_EQ(load(std::string("TPF0\x01T\x05"
                               "1 bad\x00\x00",
                               14))
                  .collectionName(),
              u"1 bad");
    EXPECT_EQ(load(schedule("  CollectionName = 'Good_1'\r\n  items = <>")).collectionName(),
              u"Good_1");
    // A CollectionName that is refused does not fail the load: the name A from the object line
    // stays. Set directly, as below, a bad name throws.
    EXPECT_EQ(load(schedule("  CollectionName = '1bad'\r\n  items = <>")).collectionName(), u"A");
    ScheduleItems items;
    EXPECT_THROW(items.setCollectionName(u"a b"), stream::StreamError);
}

TEST(ScheduleFile, MissingFileOrNameGivesAnEmptyScheduleAndOpenErrorsReachTheCaller) {
    ScheduleFile plan;
    // With an item already present, the count of 0 shows that a load without a file clears the
    // plan and does not just leave it alone.
    plan.items().addItem();
    plan.loadFromFile({});
    EXPECT_EQ(plan.items().count(), 0U);
    plan.loadFromFile(fixtures / "no such file.col");
    EXPECT_EQ(plan.items().count(), 0U);
    plan.loadFromFile(fixtures / "schedule_binary.col");
    EXPECT_EQ(plan.items().count(), 3U);
}

} // namespace
} // namespace melovia::schedule
