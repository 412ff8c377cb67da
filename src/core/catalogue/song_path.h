#pragma once

// The path-derived columns of a song record. Paths are text here, exactly as the loader was
// given them; the delimiter rules depend on the path style, so both styles are testable on
// any machine.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/environment/path_style.h"

namespace melovia::catalogue {

using environment::nativePathStyle;
using environment::pathDelimiter;
using environment::PathStyle;

// "FileName": the part after the last delimiter (for Windows also after a ":").
std::u16string_view fileNameOf(std::u16string_view absoluteFileName, PathStyle style);

// "Folder": the folder part of the path (without the delimiter before the file name) less
// its first baseFolderLength characters; empty when nothing is left.
std::u16string_view folderOf(std::u16string_view absoluteFileName, int baseFolderLength,
                             PathStyle style);

// Whether the name ends in ".sng", letter case ignored: what makes a file a song file.
bool hasSongExtension(std::u16string_view name);

// The file-system path of a text path (UTF-16 to the native encoding; on POSIX the lone
// surrogates of text::fileNameBytesToUtf16 become the bytes they stand for again).
std::filesystem::path toNativePath(std::u16string_view path);

// The text of a file-system path, the inverse of toNativePath.
std::u16string fromNativePath(const std::filesystem::path& path);

} // namespace melovia::catalogue
