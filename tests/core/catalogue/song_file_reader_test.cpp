/*
 * Checks that the header of a song file, the lines above the separator, can be read without
 * decoding more bytes than needed and still comes out as if the whole file had been decoded. One
 * test feeds growing prefixes of random bytes to the prefix function and compares its first answer
 * with a plain reading of all bytes. The others put real files into a temporary folder and read
 * them through the reader: the supported encodings, a header of many kilobytes, an encoding
 * settled only by the last byte, and paths that cannot be opened.
 */
#include "core/catalogue/song_file_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/text/text_file_decoding.h"
#include "temp_song_folder.h"

using namespace melovia::catalogue;
using melovia::text::defaultAnsiCodePage;
using namespace std::string_literals;

namespace {

// The header lines as reading the whole file gives them.
std::vector<std::u16string> wholeFileHeader(std::string_view bytes) {
    auto lines = melovia::text::decodeTextFileLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A file without a separator never gets here, so all its lines count as header.
        if (endsSongHeader(lines[i])) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

// Joins one of four file starts, three of them byte order marks, with up to 23 pieces. The pieces
// cut CR LF, separators, UTF-8 sequences and UTF-16 units apart, so that a prefix can end inside
// any of them.
std::string randomFile(std::mt19937& random) {
    static const std::string boms[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    // Pieces with a NUL need the s suffix: a string made from the bare literal would end at the
    // first NUL.
    static const std::string pieces[] = {
        "-",    "---", "\r",  "\n",   "\r\n",     "#Title=x",     "\xC3",
        "\xA4", "\0"s, "a",   "\x80", "=",        "\0-"s,         "-\0"s,
        " ",    "\t",  "-- ", " ---", "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5"};
    std::string bytes = boms[random() % 4];
    const auto count = random() % 24;
    for (unsigned i = 0; i < count; ++i) {
        bytes += pieces[random() % std::size(pieces)];
    }
    return bytes;
}

} // namespace

// Reading only as far as the header goes must give what reading the whole file gives, for
// every way the bytes may arrive.
TEST(SongFileReader, PrefixGivesTheSameHeaderAsTheWholeFile) {
    // The seed is fixed, so a failing round number names the same bytes on the next run.
    std::mt19937 random(2024);
    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = randomFile(random);
        const auto expected = wholeFileHeader(bytes);
        // Runs up to and including the full size, the one prefix that is passed as the end of the
        // file.
        for (std::size_t size = 0; size <= bytes.size(); ++size) {
            const std::string_view prefix(bytes.data(), size);
            const auto header =
                headerTextFromStart(prefix, size == bytes.size(), defaultAnsiCodePage());
            // No value means that these bytes do not settle the header yet, and the next prefix is
            // one byte longer.
            if (header) {
                ASSERT_EQ(melovia::text::splitLines(*header), expected)
                    << "round " << round << " prefix " << size;
                // Only the first answer counts, as a reader would stop reading there.
                break;
            }
        }
    }
}

TEST(SongFileReader, EncodingsReadTheSame) {
    // One title as ANSI, as UTF-8 with and without a byte order mark, and as UTF-16 in both byte
    // orders. The literals break off before "e" because it is a hex digit and would join the
    // escape \xDF. The UTF-16 texts hold NULs, so their length is given: 2 bytes of mark and 18
    // units make 38.
    const std::string files[] = {
        "#Title=Gr\xF6\xDF"
        "e \x80\r\n---\r\nx",
        "\xEF\xBB\xBF#Title=Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC\n---\n",
        "#Title=Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC\n---\n\xC3\x84rger\n",
        std::string("\xFF\xFE#\0T\0i\0t\0l\0e\0=\0G\0r\0\xF6\0\xDF\0e\0 \0\xAC\x20\r\0-\0-\0-\0",
                    38),
        std::string("\xFE\xFF\0#\0T\0i\0t\0l\0e\0=\0G\0r\0\xF6\0\xDF\0e\0 \x20\xAC\0\n\0-\0-\0-",
                    38),
    };
    melovia::catalogue::testing::TempSongFolder folder;
    SongFileReader reader(defaultAnsiCodePage());
    for (const auto& bytes : files) {
        const auto file = folder.write("song.sng", bytes);
        const auto lines = melovia::text::splitLines(reader.readHeaderText(file, u"song.sng"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], u"#Title=Größe €");
    }
}

TEST(SongFileReader, LongHeadersAreReadToTheirEnd) {
    std::string bytes = "\xFF\xFE";
    std::u16string expected;
    for (int i = 0; i < 2000; ++i) {
        // Each character becomes a little-endian UTF-16 unit. A line has 17 of them, 34 bytes, so
        // 2000 lines make a header of 68000 bytes.
        for (const char c : std::string("#Bible=Psalm 23\r\n")) {
            bytes += c;
            bytes += '\0';
        }
        expected += u"#Bible=Psalm 23\r\n";
    }
    // The separator is the very end of the file, with no line break after it. The expected text
    // still keeps the break in front of it.
    bytes += std::string("-\0-\0-\0", 6);
    melovia::catalogue::testing::TempSongFolder folder;
    const auto file = folder.write("long.sng", bytes);
    SongFileReader reader(defaultAnsiCodePage());
    EXPECT_EQ(reader.readHeaderText(file, u"long.sng"), expected);
}

// The header alone may look like UTF-8 while a byte far down the lyrics shows the file is
// ANSI: the reader reads on until the whole file has decided.
TEST(SongFileReader, EncodingIsDecidedByTheWholeFile) {
    const std::string header = "#Title=Gr\xC3\xBC\xC3\x9F Gott\n---\n";
    const std::string lyrics(20000, 'a');
    melovia::catalogue::testing::TempSongFolder folder;
    SongFileReader reader(defaultAnsiCodePage());
    const auto utf8 = folder.write("utf8.sng", header + lyrics + "\xC3\x84");
    EXPECT_EQ(reader.readHeaderText(utf8, u"utf8.sng"), u"#Title=Grüß Gott\n");
    // A lone 0xFC at the end is not valid UTF-8, so the header's bytes are read as ANSI too: C3
    // BC, "ü" in the file before, now gives "Ã¼".
    const auto mixed = folder.write("mixed.sng", header + lyrics + "\xFC");
    EXPECT_EQ(reader.readHeaderText(mixed, u"mixed.sng"), u"#Title=GrÃ¼ÃŸ Gott\n");
}

TEST(SongFileReader, UnopenableFileGivesTheOpenMessage) {
    melovia::catalogue::testing::TempSongFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.sng");
    SongFileReader reader(defaultAnsiCodePage());
    // The reason after the file name is the system's own text.
    for (const std::string name : {"missing.sng", "folder.sng"}) {
        try {
            // Widening the name char by char is enough because both names are ASCII.
            reader.readHeaderText(folder.path() / name, std::u16string(name.begin(), name.end()));
            ADD_FAILURE() << name;
        } catch (const SongFileError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("Cannot open file \"" + name + "\". ")) << message;
            // The fixed text takes 18 characters before the name and 3 after it, 21 in all.
            // Anything longer means that a reason follows.
            EXPECT_GT(message.size(), name.size() + 21) << message;
        }
    }
}
