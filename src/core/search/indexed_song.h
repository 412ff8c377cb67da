#pragma once

// What the lyrics index keeps of one song file: its lyrics as index words and the keys that
// find its twins. Read from the whole file; the file is never written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/file_stamp.h"
#include "core/text/ansi_code_page.h"

namespace melovia::search {

struct IndexedSong {
    std::string lyricsWords;  // lyricsIndexEntry of the lyrics body (UTF-8)
    std::u16string titleKey;  // twinKey of "#Title"
    std::u16string lyricsKey; // lyricsTwinKey of the body
    // Size and last write of what was read, where the open file told them.
    std::optional<catalogue::FileStamp> stamp;
};

// A file that cannot be read or parsed gives an empty entry, so it is not read again until
// it changes.
IndexedSong readIndexedSong(const std::filesystem::path& file,
                            const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// The same from the file's decoded text.
IndexedSong indexedSongOf(std::u16string_view text);

} // namespace melovia::search
