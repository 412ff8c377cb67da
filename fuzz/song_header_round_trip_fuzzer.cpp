// A song file read, written back unchanged and read again: the same record, the same lyrics,
// and every header line the reader did not take kept as it was, in its order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/catalogue/header_entries.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_reader.h"
#include "core/catalogue/song_header_parser.h"
#include "core/text/text_file_decoding.h"

namespace {

using namespace melovia;
using Lines = std::vector<std::u16string>;

const text::AnsiCodePage& codePage() {
    return text::defaultAnsiCodePage();
}

// What the catalogue's table holds of the file.
catalogue::SongRecord readRecord(const std::string& bytes) {
    // The whole file is given, so the header is always found.
    const auto header = *catalogue::headerTextFromStart(bytes, true, codePage());
    std::int32_t counter = 0;
    auto record = catalogue::parseSongHeader(u"/songs/a.sng", header,
                                             {5, catalogue::PathStyle::Posix, codePage()}, counter);
    record.cutToWidths(catalogue::SongTableKind::Catalogue);
    return record;
}

Lines headerRegion(const Lines& lines) {
    const auto separator = catalogue::findLyricsSeparator(lines);
    return {lines.begin(),
            separator ? lines.begin() + static_cast<std::ptrdiff_t>(*separator) : lines.end()};
}

// The lines a write-back may change even when nothing was edited: "#Editor" always, and
// "#LangCount" when it reads as none.
bool alwaysSet(const std::u16string& line, bool noLangCount) {
    return line.starts_with(u"#Editor=") || (noLangCount && line.starts_with(u"#LangCount="));
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (text::textDecodingLoss(bytes, codePage())) {
        return 0; // the write-back refuses such a file
    }
    catalogue::SongRecord record;
    try {
        record = readRecord(bytes);
    } catch (const catalogue::SongFileError&) {
        return 0; // a song the scan skips is never written back
    }
    const Lines lines = text::decodeTextFileLines(bytes, codePage());
    const Lines lyrics = catalogue::lyricsBody(lines);
    const auto written = catalogue::encodeSongFile(
        catalogue::writeBackLines(lines, record, catalogue::lyricsPreviewText(lyrics), codePage()));

    catalogue::SongRecord again = readRecord(written);
    if (!record.langCount()) { // written as 1
        check(again.langCount() == 1);
        again.setLangCount(std::nullopt);
    }
    check(again == record);
    const bool noLangCount = !record.langCount();
    const Lines writtenLines = text::decodeTextFileLines(written, codePage());
    check(catalogue::lyricsBody(writtenLines) == lyrics);
    Lines kept = headerRegion(lines);
    std::erase_if(kept, [&](const auto& line) { return alwaysSet(line, noLangCount); });
    const Lines writtenHeader = headerRegion(writtenLines);
    // Every kept line, in its order, within the written header.
    auto at = writtenHeader.begin();
    for (const auto& line : kept) {
        at = std::find(at, writtenHeader.end(), line);
        check(at != writtenHeader.end());
        ++at;
    }
    return 0;
}
