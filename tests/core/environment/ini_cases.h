/*
 * Supplies a table of ini file contents, each with a section, key and default to ask for and the
 * answer expected. The contents are raw bytes, so the table covers encodings and line ends as well
 * as blanks, quotes and repeated names. A test loops over the cases and uses the name to tell
 * which one failed.
 */
#pragma once

// Tricky ini files with the answers of the Windows ini reader. The platform tests run the
// same table through GetPrivateProfileStringW under Windows or Wine.

#include <string>
#include <vector>

namespace melovia::environment {

// The bytes are a std::string because they stand for the file as stored, in whatever encoding,
// while the names, the default and the answer are UTF-16 text.
struct IniCase {
    const char* name;
    std::string bytes;
    std::u16string section;
    std::u16string key;
    std::u16string defaultValue;
    std::u16string expected;
};

// The literals with the s suffix keep their full length. Without it the UTF-16 cases would end at
// their first zero byte.
inline std::vector<IniCase> iniCases() {
    using namespace std::string_literals;
    const std::string korvane = "[Directories]\r\nFolienBaseDir=Lieder\\Deutsch\\\r\n"
                                "[General]\r\nLanguage=English\r\n";
    // Blanks around a value go first, then one matching outer pair of quotes, so ""a"" becomes "a"
    // and blanks inside quotes stay. Defaults are trimmed the same way. A key without an equals
    // sign gives the default, but an empty value gives empty text. Only the first matching section
    // is searched: with Other in [General] and Language in a later [general], the default is
    // returned. The UTF-8 literal is split before its last e because a hex escape would otherwise
    // take that letter as another digit.
    return {
        {"plain", korvane, u"Directories", u"FolienBaseDir", u"Songs\\", u"Lieder\\Deutsch\\"},
        {"names ignore case", korvane, u"GENERAL", u"language", u"Deutsch", u"English"},
        {"missing key", korvane, u"General", u"Colour", u"Deutsch", u"Deutsch"},
        {"missing section", korvane, u"Other", u"Language", u"Deutsch", u"Deutsch"},
        {"empty file", "", u"General", u"Language", u"English", u"English"},
        {"blanks around name and value", "[General]\n  Language \t=   Deutsch  \n", u"General",
         u"Language", u"x", u"Deutsch"},
        {"blanks around requested names", korvane, u" General ", u" Language ", u"x", u"English"},
        {"blanks inside the section brackets", "[ General ]\nLanguage=Deutsch\n", u"General",
         u"Language", u"x", u"Deutsch"},
        {"last bracket closes the section", "[a]b]\nLanguage=Deutsch\n", u"a]b", u"Language", u"x",
         u"Deutsch"},
        {"keys before any section, asked without one", "Language=A\n[General]\n", u"", u"Language",
         u"x", u"A"},
        {"indented section", "  [General]  \nLanguage=Deutsch\n", u"General", u"Language", u"x",
         u"Deutsch"},
        {"double quotes", "[General]\nLanguage=\"  English \"\n", u"General", u"Language", u"x",
         u"  English "},
        {"single quotes", "[General]\nLanguage='English'\n", u"General", u"Language", u"x",
         u"English"},
        {"unmatched quotes", "[General]\nLanguage=\"English'\n", u"General", u"Language", u"x",
         u"\"English'"},
        {"one quote alone", "[General]\nLanguage=\"\n", u"General", u"Language", u"x", u"\""},
        {"two pairs of quotes", "[General]\nLanguage=\"\"a\"\"\n", u"General", u"Language", u"x",
         u"\"a\""},
        {"empty value", "[General]\nLanguage=\n", u"General", u"Language", u"x", u""},
        {"key without equals sign", "[General]\nLanguage\n", u"General", u"Language", u"x", u"x"},
        {"first key wins", "[General]\nLanguage=A\nlanguage=B\n", u"General", u"Language", u"x",
         u"A"},
        {"first section wins", "[General]\nOther=1\n[general]\nLanguage=B\n", u"General",
         u"Language", u"x", u"x"},
        {"value with equals signs", "[General]\nLanguage=a=b\n", u"General", u"Language", u"x",
         u"a=b"},
        {"comment line is a key", "[General]\n;Language=B\nLanguage=C\n", u"General", u"Language",
         u"x", u"C"},
        {"semicolon stays in value", "[General]\nLanguage=C ; note\n", u"General", u"Language",
         u"x", u"C ; note"},
        {"keys before any section", "Language=A\n[General]\n", u"General", u"Language", u"x", u"x"},
        {"text after the bracket", "[General] ; main\nLanguage=D\n", u"General", u"Language", u"x",
         u"D"},
        {"bracket without close is a key", "[General]\n[Language=E\n", u"General", u"[Language",
         u"x", u"E"},
        {"a lone carriage return ends a line", "[General]\rLanguage=F\r", u"General", u"Language",
         u"x", u"F"},
        {"default loses trailing blanks", "", u"General", u"Language", u"Deutsch  ", u"Deutsch"},
        {"default loses its quotes", "", u"General", u"Language", u"'Deutsch'", u"Deutsch"},
        {"ANSI umlauts", "[Directories]\nFolienBaseDir=Lieder\\K\xF6rner\n"s, u"Directories",
         u"FolienBaseDir", u"x", u"Lieder\\K\u00F6rner"},
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBF[Directories]\nFolienBaseDir=Gr\xC3\xBC\xC3\x9F"
         "e\n"s,
         u"Directories", u"FolienBaseDir", u"x", u"Gr\u00FC\u00DFe"},
        {"UTF-16 little-endian", "\xFF\xFE[\0G\0]\0\n\0K\0=\0\xE4\0\n\0"s, u"g", u"k", u"x",
         u"\u00E4"},
        {"UTF-16 big-endian", "\xFE\xFF\0[\0G\0]\0\n\0K\0=\0v"s, u"G", u"K", u"x", u"v"},
    };
}

} // namespace melovia::environment
