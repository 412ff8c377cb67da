#include "core/search/indexed_song.h"

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/search/lyrics_words.h"
#include "core/search/search_folding.h"
#include "core/search/twin_rules.h"

namespace melovia::search {

namespace {

// The header as the header reader sees it: the lines before the first one beginning "---".
std::u16string headerText(const std::vector<std::u16string>& lines) {
    std::u16string header;
    for (const std::u16string& line : lines) {
        if (line.starts_with(u"---")) {
            break;
        }
        header += line;
        header += u"\r\n";
    }
    return header;
}

std::u16string titleOf(const std::vector<std::u16string>& lines,
                       const text::AnsiCodePage& codePage) {
    std::int32_t counter = 0;
    const catalogue::SongHeaderContext context{0, catalogue::PathStyle::Posix, codePage};
    try {
        return std::u16string(catalogue::parseSongHeader(u"", headerText(lines), context, counter)
                                  .text(catalogue::SongColumn::Title));
    } catch (const catalogue::SongFileError&) {
        return {};
    }
}

} // namespace

IndexedSong indexedSongOf(const std::vector<std::u16string>& lines,
                          const text::AnsiCodePage& codePage) {
    const std::vector<std::u16string> body = catalogue::lyricsBody(lines);
    std::u16string lyrics;
    for (const std::u16string& line : body) {
        lyrics += line;
        lyrics += u'\n';
    }
    return {lyricsIndexEntry(foldForSearch(lyrics)), twinKey(titleOf(lines, codePage)),
            lyricsTwinKey(body)};
}

IndexedSong readIndexedSong(const std::filesystem::path& file, const text::AnsiCodePage& codePage) {
    try {
        return indexedSongOf(catalogue::readSongFileLines(file, codePage), codePage);
    } catch (const catalogue::SongFileError&) {
        return {};
    }
}

} // namespace melovia::search
