#include "core/catalogue/song_folder_walk.h"

#include <type_traits>

#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {

namespace fs = std::filesystem;

namespace {

using NativeView = std::basic_string_view<fs::path::value_type>;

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

std::string canonicalFolderIdentity(const fs::path& folder, std::error_code& error) {
    const fs::path real = fs::canonical(folder, error);
    const auto& native = real.native();
    return {reinterpret_cast<const char*>(native.data()),
            native.size() * sizeof(fs::path::value_type)};
}

SongFolderWalk::SongFolderWalk(PathStyle pathStyle, FolderIdentity identity, SongFile songFile,
                               FolderFailure folderFailure)
    : pathStyle_(pathStyle), identity_(std::move(identity)), songFile_(std::move(songFile)),
      folderFailure_(std::move(folderFailure)) {}

bool SongFolderWalk::walk(std::u16string_view baseFolder) {
    if (baseFolder.empty()) {
        return true;
    }
    const fs::path native = toNativePath(baseFolder);
    std::error_code error;
    // A missing song folder is the caller's to report; an unreadable one is a failure.
    return !fs::exists(native, error) || folder(std::u16string(baseFolder), native);
}

bool SongFolderWalk::folder(std::u16string text, const fs::path& native) {
    std::error_code error;
    const std::string identity = identity_(native, error);
    if (error) {
        return folderFailure_(text, "Cannot open folder", error);
    }
    if (!enteredFolders_.insert(identity).second) {
        return true;
    }
    const char16_t delimiter = pathDelimiter(pathStyle_);
    std::u16string prefix = text;
    if (prefix.back() != delimiter) {
        prefix.push_back(delimiter);
    }
    // Each open level holds a handle, so a tree deeper than the handle limit fails here.
    fs::directory_iterator it(native, error);
    if (error) {
        return folderFailure_(text, "Cannot open folder", error);
    }
    while (it != fs::directory_iterator()) {
        if (!entry(*it, prefix)) {
            return false;
        }
        it.increment(error);
        if (error) {
            return folderFailure_(text, "Cannot read folder", error);
        }
    }
    return true;
}

bool SongFolderWalk::entry(const fs::directory_entry& entry, const std::u16string& folderText) {
    const std::u16string name = textOf(nameOf(entry.path()));
    std::error_code error;
    if (entry.is_directory(error) && !name.starts_with(u'.')) {
        return folder(folderText + name, entry.path());
    }
    if (!hasSongExtension(name)) {
        return true;
    }
    return songFile_(folderText + name, entry);
}

} // namespace melovia::catalogue
