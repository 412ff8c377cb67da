/*
 * Turns a song file into an index entry: the file is read whole up to a size limit and decoded,
 * its lines are walked once for the title and the start of the lyrics, and words and twin keys are
 * derived from those. A failed read or a SongFileError ends in an empty entry without a stamp.
 */
#include "core/search/indexed_song.h"

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_header_parser.h"
#include "core/fileio/whole_file_reading.h"
#include "core/search/lyrics_words.h"
#include "core/search/twin_rules.h"
#include "core/text/text_file_decoding.h"

namespace melovia::search {

namespace {

constexpr std::u16string_view titleKey = u"#Title=";

} // namespace

// The header ends, and the body begins after, the first line that ends the header by the
// reader's own rule.
IndexedSong indexedSongOf(std::u16string_view text) {
    std::u16string_view title;
    std::u16string_view body;
    bool headerDone = false;
    bool bodyFound = false;
    for (std::size_t at = 0; at < text.size() && !(headerDone && bodyFound);) {
        const std::u16string_view line = text::nextLine(text, at);
        if (!headerDone && catalogue::endsSongHeader(line)) {
            headerDone = true;
        } else if (!headerDone && line.starts_with(titleKey)) {
            title = line.substr(titleKey.size()); // the last one counts, as in the scan
        }
        // Not an else branch: the line that ends the header is tested here too. nextLine has
        // already moved `at` past it, so the separator stays out of the body.
        if (!bodyFound && catalogue::isLyricsSeparator(line)) {
            bodyFound = true;
            body = text.substr(at);
        }
    }
    return {lyricsIndexEntry(body), twinKey(title), lyricsTwinKey(body), std::nullopt};
}

IndexedSong readIndexedSong(const std::filesystem::path& file, const text::AnsiCodePage& codePage) {
    const fileio::WholeFile whole = fileio::readWholeRegularFile(file, fileio::songFileSizeLimit);
    if (whole.failure) {
        return {};
    }
    try {
        IndexedSong song = indexedSongOf(text::decodeTextFile(whole.bytes, codePage));
        if (whole.modified) {
            // The size counts the bytes actually read, so it belongs to the text indexed above.
            song.stamp = catalogue::FileStamp{whole.bytes.size(), *whole.modified};
        }
        return song;
    } catch (const catalogue::SongFileError&) {
        return {};
    }
}

} // namespace melovia::search
