#pragma once

// File-system steps of the song write-back that never put another file at risk.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace melovia::catalogue {

// A name in the same folder as `path` that nothing uses yet: the file's name, a number and
// `extension` ("Song.sng.1.$$$"). Only the gap between this check and the file's creation
// is unguarded.
std::filesystem::path unusedSiblingName(const std::filesystem::path& path,
                                        std::string_view extension);

// Renames `from` to `to` in the same folder without ever replacing another file: when `to`
// names a different file the rename is refused. When `to` is the same file under another
// letter case (a case-insensitive file system), the rename goes through a temporary name
// so that the new spelling sticks. Nothing on success, otherwise the user's message with
// the reason; `from` then still names the file.
[[nodiscard]] std::optional<std::string> renameWithoutReplacing(const std::filesystem::path& from,
                                                                const std::filesystem::path& to);

// A path in messages: UTF-8 in double quotes.
std::string quotedPath(const std::filesystem::path& path);

} // namespace melovia::catalogue
