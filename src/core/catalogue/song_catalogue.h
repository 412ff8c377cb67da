#pragma once

// The owner of both song tables and the loaders that fill them from song files.
//
//   SongCatalogue data;
//   ScanResult result = data.loadSongs(u"/home/anna/Songs");   // whole catalogue
//   for (const auto& skipped : result.skipped) ...               // files that could not be read
//   data.songs().row(0).text(SongColumn::Title);
//
// The scan walks the folder tree as SongFolderWalk does and loads every song file it finds.
// A file or folder that cannot be read, or a file with a malformed header, is skipped and
// listed; the scan goes on.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/catalogue/song_folder_walk.h"
#include "core/catalogue/song_path.h"
#include "core/catalogue/song_record.h"
#include "core/catalogue/song_table.h"
#include "core/text/ansi_code_page.h"

namespace melovia::catalogue {

struct SkippedSongFile {
    std::u16string fileName; // as the scan built it
    std::string message;     // UTF-8, the message the file's error carries
};

struct ScanResult {
    std::vector<SkippedSongFile> skipped; // in scan order
    bool cancelled = false;
};

// Called after every song file the scan handled (read or skipped) with the number handled
// so far, and again with the same number every 50 ms while the scan waits for a read.
// Returning false cancels the scan at once, without waiting for reads still running; the
// rows read so far stay.
using ScanProgress = std::function<bool(int filesHandled)>;

class SongCatalogue {
public:
    explicit SongCatalogue(const text::AnsiCodePage& codePage = text::defaultAnsiCodePage(),
                           PathStyle pathStyle = nativePathStyle());

    SongTable& songs() { return songs_; }       // the catalogue ("SongsMemTable")
    SongTable& schedule() { return schedule_; } // the schedule's songs ("tbAblaufplan")
    const SongTable& songs() const { return songs_; }
    const SongTable& schedule() const { return schedule_; }

    // Length in UTF-16 code units of the base folder string of the last load; cuts "Folder".
    int baseFolderLength() const { return baseFolderLength_; }
    void setBaseFolderLength(int length) { baseFolderLength_ = length; }
    // Song files parsed since the module was created; never reset.
    std::int32_t loadCounter() const { return loadCounter_; }

    // Empties the catalogue and scans baseFolder (text exactly as given; an empty or
    // missing folder leaves the table empty). Observers see one reset.
    ScanResult loadSongs(std::u16string_view baseFolder, const ScanProgress& progress = {});

    // Scans one folder below the song folder as loadSongs() does and adds its songs to the
    // catalogue without emptying it (a folder that appeared while the overview is open).
    ScanResult appendSongsBelow(std::u16string_view folder);

    // Reads the song files as a scan does (on the scan's threads, stored in the given order)
    // and appends their records; unreadable files are listed, not thrown.
    ScanResult appendSongFiles(const std::vector<std::u16string>& absoluteFileNames);

    // Reads one song file and appends its record. Throws SongFileError (nothing appended).
    void loadSongFile(std::u16string_view absoluteFileName) {
        loadSongFileInto(absoluteFileName, songs_);
    }
    void loadSongFileInto(std::u16string_view absoluteFileName, SongTable& table);

    // The record of one song file as the loaders would append it (counts LoadCounter),
    // without storing it anywhere. Throws SongFileError.
    SongRecord readSongFile(std::u16string_view absoluteFileName);

    // Threads that read song files during a scan; 0 (the default) uses the machine's cores
    // (at least two), 1 reads on the calling thread. The result is the same either way.
    void setScanThreads(int threads) { scanThreads_ = threads; }
    int scanThreads() const;

    // How a scan recognises a folder it has entered already; canonicalFolderIdentity unless
    // the platform offers a cheaper and exact one.
    void setFolderIdentity(FolderIdentity identity) { folderIdentity_ = std::move(identity); }

    const text::AnsiCodePage& codePage() const { return codePage_; }
    PathStyle pathStyle() const { return pathStyle_; }

private:
    class Scan;

    SongRecord parse(std::u16string_view fileName, std::u16string_view header);

    const text::AnsiCodePage& codePage_;
    PathStyle pathStyle_;
    SongTable songs_{SongTableKind::Catalogue};
    SongTable schedule_{SongTableKind::Schedule};
    int baseFolderLength_ = 0;
    std::int32_t loadCounter_ = 0;
    int scanThreads_ = 0;
    FolderIdentity folderIdentity_;
};

} // namespace melovia::catalogue
