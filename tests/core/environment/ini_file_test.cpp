/*
 * Runs the shared table of INI cases through readString, then checks how value reports keys that
 * are empty, bare or missing.
 */
#include "core/environment/ini_file.h"

#include <gtest/gtest.h>

#include "core/environment/ini_cases.h"

using namespace melovia::environment;

TEST(IniFile, FollowsTheWindowsRules) {
    for (const auto& c : iniCases()) {
        SCOPED_TRACE(c.name);
        const IniFile ini(c.bytes);
        EXPECT_EQ(ini.readString(c.section, c.key, c.defaultValue), c.expected);
    }
}

TEST(IniFile, TellsAMissingKeyFromAnEmptyValue) {
    const IniFile ini("[General]\r\nLanguage=\r\nFlag\r\n");
    EXPECT_EQ(ini.value(u"General", u"Language"), std::u16string());
    // Without an equals sign Flag counts as missing, while Language= yields an empty string.
    EXPECT_EQ(ini.value(u"General", u"Flag"), std::nullopt);
    EXPECT_EQ(ini.value(u"General", u"Other"), std::nullopt);
    EXPECT_EQ(ini.value(u"Other", u"Language"), std::nullopt);
}
