/*
 * Checks saving and loading of objects through property tables, in binary and text form, in memory
 * and in files. TestObject describes its members as named properties with getters and setters;
 * saving walks this table, and loading finds each property by name and sets it. A property that
 * cannot be set is reported to the callback and skipped, while a broken stream throws. The file
 * tests add that a save replaces the old file only when writing succeeds.
 */
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/string_list.h"

#include "core/catalogue/temp_song_folder.h"
#include "core/fileio/file_writer_override.h"

#include <gtest/gtest.h>

#include <fstream>

namespace melovia::stream {
namespace {

namespace fs = std::filesystem;

class TestItem final : public Streamable {
public:
    std::u16string name;
    std::string className() const override { return "TTestItem"; }
    // The closures capture this, so the table is valid only while the item stays at its address.
    // Growing the vector in TestItems can move it.
    std::vector<Property> properties() override {
        return {Property::string(
            "Name", [this] { return name; }, [this](std::u16string value) { name = value; })};
    }
};

class TestItems final : public Collection {
public:
    std::vector<TestItem> items;
    std::string className() const override { return "TTestItems"; }
    std::size_t count() const override { return items.size(); }
    Streamable& itemAt(std::size_t index) override { return items.at(index); }
    // The returned reference holds until the next addItem or clear.
    Streamable& addItem() override { return items.emplace_back(); }
    void clear() override { items.clear(); }
};

// One property of every kind the format knows.
class TestObject final : public Streamable {
public:
    std::int64_t number = 0;
    // Must start at the 7 that the property table gives as default: a value equal to the default
    // is not saved, so a fresh object has to hold it already.
    std::int64_t withDefault = 7;
    std::int64_t state = 0;
    bool flag = false;
    std::u16string text;
    double ratio = 0;
    // A bit mask in the order of the names in the table: bit 0 is fsBold and bit 1 is fsItalic.
    std::int64_t styles = 0;
    StringList lines;
    TestItems items;

