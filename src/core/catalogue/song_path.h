#pragma once

// The path-derived columns of a song record. Paths are text here, exactly as the loader was
// given them; the delimiter rules depend on the path style, so both styles are testable on
// any machine.

#include <filesystem>
#include <string>
#include <string_view>

namespace melovia::catalogue {

enum class PathStyle {
    Windows, // "\" delimits folders; "FileName" starts after the last "\" or ":"
    Posix,   // "/" delimits folders
};

inline constexpr PathStyle nativePathStyle() {
    return std::filesystem::path::preferred_separator == '\\' ? PathStyle::Windows
                                                              : PathStyle::Posix;
}

inline constexpr char16_t pathDelimiter(PathStyle style) {
    return style == PathStyle::Windows ? u'\\' : u'/';
}

// "FileName": the part after the last delimiter (for Windows also after a ":").
std::u16string_view fileNameOf(std::u16string_view absoluteFileName, PathStyle style);

// "Folder": the folder part of the path (without the delimiter before the file name) less
// its first baseFolderLength characters; empty when nothing is left.
std::u16string_view folderOf(std::u16string_view absoluteFileName, int baseFolderLength,
                             PathStyle style);

// The file-system path of a text path (UTF-16 to the native encoding; on POSIX the lone
// surrogates of text::fileNameBytesToUtf16 become the bytes they stand for again).
std::filesystem::path toNativePath(std::u16string_view path);

// The text of a file-system path, the inverse of toNativePath.
std::u16string fromNativePath(const std::filesystem::path& path);

} // namespace melovia::catalogue
