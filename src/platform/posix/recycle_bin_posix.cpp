/*
 * Moves files to the user's home trash and back. A trash entry is a pair: files/NAME is the file
 * itself, and info/NAME.trashinfo records its original path and deletion date. Recycling writes
 * the info file first, which reserves the name, and then renames the file into place. Restoring
 * searches the info files for the original path, moves the file back and only then removes the
 * info file.
 */
#include "platform/recycle_bin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/path_conversion.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;

// The home trash as freedesktop.org defines it.
fs::path homeTrash() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return fs::path(dataHome) / "Trash";
    }
    const char* home = std::getenv("HOME");
    // An empty path means that there is no trash; both public functions check for it.
    return home != nullptr && home[0] == '/' ? fs::path(home) / ".local/share/Trash" : fs::path();
}

// Works on bytes, not characters: "a b" becomes "a%20b", and a two-byte letter becomes two groups.
// Slashes stay. Writing and searching must encode alike, since newestEntryFor compares the encoded
// text.
std::string percentEncoded(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string result;
    for (const char c : path) {
        // char may be signed; without the cast, a byte above 127 could give a negative index into
        // hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(hex[byte >> 4]);
            result.push_back(hex[byte & 15]);
        }
    }
    return result;
}

// Local time from the largest unit to the smallest with fixed widths, so comparing two dates as
// text also orders them by time; newestEntryFor relies on that.
std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reserves a free name by creating its info file exclusively; answers the name or empty.
std::string reserveInfoFile(const fs::path& trash, const fs::path& original) {
    const auto stem = original.filename().string();
    const auto contents = "[Trash Info]\nPath=" + percentEncoded(original.string()) +
                          "\nDeletionDate=" + deletionDate() + "\n";
    for (int attempt = 1; attempt < 10000; ++attempt) {
        // The number goes after the whole file name: song.mp3, then song.mp3.2, then song.mp3.3.
        const auto name = attempt == 1 ? stem : stem + "." + std::to_string(attempt);
        const auto info = trash / "info" / (name + ".trashinfo");
        // O_EXCL makes check and creation one step, so two programs cannot reserve the same name.
        // Only a taken name leads to another attempt; other errors end the search.
        const int descriptor = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return {};
        }
        const bool written = ::write(descriptor, contents.data(), contents.size()) ==
                             static_cast<ssize_t>(contents.size());
        ::close(descriptor);
        // A file can lie in files/ without an info file, and the later rename would replace it.
        // Such a name is given up and the next one tried. symlink_status also notices links whose
        // target is gone.
        if (written && !fs::exists(fs::symlink_status(trash / "files" / name))) {
            return name;
        }
        ::unlink(info.c_str());
        if (!written) {
            return {};
        }
    }
    return {};
}

// The name under files/ of the newest trash entry whose original path is `original`.
std::string newestEntryFor(const fs::path& trash, const fs::path& original) {
    const std::string pathLine = "Path=" + percentEncoded(original.string());
    std::string newest;
    // The date counts seconds only; the info file's time tells apart two in one second.
    std::pair<std::string, fs::file_time_type> newestWhen;
    std::error_code error;
    // If the info folder cannot be opened, the loop does not run and the answer is empty.
    for (const auto& entry : fs::directory_iterator(trash / "info", error)) {
        const auto info = entry.path();
        if (info.extension() != ".trashinfo") {
            continue;
        }
        std::ifstream in(info);
        std::string line;
        bool matches = false;
        std::string date;
        while (std::getline(in, line)) {
            matches |= line == pathLine;
            if (line.starts_with("DeletionDate=")) {
                // 13 is the length of "DeletionDate=".
                date = line.substr(13);
            }
        }
        auto when = std::make_pair(date, fs::last_write_time(info, error));
        // Pairs compare the date first and the file time only when the dates are equal. If both
        // are equal, the entry seen later wins.
        if (matches && (newest.empty() || when >= newestWhen)) {
            // stem() drops only the last extension: song.mp3.2.trashinfo gives song.mp3.2, the
            // name under files/.
            newest = info.stem().string();
            newestWhen = std::move(when);
        }
    }
    return newest;
}

// A link can only be made under a free name; where the file system has none, rename after
// a check.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        // If the old name cannot be removed, the new one is taken back, so the file does not stay
        // under both; the comma expression then answers false.
        return ::unlink(from.c_str()) == 0 || (::unlink(to.c_str()), false);
    }
    if (errno == EEXIST || fs::exists(fs::symlink_status(to))) {
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

// Answers no value on success, otherwise a text saying why the file was not restored.
std::optional<std::string> restoreRecycledFile(std::u16string_view fileName) {
    std::error_code error;
    // Recycling makes the path absolute in the same way, so both sides agree on the text to
    // compare. A relative name therefore needs the same working directory in both calls.
    const auto original = fs::absolute(toPath(fileName), error);
    if (error) {
        return error.message();
    }
    if (fs::exists(fs::symlink_status(original, error))) {
        return "Another file has taken its name since.";
    }
    const auto trash = homeTrash();
    const auto name = trash.empty() ? std::string() : newestEntryFor(trash, original);
    if (name.empty()) {
        return "It is no longer in the trash.";
    }
    // The info file goes only after the move has succeeded; until then the entry can still be
    // found for another try.
    if (!moveWithoutReplacing(trash / "files" / name, original)) {
        return std::string("It could not be moved back: ") + std::strerror(errno);
    }
    ::unlink((trash / "info" / (name + ".trashinfo")).c_str());
    return std::nullopt;
}

// The unnamed parameters have no effect here. False means that the file was not moved to the
// trash.
bool recycleFile(std::uintptr_t, std::u16string_view fileName, bool, bool) {
    std::error_code error;
    const auto original = fs::absolute(toPath(fileName), error);
    // Folders are refused. A link to a regular file passes, and the rename then moves the link,
    // not its target.
    if (error || !fs::is_regular_file(original, error)) {
        return false;
    }
    const auto trash = homeTrash();
    if (trash.empty()) {
        return false;
    }
    for (const auto* folder : {"files", "info"}) {
        // Failure is not noticed here but at the next step that needs the folder: reserving fails
        // without info/, renaming without files/.
        fs::create_directories(trash / folder, error);
        ::chmod(trash.c_str(), S_IRWXU);
    }
    // Reserving comes before the move because a file in files/ without its info file could not be
    // found again; if the rename fails, the reservation is withdrawn.
    const auto name = reserveInfoFile(trash, original);
    if (name.empty()) {
        return false;
    }
    // A rename only works on the trash's own file system; other volumes keep the file.
    if (std::rename(original.c_str(), (trash / "files" / name).c_str()) != 0) {
        ::unlink((trash / "info" / (name + ".trashinfo")).c_str());
        return false;
    }
    return true;
}

} // namespace melovia::platform
