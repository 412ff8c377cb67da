#pragma once

// The header write-back: stores a song record and the preview's lyrics into the record's
// song file, and renames the file when the record's "FileName" changed. The window calls
// it from the song table's before-post hook:
//
//   table.setBeforePostHook([&](const SongRecord*, SongRecord& record) {
//       const auto result = writeBackSongFile(record, previewFileName, previewText);
//       switch (result.outcome) { ... }   // see WriteBackOutcome
//   });
//
// The file is never rewritten in place: the new content goes to a temporary file in the
// same folder, which then replaces the song, so the song is whole whatever fails. A rename
// never replaces another file.

#include <optional>
#include <string>
#include <string_view>

#include "core/catalogue/file_stamp.h"
#include "core/catalogue/song_path.h"
#include "core/catalogue/song_record.h"
#include "core/text/ansi_code_page.h"

namespace melovia::catalogue {

enum class WriteBackOutcome {
    // The file holds the record and the lyrics; its name is unchanged.
    Written,
    // Written, then renamed: the record's "AbsoluteFileName" is now `newPath`.
    Renamed,
    // Written, but the new "FileName" does not end in ".sng": the file keeps its name and the
    // record's "FileName" is set back. Show "IDS_Extension_invalid" with oldPath, newPath.
    ExtensionInvalid,
    // Written, but the rename failed (a different file has that name, the name would leave
    // the folder, the file is locked...): the file keeps its name, the record's "FileName"
    // is set back. `message` says why.
    RenameFailed,
    // Nothing touched: the record names no file, or the preview holds another file's
    // lyrics. Show "IDS_SyncError"; the post goes on and the table keeps the edit.
    GuardFailed,
    // Nothing written: the file could not be read or replaced, or the record holds a value
    // a header line cannot carry. `message` says why; refuse the post (the record stays in
    // editing with the user's changes).
    NotWritten,
};

struct WriteBackResult {
    WriteBackOutcome outcome = WriteBackOutcome::NotWritten;
    std::u16string oldPath; // "AbsoluteFileName" as the write-back found it
    std::u16string newPath; // the path "FileName" asked for; empty when it asked for none
    std::string message;    // UTF-8, for RenameFailed and NotWritten

    bool contentWritten() const {
        return outcome != WriteBackOutcome::GuardFailed && outcome != WriteBackOutcome::NotWritten;
    }
};

// Writes `record` and `previewText` (the preview's whole text, lines split at CR LF, CR or
// LF) into the file the record's "AbsoluteFileName" names, provided the preview holds that
// very file (`previewFileName`, compared exactly). Updates the record's "FileName" or
// "AbsoluteFileName" as the outcome says; throws nothing for file errors.
// With `expected` (the stamp of the file as the caller read it) nothing is written unless
// the file still is as stamped (NotWritten, "... was changed by another program ..."). In
// any case the song is replaced only while it is still the file the write-back read, byte
// for byte, checked right before the replace.
WriteBackResult writeBackSongFile(SongRecord& record, std::u16string_view previewFileName,
                                  std::u16string_view previewText,
                                  const text::AnsiCodePage& codePage = text::defaultAnsiCodePage(),
                                  PathStyle pathStyle = nativePathStyle(),
                                  const std::optional<FileStamp>& expected = std::nullopt);

} // namespace melovia::catalogue
