/*
 * Reads header lines of the form key=value into a song record, and answers whether a raw value
 * still says what a record holds. One table ties each key to its column and to the way its value
 * is converted, and a key's position in it is the index the functions pass around. Parsing has two
 * passes: the lines first leave raw values in slots by index, then the slots go into the record in
 * table order. The comparison uses the parser's own converters, so a change to one of them affects
 * both.
 */
#include "core/catalogue/song_header_parser.h"

#include <array>
#include <limits>
#include <optional>

#include "core/catalogue/song_file_error.h"
#include "core/text/base64.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {
namespace {

// How a value becomes record data: None stores it as text, the others have a conversion of their
// own. A new enumerator needs a case in both headerValueMatches and parseSongHeader.
enum class Special { None, Chords, LangCount, SongQA, Comments };

struct HeaderKey {
    std::u16string_view key;
    SongColumn column;
    Special special;
};

// In table order, so that the record's text buffer is filled from front to back.
constexpr std::array<HeaderKey, songHeaderKeyCount> headerKeys{{
    {u"#Title", SongColumn::Title, Special::None},
    {u"#OTitle", SongColumn::OTitle, Special::None},
    {u"#Key", SongColumn::Key, Special::None},
    {u"#Author", SongColumn::Author, Special::None},
    {u"#Melody", SongColumn::Musik, Special::None},
    {u"#Translation", SongColumn::Translation, Special::None},
    {u"#(c)", SongColumn::Copyright, Special::None},
    {u"#NatCopyright", SongColumn::NatCopyright, Special::None},
    {u"#Rights", SongColumn::Rights, Special::None},
    {u"#Songbook", SongColumn::SongBook, Special::None},
    {u"#QuickFind", SongColumn::QuickFind, Special::None},
    {u"#CCLI", SongColumn::CCLI, Special::None},
    {u"#Bible", SongColumn::Bible, Special::None},
    {u"#ChurchSongID", SongColumn::ChurchSongID, Special::None},
    {u"#Chords", SongColumn::HasChords, Special::Chords},
    {u"#LangCount", SongColumn::LangCount, Special::LangCount},
    {u"#Comments", SongColumn::Comment, Special::Comments},
    {u"#AddCopyrightInfo", SongColumn::AddCopyrightInfo, Special::None},
    {u"#SongQA", SongColumn::SongQAText, Special::SongQA},
    {u"#TitleLang2", SongColumn::TitleLang2, Special::None},
    {u"#TitleLang3", SongColumn::TitleLang3, Special::None},
    {u"#TitleLang4", SongColumn::TitleLang4, Special::None},
}};

// The key a header line sets: the text before its first "=", when the reader knows it.
int keyOfLine(std::u16string_view line) {
    // The first "=" splits the line, so "#Title=a=b" has the key "#Title" and the value "a=b".
    // Nothing is trimmed: "#Title =a" has a blank at the end of its key and gives -1.
    const auto equals = line.find(u'=');
    return equals == line.npos ? -1 : headerKeyIndex(line.substr(0, equals));
}

// Calls f for every line of the text until it returns false.
template <typename F> void forEachLine(std::u16string_view text, F&& f) {
    // Lines are views into the text without their breaks. "\r\n" is one break, a lone "\r" or "\n"
    // is one too, so "a\r\n\nb" gives "a", an empty line and "b".
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        // f runs before the end test, so a last line without a break is still delivered, and
        // text[end] below stays inside the text.
        if (!f(text.substr(start, end - start)) || end == size) {
            return;
        }
        start = end + ((text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ? 2 : 1);
    }
}

// An upper-case letter sets qaCheckedHigher, its lower-case form qaChecked; other characters are
// passed over. Letters apply in order, so for "Tt" the last call for SongQAText carries qaChecked.
void applyQualityLetters(std::u16string_view letters, SongRecord& record) {
    static constexpr std::array<std::pair<char16_t, SongColumn>, 5> checks{{
        {u'T', SongColumn::SongQAText},
        {u'C', SongColumn::SongQACopyright},
        {u'L', SongColumn::SongQALayout},
        {u'I', SongColumn::SongQASongID},
        {u'P', SongColumn::SongQAPublisher},
    }};
    for (const char16_t letter : letters) {
        for (const auto& [upper, column] : checks) {
            if (letter == upper) {
                record.setQualityCheck(column, qaCheckedHigher);
            } else if (letter == upper + (u'a' - u'A')) {
                record.setQualityCheck(column, qaChecked);
            }
        }
    }
}

std::u16string_view withoutBlanksAround(std::u16string_view line) {
    while (!line.empty() && line.front() <= u' ') {
        line.remove_prefix(1);
    }
    while (!line.empty() && line.back() <= u' ') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

bool endsSongHeader(std::u16string_view line) {
    // Text after the dashes is accepted only when they start the line: "---x" and " --- " end the
    // header, " ---x" does not.
    return line.starts_with(u"---") || withoutBlanksAround(line) == u"---";
}

int headerKeyIndex(std::u16string_view key) {
    if (key.empty() || key.front() != u'#') {
        return -1;
    }
    for (std::size_t i = 0; i < headerKeys.size(); ++i) {
        if (headerKeys[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HeaderValues headerValuesOf(const std::vector<std::u16string>& headerLines) {
    HeaderValues values;
    for (const auto& line : headerLines) {
        if (const int index = keyOfLine(line); index >= 0) {
            // An index of 0 or more means that the line has a "=". "#Key=" stores an empty string,
            // which stays distinct from the null of an absent key.
            values[static_cast<std::size_t>(index)] = line.substr(line.find(u'=') + 1);
        }
    }
    return values;
}

bool headerValueMatches(int index, std::u16string_view raw, const SongRecord& record,
                        const text::AnsiCodePage& codePage) {
    // at() throws std::out_of_range for an index outside the table, also for the -1 of an unknown
    // key, which the cast turns into a huge number.
    const auto& key = headerKeys.at(static_cast<std::size_t>(index));
    SongRecord fromFile;
    switch (key.special) {
    case Special::None:
        if (record.text(key.column) == raw) {
            return true;
        }
        // The direct comparison failed, so the raw value gets the table's cut on a scratch record
        // and is compared again.
        fromFile.setText(key.column, raw);
        fromFile.cutToWidths(SongTableKind::Catalogue);
        return record.text(key.column) == fromFile.text(key.column);
    case Special::Chords:
        return record.hasChords() == !raw.empty();
    case Special::LangCount:
        try {
            // An empty value reads as none, which the write-back stores as 1.
            return !raw.empty() && parseLangCount(raw) == record.langCount();
        } catch (const SongFileError&) {
            return false;
        }
    case Special::SongQA:
        applyQualityLetters(raw, fromFile);
        // Compares the resulting checks rather than the letters, so "TC" and "CT" match the same
        // record. The loop needs the five quality columns to follow one another from SongQAText
        // on.
        for (int i = 0; i < 5; ++i) {
            const SongColumn column = columnAt(columnIndex(SongColumn::SongQAText) + i);
            if (fromFile.qualityCheck(column) != record.qualityCheck(column)) {
                return false;
            }
        }
        return true;
    case Special::Comments:
        try {
            // Comparing decoded text lets Base64 that is merely wrapped differently count as
            // unchanged.
            return decodeSongComment(raw, codePage) == record.text(key.column);
        } catch (const SongFileError&) {
            return false;
        }
    }
    return false;
}

std::u16string decodeSongComment(std::u16string_view value, const text::AnsiCodePage& codePage) {
    std::string encoded = codePage.encode(value);
    // Blanks and line breaks go first, so that wrapped Base64 decodes like unwrapped.
    std::erase_if(encoded, [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; });
    const auto bytes = text::base64Decode(encoded);
    if (!bytes) {
        throw SongFileError("Error while calculating streamlength");
    }
    const std::string_view view(*bytes);
    // The mark decides the encoding and is not part of the text: "77u/QQ==" decodes to EF BB BF 41
    // and gives "A" by way of UTF-8, while "QQ==" goes through the code page.
    if (view.starts_with("\xEF\xBB\xBF")) {
        return text::utf8ToUtf16(view.substr(3));
    }
    return codePage.decode(view);
}

std::optional<std::int32_t> parseLangCount(std::u16string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::size_t i = 0;
    const bool negative = value[0] == u'-';
    if (value[0] == u'-' || value[0] == u'+') {
        i = 1;
    }
    long long number = 0;
    // A lone sign leaves no digit to read, so it is invalid from the start.
    bool valid = i < value.size();
    for (; valid && i < value.size(); ++i) {
        const char16_t c = value[i];
        valid = c >= u'0' && c <= u'9';
        number = number * 10 + (c - u'0');
        // The limit is 2147483648, one above the largest value, so that "-2147483648" passes; the
        // test after the loop refuses that number without a minus. Stopping here also keeps
        // `number` far from overflowing.
        valid = valid && number <= 1LL + std::numeric_limits<std::int32_t>::max();
    }
    if (!negative && number > std::numeric_limits<std::int32_t>::max()) {
        valid = false;
    }
    if (!valid) {
        throw SongFileError("'" + text::utf16ToUtf8(value) +
                            "' is not a valid integer value for field 'LangCount'");
    }
    return static_cast<std::int32_t>(negative ? -number : number);
}

SongRecord parseSongHeader(std::u16string_view absoluteFileName, std::u16string_view headerText,
                           const SongHeaderContext& context, std::int32_t& loadCounter) {
    // These views point into headerText; a repeated key replaces the earlier view.
    std::array<std::u16string_view, headerKeys.size()> values{};
    std::u16string comment;
    forEachLine(headerText, [&](std::u16string_view line) {
        if (endsSongHeader(line)) {
            return false;
        }
        const int index = keyOfLine(line);
        if (index < 0) {
            return true;
        }
        const auto slot = static_cast<std::size_t>(index);
        values[slot] = line.substr(line.find(u'=') + 1);
        if (headerKeys[slot].special == Special::Comments) {
            // Decoded as soon as it is met, so a bad value throws before loadCounter changes, even
            // if a later "#Comments" line would have replaced it.
            comment = decodeSongComment(values[slot], context.codePage);
        }
        return true;
    });

    const auto folder = folderOf(absoluteFileName, context.baseFolderLength, context.pathStyle);
    const auto fileName = fileNameOf(absoluteFileName, context.pathStyle);
    std::size_t textSize =
        absoluteFileName.size() + folder.size() + fileName.size() + comment.size();
    // Only what is stored as text: a spare unit would cost a copy when the table compacts it.
    for (std::size_t i = 0; i < headerKeys.size(); ++i) {
        // The comment is already counted at its decoded size; its Base64 is not stored.
        textSize += headerKeys[i].special == Special::None ? values[i].size() : 0;
    }
    SongRecord record;
    record.reserveText(textSize);
    record.setText(SongColumn::AbsoluteFileName, absoluteFileName);
    record.setText(SongColumn::Folder, folder);
    record.setText(SongColumn::FileName, fileName);
    std::u16string_view langCount;
    for (std::size_t i = 0; i < headerKeys.size(); ++i) {
        const auto& key = headerKeys[i];
        switch (key.special) {
        case Special::None:
            // A key missing from the header has an empty view here, so its column gets empty text.
            record.setText(key.column, values[i]);
            break;
        case Special::Chords:
            record.setHasChords(!values[i].empty());
            break;
        case Special::LangCount:
            langCount = values[i];
            break;
        case Special::SongQA:
            applyQualityLetters(values[i], record);
            break;
        case Special::Comments:
            record.setText(key.column, comment);
            break;
        }
    }
    // Must stay ahead of parseLangCount, which can throw: the read queue passes in 0 and takes a
    // raised counter to mean that the file was counted.
    ++loadCounter;
    record.setScheduleIndex(loadCounter);
    record.setLangCount(parseLangCount(langCount));
    return record;
}

} // namespace melovia::catalogue
