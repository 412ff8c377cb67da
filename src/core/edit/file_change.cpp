/*
 * Records what a change did to a song file and takes it back later. A record pairs the earlier
 * path and bytes with a stamp and hash of the file as the change left it, and a revert goes ahead
 * when both still match. The revert then records itself in the same form, so undo and redo run
 * through the same code.
 */
#include "core/edit/file_change.h"

#include <system_error>
#include <utility>

#include "core/catalogue/song_file_write_back_rename.h"
#include "core/fileio/safe_file_replace.h"
#include "core/fileio/whole_file_reading.h"

namespace melovia::edit {
namespace fs = std::filesystem;
namespace {

RevertResult changedSince(const fs::path& file) {
    return {RevertOutcome::ChangedSince,
            catalogue::quotedPath(file) + " was changed by another program since.", std::nullopt};
}

// A song reached through a symbolic link is rewritten where it really lives, as the
// write-back does, so that the link stays a link.
fs::path contentTarget(const fs::path& file) {
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    // If the path cannot be resolved, the path as given is used and the replace reports any
    // trouble.
    return error ? file : target;
}

RevertResult failed(std::string message) {
    return {RevertOutcome::Failed, std::move(message), std::nullopt};
}

} // namespace

std::uint64_t contentHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 could be sign-extended where char is signed and flip
        // the upper bits of the hash too. The multiplication wraps at 64 bits, as the hash
        // expects.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::optional<FileChange> recordFileChange(fs::path before, std::optional<std::string> beforeBytes,
                                           fs::path after) {
    const auto stamp = catalogue::readFileStamp(after);
    const auto now = fileio::readWholeRegularFile(after, fileio::songFileSizeLimit);
    if (!stamp || now.failure) {
        return std::nullopt;
    }
    return FileChange{std::move(before), std::move(beforeBytes), std::move(after), *stamp,
                      contentHash(now.bytes)};
}

RevertResult revertFileChange(const FileChange& change) {
    // An empty stamp compares unequal to the recorded one, so a file that is gone ends here too.
    // This test also spares reading the content when the stamp alone shows a change.
    if (catalogue::readFileStamp(change.after) != change.afterStamp) {
        return changedSince(change.after);
    }
    auto now = fileio::readWholeRegularFile(change.after, fileio::songFileSizeLimit);
    if (now.failure) {
        return failed("Cannot open file " + catalogue::quotedPath(change.after) + ". " +
                      *now.failure);
    }
    // Catches a file whose content changed while its stamp stayed the same.
    if (contentHash(now.bytes) != change.afterHash) {
        return changedSince(change.after);
    }
    const bool renamed = change.after != change.before;
    if (renamed) {
        // The name goes back before the content, because the old bytes are then written under the
        // earlier path. If that name is taken by now, the revert stops with the content untouched.
        if (auto refusal = catalogue::renameWithoutReplacing(change.after, change.before)) {
            return failed(std::move(*refusal));
        }
    }
    if (change.beforeBytes) {
        if (auto failure =
                fileio::replaceFileContents(contentTarget(change.before), *change.beforeBytes)) {
            // Whole or not at all: the file goes back to the name it had.
            if (renamed) {
                (void)catalogue::renameWithoutReplacing(change.before, change.after);
            }
            return failed(std::move(*failure));
        }
    }
    std::optional<std::string> currentBytes;
    // The present bytes are kept for redo just when the revert overwrote them. A pure rename needs
    // no content in either direction.
    if (change.beforeBytes) {
        currentBytes = std::move(now.bytes);
    }
    RevertResult result{RevertOutcome::Reverted, {}, std::nullopt};
    // The paths swap roles: after reverting a rename from A to B, the reverse change has B as
    // before and A as after. It stays empty if the file cannot be read again, while the revert
    // still counts as done.
    result.reverse = recordFileChange(change.after, std::move(currentBytes), change.before);
    return result;
}

} // namespace melovia::edit
