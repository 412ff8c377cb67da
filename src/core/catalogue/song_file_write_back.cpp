#include "core/catalogue/song_file_write_back.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/catalogue/header_entries.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back_rename.h"
#include "core/fileio/file_replace_system.h"
#include "core/text/text_file_decoding.h"

namespace melovia::catalogue {
namespace fs = std::filesystem;
namespace {

std::string reasonOf(int error) {
    return std::generic_category().message(error != 0 ? error : EIO);
}

// The file the new content replaces: a song reached through a symbolic link is written
// where it really lives, so the link stays a link.
fs::path replacementTarget(const fs::path& file) {
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    return error ? file : target;
}

// Replacing needs only the folder's permission, but a song the user made read-only (or one
// another program holds locked) must stay as it is, as it would with an in-place write.
std::optional<std::string> refuseUnwritable(const fs::path& target) {
    errno = 0;
    std::fstream probe(target, std::ios::in | std::ios::out | std::ios::binary);
    if (!probe) {
        return "Cannot create file " + quotedPath(target) + ". " + reasonOf(errno);
    }
    return std::nullopt;
}

// A temporary file of ours that a crash left beside the song: a write-back takes
// milliseconds, so one this old belongs to no write-back still running.
bool isStaleTemporary(const fs::path& candidate) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(candidate, error))) {
        return false;
    }
    const auto written = fs::last_write_time(candidate, error);
    return !error && fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
}

// Writes the new content to a temporary file of its own and moves that over the song, so a
// reader sees the old song or the new one, and a crash leaves the song whole.
std::optional<std::string> replaceThroughTemporary(const fs::path& target, std::string_view bytes) {
    const auto& system = fileio::fileReplaceSystem();
    constexpr int maximumTemporaries = 1000;
    for (int number = 1; number <= maximumTemporaries; ++number) {
        fs::path temporary = target;
        temporary += "." + std::to_string(number) + ".$$$";
        std::error_code error;
        if (isStaleTemporary(temporary)) {
            fs::remove(temporary, error);
        }
        error = system.createFlushedFile(temporary, bytes);
        if (error == std::errc::file_exists) {
            continue; // another writer's, right now
        }
        if (error) {
            return "Cannot write file " + quotedPath(temporary) + ". " + error.message();
        }
        std::optional<std::string> failure;
        if (const auto accessError = system.copyAccess(target, temporary)) {
            failure = "Cannot give the new file the owner, group and permissions of " +
                      quotedPath(target) + ", so it was left as it is. " + accessError.message();
        } else if (fs::rename(temporary, target, error); error) {
            failure = "Cannot rename " + quotedPath(temporary) + " to " + quotedPath(target) +
                      ". " + error.message();
        }
        if (failure) {
            fs::remove(temporary, error);
        }
        return failure;
    }
    return "Cannot create a temporary file beside " + quotedPath(target) + ".";
}

std::optional<std::string> replaceSongFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = replacementTarget(file);
    if (auto refusal = refuseUnwritable(target)) {
        return refusal;
    }
    return replaceThroughTemporary(target, bytes);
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

// The table cuts longer names, and a cut name would no longer name the file on disk.
std::size_t maximumPathLength() {
    return static_cast<std::size_t>(
        columnWidth(SongColumn::AbsoluteFileName, SongTableKind::Catalogue));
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
    } else if (newPath.size() > maximumPathLength()) {
        result.outcome = WriteBackOutcome::RenameFailed;
        result.message = renameRefusal(result.oldPath, newPath,
                                       "The new path is longer than the song table can hold.");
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
                                  const text::AnsiCodePage& codePage, PathStyle pathStyle) {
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
    std::string fileBytes;
    try {
        fileBytes = readSongFileBytes(file);
    } catch (const SongFileError& error) {
        result.message = error.what();
        return result;
    }
    // The display may show a cut text, but storing it would drop the rest of the song.
    if (auto loss = text::textDecodingLoss(fileBytes, codePage)) {
        result.message = "Cannot write file " + quotedPath(file) + " without losing part of it. " +
                         *loss + " The file was left as it is.";
        return result;
    }
    auto fileLines = text::decodeTextFileLines(fileBytes, codePage);
    const auto lines = writeBackLines(std::move(fileLines), record, previewText, codePage);
    if (auto failure = replaceSongFile(file, encodeSongFile(lines))) {
        result.message = std::move(*failure);
        return result;
    }
    renameStep(record, result, pathStyle);
    return result;
}

} // namespace melovia::catalogue
