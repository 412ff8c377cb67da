#include "core/catalogue/song_catalogue.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <type_traits>

#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_reader.h"
#include "core/catalogue/song_header_parser.h"
#include "core/catalogue/song_read_queue.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {
namespace fs = std::filesystem;

namespace {

using NativeView = std::basic_string_view<fs::path::value_type>;

// How often a scan that waits for a read asks its caller whether to go on.
constexpr std::chrono::milliseconds progressInterval{50};

// A template, so that only the branch of this system's path type is compiled.
template <typename Char> std::u16string textOf(std::basic_string_view<Char> native) {
    if constexpr (std::is_same_v<Char, char>) {
        return text::fileNameBytesToUtf16(native);
    } else {
        return std::u16string(native.begin(), native.end());
    }
}

// The last part of an entry's path, without parsing the path into its parts.
NativeView nameOf(const fs::path& path) {
    const NativeView native = path.native();
    std::size_t start = native.size();
    while (start > 0 && native[start - 1] != fs::path::preferred_separator &&
           native[start - 1] != '/') {
        --start;
    }
    return native.substr(start);
}

} // namespace

// One walk over a folder tree. Every real folder is entered once per scan, however many
// links lead to it, so links that lead back up or reach a folder twice cost nothing. Files
// are read by the queue (on worker threads when there are several) and stored strictly in
// the order of the walk.
class SongCatalogue::Scan {
public:
    Scan(SongCatalogue& module, const ScanProgress& progress)
        : module_(module), progress_(progress),
          queue_(SongHeaderContext{module.baseFolderLength_, module.pathStyle_, module.codePage_},
                 module.scanThreads()) {}

    ScanResult run(std::u16string_view baseFolder) {
        if (!baseFolder.empty()) {
            const fs::path native = toNativePath(baseFolder);
            std::error_code error;
            // A missing song folder is the caller's to report; an unreadable one is listed.
            if (fs::exists(native, error) && folder(std::u16string(baseFolder), native)) {
                store(true);
            }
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
    // Returns false when the scan was cancelled.
    bool folder(std::u16string text, const fs::path& native) {
        std::error_code error;
        const std::string identity = module_.folderIdentity_(native, error);
        if (error) {
            return skipFolder(text, "Cannot open folder", error);
        }
        if (!enteredFolders_.insert(identity).second) {
            return true;
        }
        const char16_t delimiter = pathDelimiter(module_.pathStyle_);
        std::u16string prefix = text;
        if (prefix.back() != delimiter) {
            prefix.push_back(delimiter);
        }
        // Each open level holds a handle, so a tree deeper than the handle limit fails here.
        fs::directory_iterator it(native, error);
        if (error) {
            return skipFolder(text, "Cannot open folder", error);
        }
        while (it != fs::directory_iterator()) {
            if (!entry(*it, prefix)) {
                return false;
            }
            it.increment(error);
            if (error) {
                return skipFolder(text, "Cannot read folder", error);
            }
        }
        return true;
    }

    bool entry(const fs::directory_entry& entry, const std::u16string& folderText) {
        const NativeView name = nameOf(entry.path());
        const std::u16string nameText = textOf(name);
        std::error_code error;
        if (entry.is_directory(error) && !nameText.starts_with(u'.')) {
            return folder(folderText + nameText, entry.path());
        }
        if (!hasSongExtension(nameText)) {
            return true;
        }
        queue_.push(folderText + nameText, entry.path().native());
        return store(false);
    }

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
    std::set<std::string> enteredFolders_;
    int handled_ = 0;
};

std::string canonicalFolderIdentity(const std::filesystem::path& folder, std::error_code& error) {
    const fs::path real = fs::canonical(folder, error);
    const auto& native = real.native();
    return {reinterpret_cast<const char*>(native.data()),
            native.size() * sizeof(fs::path::value_type)};
}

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
    const auto header = reader.readHeaderText(toNativePath(absoluteFileName), absoluteFileName);
    return parse(absoluteFileName, header);
}

} // namespace melovia::catalogue
