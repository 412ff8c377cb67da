/*
 * Stores one planned song in its file after making sure that the file still matches the row the
 * user saw. The old bytes are read first and serve twice: they supply the lyrics for the rewrite
 * and, once the write has succeeded, become the earlier content in the undo record. Read errors
 * and refused writes come back as results with a message.
 */
#include "core/edit/bulk_song_write.h"

#include <utility>

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back.h"
#include "core/text/text_file_decoding.h"

namespace melovia::edit {

using catalogue::SongColumn;

namespace {

SongWriteResult notWritten(std::string message) {
    return {SongWriteOutcome::NotWritten, std::move(message), std::nullopt};
}

} // namespace

SongWriteResult writePlannedSong(catalogue::SongCatalogue& data, const catalogue::SongRecord& shown,
                                 catalogue::SongRecord song) {
    const std::u16string fileName(song.text(SongColumn::AbsoluteFileName));
    const auto path = catalogue::toNativePath(fileName);
    std::string bytes;
    catalogue::SongRecord onDisk;
    try {
        bytes = catalogue::readSongFileBytes(path);
        onDisk = data.readSongFile(fileName);
    } catch (const catalogue::SongFileError& error) {
        return notWritten(error.what());
    }
    // What the table would have stored from it, so that a long value cut there compares equal.
    onDisk.cutToWidths(catalogue::SongTableKind::Catalogue);
    // The schedule index is copied from the shown row so that it cannot make the comparison below
    // fail.
    onDisk.setScheduleIndex(shown.scheduleIndex());
    if (onDisk != shown) {
        return {SongWriteOutcome::ChangedSince, {}, std::nullopt};
    }
    // The lyrics come from the bytes just read, not from the record, so a header edit carries the
    // file's present lyrics along.
    const auto lyrics = catalogue::lyricsPreviewText(
        catalogue::lyricsBody(text::decodeTextFileLines(bytes, data.codePage())));
    const auto result =
        catalogue::writeBackSongFile(song, fileName, lyrics, data.codePage(), data.pathStyle());
    if (result.outcome != catalogue::WriteBackOutcome::Written) {
        return notWritten(result.message);
    }
    // The path is the same before and after, which marks a change of content without a rename. The
    // change may be empty although the outcome is Written, namely when the new file cannot be read
    // back.
    return {SongWriteOutcome::Written, {}, recordFileChange(path, std::move(bytes), path)};
}

} // namespace melovia::edit
