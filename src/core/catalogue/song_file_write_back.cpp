#include "core/catalogue/song_file_write_back.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/catalogue/header_entries.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back_rename.h"
#include "core/fileio/file_replace_system.h"
#include "core/fileio/safe_file_replace.h"
#include "core/fileio/whole_file_reading.h"
#include "core/text/text_file_decoding.h"

namespace melovia::catalogue {
namespace fs = std::filesystem;
namespace {

// The file the new content replaces: a song reached through a symbolic link is written
// where it really lives, so the link stays a link. The link is followed once, here; from
// then on the file is named in its own folder and never through a link, and the stamps
// below refuse a name that has come to mean another file.
fs::path replacementTarget(const fs::path& file) {
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    return error ? file : target;
}

// The song's folder, held open so that the read and the replace happen in the same one.
std::unique_ptr<fileio::OpenFolder> openSongFolder(const fs::path& target, std::string& failure) {
    std::error_code error;
    auto folder = fileio::fileReplaceSystem().openFolder(target.parent_path(), error);
    if (!folder) {
        failure = "Cannot open file " + quotedPath(target) + ". " + error.message();
    }
    return folder;
}

std::string changedMessage(const fs::path& file) {
    return "The file " + quotedPath(file) +
           " was changed by another program in the meantime, so it was left as it is.";
}

// What was read, as a stamp. Where the open file does not tell its modification time (the
// portable file layer), the name's does, as a stamp of the caller's would have it.
FileStamp stampOfRead(const fileio::WholeFile& whole, const fileio::OpenFolder& folder,
                      const fs::path& name) {
    FileStamp stamp(whole.bytes.size(), whole.facts.modified);
    if (!whole.modified) {
        if (const auto facts = fileio::fileReplaceSystem().regularFileFacts(folder.path() / name)) {
            stamp.modified = facts->modified;
        }
    }
    stamp.changed = whole.facts.changed;
    stamp.device = whole.facts.device;
    stamp.inode = whole.facts.inode;
    stamp.contentHash = contentHashOf(whole.bytes);
    return stamp;
}

// Right before the replace, the name must still hold exactly what was read: the same file,
// untouched since. What is left is the moment between this look and the replace itself.
fileio::ReplaceCheck stillAsRead(const fileio::OpenFolder& folder, const fs::path& name,
                                 const FileStamp& read) {
    return [&folder, name, read]() -> std::optional<std::string> {
        const auto now = fileio::readWholeRegularFile(folder, name, fileio::songFileSizeLimit);
        if (now.failure || stampOfRead(now, folder, name) != read) {
            return changedMessage(folder.path() / name);
        }
        return std::nullopt;
    };
}

// Replacing needs only the folder's permission, but a song the user made read-only (or one
// another program holds locked) must stay as it is, as it would with an in-place write.
// A song without any write permission is read-only by its owner's choice, also for a user
// the system would let write it (an administrator), as the read-only attribute is on Windows.
bool isMarkedReadOnly(const fs::path& file) {
    std::error_code error;
    const auto permissions = fs::status(file, error).permissions();
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return !error && permissions != fs::perms::unknown &&
           (permissions & writable) == fs::perms::none;
}

std::optional<std::string> replaceSongFile(const fileio::OpenFolder& folder, const fs::path& name,
                                           std::string_view bytes, const FileStamp& read) {
    if (isMarkedReadOnly(folder.path() / name)) {
        return "Cannot write file " + quotedPath(folder.path() / name) + ". " +
               std::make_error_code(std::errc::permission_denied).message();
    }
    if (const auto error = folder.checkWritable(name)) {
        return "Cannot create file " + quotedPath(folder.path() / name) + ". " + error.message();
    }
    return fileio::replaceInFolder(folder, name, bytes, stillAsRead(folder, name, read));
}

// "FileName" names a file in the song's folder; a name with a folder delimiter would move
// the song elsewhere, control characters and a leading blank make a name no one can type
// or see.
bool isPlainFileName(std::u16string_view name, std::u16string_view pathWithName, PathStyle style) {
    const bool hasControl =
        std::any_of(name.begin(), name.end(), [](char16_t c) { return c < u' '; });
    return fileNameOf(pathWithName, style) == name &&
           name.find(u'/') == std::u16string_view::npos && !hasControl && !name.starts_with(u' ');
}

std::optional<std::string> checkWritable(const SongRecord& record,
                                         std::u16string_view previewText) {
    if (const auto field = fieldThatBreaksTheHeader(record); !field.empty()) {
        return "The field \"" + std::string(field) +
               "\" holds a line break, which a song file header cannot keep.";
    }
    if (previewText.find(u'\0') != std::u16string_view::npos) {
        return std::string("The lyrics hold a NUL character, which would cut the song short.");
    }
    return std::nullopt;
}

std::string renameRefusal(std::u16string_view from, std::u16string_view to,
                          std::string_view reason) {
    return "Cannot rename " + quotedPath(toNativePath(from)) + " to " +
           quotedPath(toNativePath(to)) + ". " + std::string(reason);
}

void renameStep(SongRecord& record, WriteBackResult& result, PathStyle style) {
    const std::u16string oldName(fileNameOf(result.oldPath, style));
    const std::u16string newName(record.text(SongColumn::FileName));
    const std::u16string newPath =
        result.oldPath.substr(0, result.oldPath.size() - oldName.size()) + newName;
    if (newPath == result.oldPath) {
        result.outcome = WriteBackOutcome::Written;
        return;
    }
    result.newPath = newPath;
    std::optional<std::string> failure;
    if (!hasSongExtension(newPath)) {
        result.outcome = WriteBackOutcome::ExtensionInvalid;
    } else if (!isPlainFileName(newName, newPath, style)) {
        result.outcome = WriteBackOutcome::RenameFailed;
        result.message = renameRefusal(result.oldPath, newPath,
                                       "A file name must not contain a folder or a control "
                                       "character, nor begin with a blank.");
    } else if (auto refusal =
                   renameWithoutReplacing(toNativePath(result.oldPath), toNativePath(newPath))) {
        result.outcome = WriteBackOutcome::RenameFailed;
        result.message = std::move(*refusal);
    } else {
        record.setText(SongColumn::AbsoluteFileName, newPath);
        result.outcome = WriteBackOutcome::Renamed;
        return;
    }
    // The record keeps naming the file on disk.
    record.setText(SongColumn::FileName, oldName);
}

} // namespace

WriteBackResult writeBackSongFile(SongRecord& record, std::u16string_view previewFileName,
                                  std::u16string_view previewText,
                                  const text::AnsiCodePage& codePage, PathStyle pathStyle,
                                  const std::optional<FileStamp>& expected) {
    WriteBackResult result;
    result.oldPath = record.text(SongColumn::AbsoluteFileName);
    if (result.oldPath.empty() || result.oldPath != previewFileName) {
        result.outcome = WriteBackOutcome::GuardFailed;
        return result;
    }
    if (auto problem = checkWritable(record, previewText)) {
        result.message = std::move(*problem);
        return result;
    }
    const fs::path file = toNativePath(result.oldPath);
    const fs::path target = replacementTarget(file);
    const auto folder = openSongFolder(target, result.message);
    if (!folder) {
        return result;
    }
    auto whole =
        fileio::readWholeRegularFile(*folder, target.filename(), fileio::songFileSizeLimit);
    if (whole.failure) {
        result.message = "Cannot open file " + quotedPath(file) + ". " + *whole.failure;
        return result;
    }
    const FileStamp read = stampOfRead(whole, *folder, target.filename());
    if (expected && !stampStillHolds(*expected, read)) {
        result.message = changedMessage(file);
        return result;
    }
    const std::string fileBytes = std::move(whole.bytes);
    // The display may show a cut text, but storing it would drop the rest of the song.
    if (auto loss = text::textDecodingLoss(fileBytes, codePage)) {
        result.message = "Cannot write file " + quotedPath(file) + " without losing part of it. " +
                         *loss + " The file was left as it is.";
        return result;
    }
    auto fileLines = text::decodeTextFileLines(fileBytes, codePage);
    const auto lines = writeBackLines(std::move(fileLines), record, previewText, codePage);
    if (auto failure = replaceSongFile(*folder, target.filename(), encodeSongFile(lines), read)) {
        result.message = std::move(*failure);
        return result;
    }
    renameStep(record, result, pathStyle);
    return result;
}

} // namespace melovia::catalogue