    std::string className() const override { return "TTestObject"; }
    std::vector<Property> properties() override {
        // A set is an integer property whose getter and setter carry the mask; the kind and the
        // member names turn its bits into names.
        Property set = Property::integer(
            "Styles", [this] { return styles; }, [this](std::int64_t v) { styles = v; });
        set.kind = PropertyKind::Set;
        set.names = {"fsBold", "fsItalic"};
        Property real;
        real.name = "Ratio";
        real.kind = PropertyKind::Float;
        real.getFloat = [this] { return ratio; };
        real.setFloat = [this](double v) { ratio = v; };
        // Properties are saved in the order of this table. Lines and Items are handed over as
        // objects, so loading changes these members in place.
        return {
            Property::integer(
                "Number", [this] { return number; }, [this](std::int64_t v) { number = v; }),
            Property::integer(
                "WithDefault", [this] { return withDefault; },
                [this](std::int64_t v) { withDefault = v; }, 7),
            Property::enumeration(
                "State", {"stOff", "stOn"}, [this] { return state; },
                [this](std::int64_t v) { state = v; }),
            Property::boolean(
                "Flag", [this] { return flag; }, [this](bool v) { flag = v; }),
            Property::string(
                "Text", [this] { return text; }, [this](std::u16string v) { text = v; }),
            real,
            set,
            Property::object("Lines", lines),
            Property::collection("Items", items),
        };
    }
};

TEST(ObjectStream, WritesOnlyWhatTheRulesAskForInTableOrder) {
    TestObject object;
    // WithDefault at 7, the empty Text and Ratio at 0 are left out, but State and Flag are written
    // although they are 0. Styles 2 has only bit 1 set and prints fsItalic.
    object.number = 300;
    object.styles = 2;
    object.lines.strings() = {u"one"};
    object.items.items.resize(1);
    object.items.items[0].name = u"first";
    EXPECT_EQ(saveObjectToStream(object, true), "object TestObject: TTestObject\r\n"
                                                "  Number = 300\r\n"
                                                "  State = stOff\r\n"
                                                "  Flag = False\r\n"
                                                "  Styles = [fsItalic]\r\n"
                                                "  Lines.Strings = (\r\n"
                                                "    'one')\r\n"
                                                "  Items = <\r\n"
                                                "    item\r\n"
                                                "      Name = 'first'\r\n"
                                                "    end>\r\n"
                                                "end\r\n");
}

TEST(ObjectStream, RoundTripsEveryKindInBothForms) {
    // Each property gets a value other than that of a fresh object, so one lost on the way cannot
    // pass by its starting value.
    TestObject object;
    object.number = -40000;
    object.withDefault = 8;
    object.state = 1;
    object.flag = true;
    object.text = u"It's \u00FCber \u6B4C";
    object.ratio = 0.25;
    object.styles = 3;
    object.lines.strings() = {u"", u"x"};
    object.items.items.resize(2);
    object.items.items[1].name = u"second";
    for (bool asText : {false, true}) {
        TestObject loaded;
        // Loading detects the form from the data and returns true for binary, false for text.
        EXPECT_EQ(loadObjectFromStream(loaded, saveObjectToStream(object, asText)), !asText);
        EXPECT_EQ(loaded.number, object.number);
        EXPECT_EQ(loaded.withDefault, 8);
        EXPECT_EQ(loaded.state, 1);
        EXPECT_TRUE(loaded.flag);
        EXPECT_EQ(loaded.text, object.text);
        EXPECT_EQ(loaded.ratio, 0.25);
        EXPECT_EQ(loaded.styles, 3);
        EXPECT_EQ(loaded.lines, object.lines);
        ASSERT_EQ(loaded.items.items.size(), 2U);
        EXPECT_EQ(loaded.items.items[1].name, u"second");
    }
}

// The callback gets one message for each skipped property, and loading continues after it.
std::vector<std::string> loadCollecting(TestObject& object, const std::string& text) {
    std::vector<std::string> skipped;
    loadObjectFromStream(object, text,
                         [&skipped](const std::string& message) { skipped.push_back(message); });
    return skipped;
}

struct SkipCase {
    const char* name;
    std::string property; // a line that must be skipped whole
    std::string message;
};

class SkippedProperties : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkippedProperties, AreDroppedWholeAndReadingGoesOn) {
    TestObject object;
    // The tested property stands between two good ones. Number shows that earlier values are kept,
    // and Text is set only if the reader went on exactly behind the skipped value.
    const auto skipped =
        loadCollecting(object, "object TestObject: TTestObject\r\n  Number = 1\r\n  " +
                                   GetParam().property + "\r\n  Text = 'after'\r\nend\r\n");
    EXPECT_EQ(object.number, 1);
    EXPECT_EQ(object.text, u"after");
    EXPECT_EQ(object.state, 0);
    ASSERT_EQ(skipped.size(), 1U);
    EXPECT_EQ(skipped[0], GetParam().message);
}

// A refused value must still be parsed to its end: Colour contains a nested list, so skipping has
// to stop at the outer bracket, not at the first closing one. Text.Length fails on its path
// because Text is a string without properties of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkippedProperties,
    ::testing::Values(SkipCase{"Unknown", "Colour = (1 2 (3))",
                               "Error reading TTestObject.Colour: Property Colour does not exist"},
                      SkipCase{"WrongKind", "Number = ('a' 'b')",
                               "Error reading TTestObject.Number: Invalid property value"},
                      SkipCase{"UnknownMember", "State = stMaybe",
                               "Error reading TTestObject.State: Invalid property value"},
                      SkipCase{"BadPath", "Text.Length = 3",
                               "Error reading TTestObject.Text.Length: Invalid property path"},
                      SkipCase{"StringForBoolean", "Flag = 'yes'",
                               "Error reading TTestObject.Flag: Invalid property value"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ObjectStream, PropertyNamesIgnoreLetterCase) {
    TestObject object;
    // The names X and TX in the header do not belong to TestObject, and loading accepts them.
    loadObjectFromStream(object, "object X: TX\r\n  nUMBER = 5\r\n  lines.strings = ('a')\r\nend");
    EXPECT_EQ(object.number, 5);
    EXPECT_EQ(object.lines.strings(), std::vector<std::u16string>{u"a"});
}

TEST(ObjectStream, AnErrorInsideStringsEndsTheLoadKeepingWhatWasRead) {
    TestObject object;
    // The 1 among the strings throws out of the load. Nothing is rolled back: Number and the entry
    // 'a' stay, and Text is not reached.
    EXPECT_THROW(loadObjectFromStream(
                     object, "object X: TX\r\n  Number = 5\r\n  Lines.Strings = ('a' 1)\r\n  "
                             "Text = 'never'\r\nend"),
                 StreamError);
    EXPECT_EQ(object.number, 5);
    EXPECT_EQ(object.lines.strings(), std::vector<std::u16string>{u"a"});
    EXPECT_EQ(object.text, u"");
}

TEST(ObjectStream, EmptyListsAndCollectionsLeaveWhatWasThere) {
    TestObject empty;
    const std::string saved = saveObjectToStream(empty, false);
    // An empty list leaves no trace in the saved form, so loading it cannot clear lines that are
    // already there.
    EXPECT_EQ(saved.find("Strings"), std::string::npos);

    TestObject object;
    object.lines.strings() = {u"kept"};
    object.items.items.resize(2);
    loadObjectFromStream(object, saved);
    EXPECT_EQ(object.lines.strings(), std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(object.items.items.size(), 2U);

    // Items present in the stream replace the old ones: without clearing the two first, the count
    // would be 3.
    loadObjectFromStream(object, "object X: TX\r\n  Items = <\r\n    item\r\n    end>\r\nend");
    EXPECT_EQ(object.items.items.size(), 1U);
}

TEST(ObjectStream, RefusesShortOrBrokenInput) {
    TestObject object;
    EXPECT_THROW(loadObjectFromStream(object, "TPF"), StreamError);
    // The length is given because the literal contains a zero byte. After class X, name Y and the
    // end of the properties, 5 announces a name of five bytes that is not there.
    EXPECT_THROW(loadObjectFromStream(object, std::string("TPF0\x01X\x01Y\x00\x05", 10)),
                 StreamError);
    EXPECT_THROW(loadObjectFromStream(object, "object X: TX"), TextParseError);
}

class ObjectFileTest : public ::testing::Test {
protected:
    // Declared before folder_, which refers to its path and is initialised after it.
    catalogue::testing::TempSongFolder temp_;
    const fs::path& folder_ = temp_.path();
};

TEST_F(ObjectFileTest, SavesOverAnExistingFileAndLoadsItBack) {
    const fs::path file = folder_ / "object.cfg";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the save.
    std::ofstream(file) << "old";
    TestObject object;
    object.number = 42;
    saveObjectToFile(object, file, true);
    EXPECT_FALSE(fs::exists(folder_ / "object.$$$"));
    TestObject loaded;
    EXPECT_FALSE(loadObjectFromFile(loaded, file));
    EXPECT_EQ(loaded.number, 42);
}

TEST_F(ObjectFileTest, AUtf16FileIsRejectedWithLineAndFileName) {
    const fs::path file = folder_ / "Melovia.cfg";
    // FF FE is the mark of little-endian UTF-16. The explicit length keeps the zero bytes, at
    // which the literal would otherwise be cut.
    std::ofstream(file, std::ios::binary) << std::string("\xFF\xFEo\0b\0", 6);
    TestObject object;
    try {
        loadObjectFromFile(object, file);
        FAIL();
    } catch (const TextParseError& error) {
        EXPECT_STREQ(error.what(), "ANSI or UTF8 encoding expected on line 1\r\nMelovia.cfg");
    }
}

TEST_F(ObjectFileTest, AFailedSaveKeepsTheOldFile) {
    const fs::path file = folder_ / "object.cfg";
    std::ofstream(file) << "old";
    // The override makes the write fail by returning an error text, and it has to live until the
    // save has run.
    const fileio::FileWriterOverride diskFull([](const fs::path&, std::string_view) {
        return std::optional<std::string>("Cannot write file. No space left on device");
    });
    TestObject object;
    EXPECT_THROW(saveObjectToFile(object, file, true), StreamError);
    std::ifstream in(file);
    std::string contents;
    in >> contents;
    EXPECT_EQ(contents, "old");
}

} // namespace
} // namespace melovia::stream
