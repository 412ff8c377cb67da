/*
 * Turns a song record into header entries and merges them into the lines of an existing file. The
 * record's columns become an ordered list of keys and values, in which an empty value stands for
 * removal. The merge cuts the file at its separator, changes only entries whose value differs from
 * the record's, and then puts separator and preview text back below. Encoding the resulting lines
 * as bytes is a separate last step.
 */
#include "core/catalogue/header_entries.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_header_parser.h"
#include "core/text/base64.h"
#include "core/text/text_file_decoding.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {
namespace {

struct TextEntry {
    std::u16string_view key;
    SongColumn column;
};

// Text entries in the order of the header; the others are placed between them below.
constexpr std::array<TextEntry, 12> entriesBeforeLangCount{{
    {u"#Title", SongColumn::Title},
    {u"#OTitle", SongColumn::OTitle},
    {u"#Key", SongColumn::Key},
    {u"#Author", SongColumn::Author},
    {u"#Melody", SongColumn::Musik},
    {u"#Translation", SongColumn::Translation},
    {u"#(c)", SongColumn::Copyright},
    {u"#NatCopyright", SongColumn::NatCopyright},
    {u"#Rights", SongColumn::Rights},
    {u"#Songbook", SongColumn::SongBook},
    {u"#CCLI", SongColumn::CCLI},
    {u"#QuickFind", SongColumn::QuickFind},
}};
constexpr std::array<TextEntry, 2> entriesBeforeComments{{
    {u"#Bible", SongColumn::Bible},
    {u"#ChurchSongID", SongColumn::ChurchSongID},
}};
constexpr std::array<TextEntry, 4> entriesAfterComments{{
    {u"#AddCopyrightInfo", SongColumn::AddCopyrightInfo},
    {u"#TitleLang2", SongColumn::TitleLang2},
    {u"#TitleLang3", SongColumn::TitleLang3},
    {u"#TitleLang4", SongColumn::TitleLang4},
}};

// The order here is the order of the letters in the entry, and the letters must be lower case,
// since the upper-case form is computed from them.
constexpr std::array<std::pair<SongColumn, char16_t>, 5> qualityLetters{{
    {SongColumn::SongQAText, u't'},
    {SongColumn::SongQACopyright, u'c'},
    {SongColumn::SongQALayout, u'l'},
    {SongColumn::SongQASongID, u'i'},
    {SongColumn::SongQAPublisher, u'p'},
}};

// Exactly as the reader matches keys, so that a line the reader skips is never touched.
bool hasName(std::u16string_view line, std::u16string_view name) {
    // Only the first "=" splits the line, so "#Title=a=b" has the name "#Title", while "#Title =a"
    // does not match because the blank belongs to its name.
    const auto equals = line.find(u'=');
    return equals != std::u16string_view::npos && line.substr(0, equals) == name;
}

std::u16string asciiToUtf16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Empty columns are added too, since their empty value is what later removes an old line from the
// file. The keys are views of string literals, so they stay valid after the list is returned.
template <std::size_t N>
void addTextEntries(std::vector<std::pair<std::u16string_view, std::u16string>>& entries,
                    const std::array<TextEntry, N>& table, const SongRecord& record) {
    for (const auto& entry : table) {
        entries.emplace_back(entry.key, std::u16string(record.text(entry.column)));
    }
}

bool breaksALine(std::u16string_view value) {
    // The length 3 is given explicitly because a view built from the literal alone would end
    // before the NUL and never search for it.
    return value.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos;
}

} // namespace

void setHeaderEntry(std::vector<std::u16string>& lines, std::u16string_view key,
                    std::u16string_view value) {
    const auto named = [key](const std::u16string& line) { return hasName(line, key); };
    if (value.empty()) {
        // Removes every line with this name, since one left behind would still be read as the
        // value.
        std::erase_if(lines, named);
        return;
    }
    const std::u16string entry = std::u16string(key) + u"=" + std::u16string(value);
    bool found = false;
    for (auto& line : lines) {
        if (named(line)) {
            // No early exit after the first match: with "#Key=C" and "#Key=D" in the file, both
            // lines become the new entry.
            line = entry;
            found = true;
        }
    }
    if (!found) {
        lines.push_back(entry);
    }
}

