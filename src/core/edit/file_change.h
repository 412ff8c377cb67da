#pragma once

// One change the window made to one song file, kept so that it can be taken back: where the
// file was and what it held before, and how the change left it. Taking it back touches the
// file only while it is still exactly as the change left it (same size, time and content),
// so that nothing another program wrote since is lost.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalogue/file_stamp.h"

namespace melovia::edit {

struct FileChange {
    std::filesystem::path before;           // the file's path before the change
    std::optional<std::string> beforeBytes; // its whole content before, when the change rewrote it
    std::filesystem::path after;            // its path after (another one after a rename or move)
    catalogue::FileStamp afterStamp;        // as the change left it
    std::uint64_t afterHash = 0;            // contentHash of what the change left
};

// FNV-1a over the bytes: tells our own content from another program's, not from an attacker's.
std::uint64_t contentHash(std::string_view bytes);

// Completes a change once it is done by looking at the file at `after` as it is now. Empty when
// that file cannot be read.
std::optional<FileChange> recordFileChange(std::filesystem::path before,
                                           std::optional<std::string> beforeBytes,
                                           std::filesystem::path after);

enum class RevertOutcome {
    Reverted,     // the earlier name and bytes are back
    ChangedSince, // the file is gone or no longer as the change left it: left alone
    Failed,       // the file system refused; `message` says why, the file is as it was
};

struct RevertResult {
    RevertOutcome outcome = RevertOutcome::Failed;
    std::string message;               // UTF-8, for ChangedSince and Failed
    std::optional<FileChange> reverse; // the change that takes the revert back (redo)
};

// Puts the file back under its earlier name (never over another file) and with its earlier
// bytes (through a safe replace), provided it is still as the change left it.
RevertResult revertFileChange(const FileChange& change);

} // namespace melovia::edit
