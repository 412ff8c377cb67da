#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/fileio/open_folder.h"

namespace melovia::fileio {

// Safe replace inside a held folder: writes `bytes` to a temporary file of its own beside
// `name` (created exclusively, flushed to the disk, given the original's owner, group and
// permissions) and only then moves it over `name`, so a reader sees the old file or the new
// one and a crash leaves the old one whole. A temporary file that an earlier crash left is
// removed. Refused when the folder's path no longer leads to `folder`. Nothing on success,
// otherwise the message; the temporary file is then gone and `name` as it was. A
// FileWriterOverride in place writes the temporary file instead.
// `lastCheck`, when given, runs right before the move and may refuse it with a message.
using ReplaceCheck = std::function<std::optional<std::string>()>;
[[nodiscard]] std::optional<std::string> replaceInFolder(const OpenFolder& folder,
                                                         const std::filesystem::path& name,
                                                         std::string_view bytes,
                                                         const ReplaceCheck& lastCheck = {});

// replaceInFolder for `target` in its own folder; a missing target is created.
[[nodiscard]] std::optional<std::string> replaceFileContents(const std::filesystem::path& target,
                                                             std::string_view bytes);

} // namespace melovia::fileio