std::u16string qualityCheckLetters(const SongRecord& record) {
    std::u16string letters;
    for (const auto& [column, letter] : qualityLetters) {
        const auto value = record.qualityCheck(column);
        if (value == qaChecked) {
            letters.push_back(letter);
        } else if (value == qaCheckedHigher) {
            letters.push_back(static_cast<char16_t>(letter - (u'a' - u'A')));
        }
    }
    return letters;
}

std::string encodeComment(std::u16string_view comment, const text::AnsiCodePage& codePage) {
    if (comment.empty()) {
        return {};
    }
    // The code page is tried first; the marked UTF-8 form below is used only when a character
    // would be lost.
    if (codePage.canEncode(comment)) {
        return text::base64Encode(codePage.encode(comment));
    }
    return text::base64Encode("\xEF\xBB\xBF" + text::utf16ToUtf8(comment));
}

std::vector<std::pair<std::u16string_view, std::u16string>>
headerEntries(const SongRecord& record, const text::AnsiCodePage& codePage) {
    std::vector<std::pair<std::u16string_view, std::u16string>> entries;
    addTextEntries(entries, entriesBeforeLangCount, record);
    // A record without a language count is written as 1, so this value is never empty and the
    // entry is never removed.
    entries.emplace_back(u"#LangCount",
                         asciiToUtf16(std::to_string(record.langCount().value_or(1))));
    entries.emplace_back(u"#Editor", std::u16string(headerEditorName));
    addTextEntries(entries, entriesBeforeComments, record);
    entries.emplace_back(u"#Comments",
                         asciiToUtf16(encodeComment(record.text(SongColumn::Comment), codePage)));
    addTextEntries(entries, entriesAfterComments, record);
    entries.emplace_back(u"#SongQA", qualityCheckLetters(record));
    return entries;
}

std::string_view fieldThatBreaksTheHeader(const SongRecord& record) {
    std::string_view field;
    const auto check = [&](const auto& table) {
        for (const auto& entry : table) {
            // The test for an empty field keeps the first hit, in table order. Only the plain text
            // columns are checked; a comment may hold line breaks because it is written as Base64.
            if (field.empty() && breaksALine(record.text(entry.column))) {
                field = columnInfo(entry.column).name;
            }
        }
    };
    check(entriesBeforeLangCount);
    check(entriesBeforeComments);
    check(entriesAfterComments);
    return field;
}

std::vector<std::u16string> writeBackLines(std::vector<std::u16string> fileLines,
                                           const SongRecord& record,
                                           std::u16string_view previewText,
                                           const text::AnsiCodePage& codePage) {
    // The file's own separator line stays as it was ("----", "--- Refrain").
    std::u16string separatorLine = u"---";
    if (const auto separator = findLyricsSeparator(fileLines)) {
        // The separator must be moved out before the resize, which destroys it together with the
        // old lyrics below it.
        separatorLine = std::move(fileLines[*separator]);
        fileLines.resize(*separator);
    }
    // Taken once before the loop, so each entry is compared with what the file held and not with
    // lines already changed here.
    const HeaderValues fileValues = headerValuesOf(fileLines);
    for (const auto& [key, value] : headerEntries(record, codePage)) {
        // A negative index means the key has no slot among the parsed values; it must not reach
        // the cast, and such an entry is set unconditionally.
        const int index = headerKeyIndex(key);
        const auto& fileValue =
            index < 0 ? std::nullopt : fileValues[static_cast<std::size_t>(index)];
        // A field the record holds as the file has it keeps its lines untouched, however
        // long they are: the table may hold the value cut to its width.
        if (!fileValue || !headerValueMatches(index, *fileValue, record, codePage)) {
            // When the file lacks the entry and the record's value is empty, this adds nothing, so
            // no bare "#Key=" lines appear.
            setHeaderEntry(fileLines, key, value);
        }
    }
    // Added only after all entries are set: new entries are appended at the end of the lines, and
    // below the separator they would become lyrics.
    fileLines.push_back(std::move(separatorLine));
    auto previewLines = text::splitLines(previewText);
    fileLines.insert(fileLines.end(), std::make_move_iterator(previewLines.begin()),
                     std::make_move_iterator(previewLines.end()));
    return fileLines;
}

std::string encodeSongFile(const std::vector<std::u16string>& lines) {
    std::string bytes = "\xEF\xBB\xBF";
    // The last line gets its CR LF too, so the file ends with a line break unless there are no
    // lines at all.
    for (const auto& line : lines) {
        bytes += text::utf16ToUtf8(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace melovia::catalogue
