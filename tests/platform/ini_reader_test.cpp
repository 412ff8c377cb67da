/*
 * Writes each shared INI case to a real file and checks the platform's answer twice, against the
 * expected text and against our own parser given the same bytes.
 */
#include "platform/ini_reader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/environment/ini_cases.h"
#include "core/environment/ini_file.h"
#include "platform/path_conversion.h"
#include "platform_test_environment.h"

using namespace melovia;

// On Windows the platform asks GetPrivateProfileStringW; the answers must be those of our
// own reader, which Linux uses.
TEST(ReadIniString, AgreesWithOurReaderOnTrickyFiles) {
    int index = 0;
    for (const auto& c : environment::iniCases()) {
        SCOPED_TRACE(c.name);
        // A separate file for each case keeps one case's content from answering for another.
        const auto file = platformTestFolder() / ("case" + std::to_string(index++) + ".ini");
        // Binary mode matters, since line ends may be part of what a case tests.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto systemAnswer =
            platform::readIniString(platform::fromPath(file), c.section, c.key, c.defaultValue);
        EXPECT_EQ(systemAnswer, c.expected);
        EXPECT_EQ(systemAnswer,
                  environment::IniFile(c.bytes).readString(c.section, c.key, c.defaultValue));
    }
}

// A file that does not exist counts as one without the key, not as an error.
TEST(ReadIniString, MissingFileGivesTheDefault) {
    const auto file = platformTestFolder() / "missing.ini";
    EXPECT_EQ(
        platform::readIniString(platform::fromPath(file), u"General", u"Language", u"Deutsch"),
        u"Deutsch");
}
