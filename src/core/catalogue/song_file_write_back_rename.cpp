#include "core/catalogue/song_file_write_back_rename.h"

#include <system_error>

namespace melovia::catalogue {
namespace fs = std::filesystem;
namespace {

bool isUsed(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string failure(const fs::path& from, const fs::path& to, std::string_view reason) {
    return "Cannot rename " + quotedPath(from) + " to " + quotedPath(to) + ". " +
           std::string(reason);
}

std::string alreadyExists(const fs::path& from, const fs::path& to) {
    return failure(from, to, "A different file with that name already exists.");
}

// `to` exists and is the same file as `from`: only the letter case differs on a file system
// that ignores case. A plain rename may keep the old spelling there, so go round a
// temporary name.
std::optional<std::string> renameThroughTemporaryName(const fs::path& from, const fs::path& to) {
    const fs::path temporary = unusedSiblingName(from, ".$$$");
    std::error_code error;
    fs::rename(from, temporary, error);
    if (error) {
        return failure(from, to, error.message());
    }
    // A second name of the same file (a hard link) is still there: it is another entry.
    if (isUsed(to)) {
        std::error_code ignored;
        fs::rename(temporary, from, ignored);
        return alreadyExists(from, to);
    }
    fs::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        fs::rename(temporary, from, ignored);
        return failure(from, to, error.message());
    }
    return std::nullopt;
}

// A hard link can only be made under a free name, so it is a rename that cannot replace.
// Returns false when the file system offers no hard links; `message` then stays empty.
bool renameByLinking(const fs::path& from, const fs::path& to,
                     std::optional<std::string>& message) {
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error == std::errc::file_exists) {
        message = alreadyExists(from, to);
        return true;
    }
    if (error) {
        return false;
    }
    fs::remove(from, error);
    if (error) {
        std::error_code ignored;
        fs::remove(to, ignored);
        message = failure(from, to, error.message());
    }
    return true;
}

} // namespace

std::string quotedPath(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    std::string quoted(1, '"');
    quoted.append(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    quoted += '"';
    return quoted;
}

fs::path unusedSiblingName(const fs::path& path, std::string_view extension) {
    for (int number = 1;; ++number) {
        fs::path candidate = path;
        candidate += '.' + std::to_string(number);
        candidate += extension;
        if (!isUsed(candidate)) {
            return candidate;
        }
    }
}

std::optional<std::string> renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (isUsed(to)) {
        const auto targetStatus = fs::symlink_status(to, error);
        if (!fs::is_symlink(targetStatus) && fs::equivalent(from, to, error) && !error) {
            return renameThroughTemporaryName(from, to);
        }
        return alreadyExists(from, to);
    }
    std::optional<std::string> message;
    if (renameByLinking(from, to, message)) {
        return message;
    }
    // No hard links here (FAT, some shares): check and rename, the gap is all that is left.
    if (isUsed(to)) {
        return alreadyExists(from, to);
    }
    fs::rename(from, to, error);
    if (error) {
        return failure(from, to, error.message());
    }
    return std::nullopt;
}

} // namespace melovia::catalogue
