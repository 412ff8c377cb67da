#include "core/catalogue/song_catalogue.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_reader.h"
#include "core/catalogue/song_folder_walk.h"
#include "core/catalogue/song_header_parser.h"
#include "core/catalogue/song_read_queue.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {
namespace fs = std::filesystem;

namespace {

// How often a scan that waits for a read asks its caller whether to go on.
constexpr std::chrono::milliseconds progressInterval{50};

} // namespace

// One walk over a folder tree. Files are read by the queue (on worker threads when there are
// several) and stored strictly in the order of the walk.
class SongCatalogue::Scan {
public:
    Scan(SongCatalogue& module, const ScanProgress& progress)
        : module_(module), progress_(progress),
          queue_(SongHeaderContext{module.baseFolderLength_, module.pathStyle_, module.codePage_},
                 module.scanThreads()) {}

    ScanResult run(std::u16string_view baseFolder) {
        SongFolderWalk walk(
            module_.pathStyle_, module_.folderIdentity_,
            [this](std::u16string fileName, const fs::directory_entry& entry) {
                queue_.push(std::move(fileName), entry.path().native());
                return store(false);
            },
            [this](std::u16string_view folder, std::string_view what,
                   const std::error_code& error) { return skipFolder(folder, what, error); });
        if (walk.walk(baseFolder)) {
            store(true);
        }
        return std::move(result_);
    }

    // Reads the given files as a walk would have found them, in that order.
    ScanResult runFiles(const std::vector<std::u16string>& files) {
        for (const std::u16string& file : files) {
            queue_.push(file, toNativePath(file).native());
            store(false);
        }
        store(true);
        return std::move(result_);
    }

private:
    // Lists a folder whose songs cannot be read, after the files found before it.
    bool skipFolder(std::u16string_view text, std::string_view what, const std::error_code& error) {
        if (!store(true)) {
            return false;
        }
        result_.skipped.push_back(
            {std::u16string(text),
             std::string(what) + " \"" + text::utf16ToUtf8(text) + "\". " + error.message()});
        return true;
    }

    // Stores the files read so far in walk order; with wait, all of them. False when the
    // user cancelled.
    bool store(bool wait) {
        for (;;) {
            auto outcome = queue_.next(wait ? progressInterval : std::chrono::milliseconds{0});
            if (!outcome) {
                if (!wait || queue_.empty()) {
                    return true;
                }
                // A read that hangs (a share that stopped answering) must not keep the
                // user from cancelling: ask again with the count unchanged.
                if (progress_ && !progress_(handled_)) {
                    result_.cancelled = true;
                    return false;
                }
                continue;
            }
            if (outcome->failure) {
                std::rethrow_exception(outcome->failure);
            }
            if (outcome->counted) {
                ++module_.loadCounter_;
            }
            if (outcome->record) {
                outcome->record->setScheduleIndex(module_.loadCounter_);
                module_.songs_.append(std::move(*outcome->record));
            } else {
                result_.skipped.push_back(
                    {std::move(outcome->fileName), std::move(outcome->error)});
            }
            if (progress_ && !progress_(++handled_)) {
                result_.cancelled = true;
                return false;
            }
        }
    }

    SongCatalogue& module_;
    const ScanProgress& progress_;
    SongReadQueue queue_;
    ScanResult result_;
    int handled_ = 0;
};

SongCatalogue::SongCatalogue(const text::AnsiCodePage& codePage, PathStyle pathStyle)
    : codePage_(codePage), pathStyle_(pathStyle), folderIdentity_(canonicalFolderIdentity) {}

SongRecord SongCatalogue::parse(std::u16string_view fileName, std::u16string_view header) {
    const SongHeaderContext context{baseFolderLength_, pathStyle_, codePage_};
    return parseSongHeader(fileName, header, context, loadCounter_);
}

int SongCatalogue::scanThreads() const {
    if (scanThreads_ > 0) {
        return scanThreads_;
    }
    // At least two, so that the caller's thread never reads itself and stays free to cancel.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
}

ScanResult SongCatalogue::loadSongs(std::u16string_view baseFolder, const ScanProgress& progress) {
    SongTableUpdate update(songs_);
    songs_.clear();
    baseFolderLength_ = static_cast<int>(baseFolder.size());
    return Scan(*this, progress).run(baseFolder);
}

ScanResult SongCatalogue::appendSongsBelow(std::u16string_view folder) {
    SongTableUpdate update(songs_);
    const ScanProgress noProgress;
    return Scan(*this, noProgress).run(folder);
}

ScanResult SongCatalogue::appendSongFiles(const std::vector<std::u16string>& absoluteFileNames) {
    SongTableUpdate update(songs_);
    const ScanProgress noProgress;
    return Scan(*this, noProgress).runFiles(absoluteFileNames);
}

void SongCatalogue::loadSongFileInto(std::u16string_view absoluteFileName, SongTable& table) {
    table.append(readSongFile(absoluteFileName));
}

SongRecord SongCatalogue::readSongFile(std::u16string_view absoluteFileName) {
    SongFileReader reader(codePage_);
    const auto header =
        reader.readHeaderText(toNativePath(absoluteFileName).native(), absoluteFileName);
    return parse(absoluteFileName, header);
}

} // namespace melovia::catalogue
