#include "core/search/indexed_song.h"

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/search/lyrics_words.h"
#include "core/search/search_folding.h"
#include "core/search/twin_rules.h"
#include "core/text/text_file_decoding.h"

namespace melovia::search {

namespace {

// The header as the header reader sees it (the lines before the first one beginning "---")
// and the body as the preview sees it (the text after the first separator line), found
// without copying the lines of the whole song.
struct SongParts {
    std::u16string header;
    std::u16string_view body;
};

SongParts partsOf(std::u16string_view text) {
    SongParts parts;
    bool headerDone = false;
    bool bodyFound = false;
    for (std::size_t at = 0; at < text.size() && !(headerDone && bodyFound);) {
        const std::u16string_view line = text::nextLine(text, at);
        if (!headerDone && line.starts_with(u"---")) {
            headerDone = true;
        } else if (!headerDone) {
            parts.header += line;
            parts.header += u"\r\n";
        }
        if (!bodyFound && catalogue::isLyricsSeparator(line)) {
            bodyFound = true;
            parts.body = text.substr(at);
        }
    }
    return parts;
}

std::u16string titleOf(const std::u16string& header, const text::AnsiCodePage& codePage) {
    std::int32_t counter = 0;
    const catalogue::SongHeaderContext context{0, catalogue::PathStyle::Posix, codePage};
    try {
        return std::u16string(catalogue::parseSongHeader(u"", header, context, counter)
                                  .text(catalogue::SongColumn::Title));
    } catch (const catalogue::SongFileError&) {
        return {};
    }
}

} // namespace

IndexedSong indexedSongOf(std::u16string_view text, const text::AnsiCodePage& codePage) {
    const SongParts parts = partsOf(text);
    // Line breaks separate words as blanks do, so the body is folded in one piece.
    return {lyricsIndexEntry(foldForSearch(parts.body)), twinKey(titleOf(parts.header, codePage)),
            lyricsTwinKey(parts.body)};
}

IndexedSong readIndexedSong(const std::filesystem::path& file, const text::AnsiCodePage& codePage) {
    try {
        return indexedSongOf(text::decodeTextFile(catalogue::readSongFileBytes(file), codePage),
                             codePage);
    } catch (const catalogue::SongFileError&) {
        return {};
    }
}

} // namespace melovia::search
