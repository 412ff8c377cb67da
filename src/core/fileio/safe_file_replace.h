#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace melovia::fileio {

// The target's name with its extension replaced by `extension` (appended when it has none):
// "Melovia.cfg" gives "Melovia.$$$".
std::filesystem::path temporaryFileName(const std::filesystem::path& target,
                                        std::string_view extension = ".$$$");

// Creates or truncates `path` and writes `bytes` to it, flushed and closed. Nothing on
// success, otherwise the message ("Cannot create file "%s". reason" and the like). A
// FileWriterOverride in place takes the work instead.
[[nodiscard]] std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                                        std::string_view bytes);

// Moves `replacement` over `target`. An existing target's permissions carry over to the new
// file; a missing target is simply created by the rename. Nothing on success, otherwise the
// message with the system's reason; `replacement` then stays where it was.
[[nodiscard]] std::optional<std::string>
replaceOrMoveFile(const std::filesystem::path& target, const std::filesystem::path& replacement);

// Safe replace: writes `bytes` to temporaryFileName(target, tempExtension) in the target's
// folder and only then renames it over the target, so a failed write never touches the
// original. On failure the temporary file is removed and the message returned.
[[nodiscard]] std::optional<std::string>
replaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                    std::string_view tempExtension = ".$$$");

} // namespace melovia::fileio
