#pragma once

#include <string>
#include <string_view>

#include "core/environment/path_style.h"

namespace melovia::environment {

// The system's full-path expansion done by hand: "." and ".." segments go, doubled
// delimiters collapse, a relative path is completed against currentDir (which has a
// trailing delimiter or not). Windows style also knows drive letters, drive-relative
// "C:name", rooted "\name" and "\\server\share" roots, and accepts "/" as a delimiter.
std::u16string expandPath(std::u16string_view path, std::u16string_view currentDir,
                          PathStyle style);

// A setting or schedule entry resolved against a base folder: the absolute path, the path
// unchanged (Windows: a ":" beyond the second character), or empty when path or base is
// shorter than two characters.
std::u16string resolvePath(std::u16string_view base, std::u16string_view path,
                           std::u16string_view currentDir, PathStyle style);

std::u16string includeTrailingDelimiter(std::u16string_view path, PathStyle style);
std::u16string excludeTrailingDelimiter(std::u16string_view path, PathStyle style);

// The drive part a drive type is asked for: "C:\" or "\\server\share\" (Windows), the path
// itself when it is an absolute Posix path; empty when the path names no drive.
std::u16string driveRoot(std::u16string_view path, PathStyle style);

} // namespace melovia::environment
