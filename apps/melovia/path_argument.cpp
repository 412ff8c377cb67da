/*
 * Converts path arguments between the bytes of the command line, UTF-16 text and native paths, and
 * quotes them for messages; the quoting functions all end in quotedName, so every quoted path
 * passes through printable.
 */
#include "path_argument.h"

#include "core/catalogue/song_path.h"
#include "core/text/unicode_conversion.h"
#include "printable_text.h"

namespace melovia::cli {

std::u16string pathText(const std::string& argument) {
    return text::fileNameBytesToUtf16(argument);
}

std::filesystem::path pathOf(const std::string& argument) {
    return catalogue::toNativePath(pathText(argument));
}

std::string quotedName(std::string_view argument) {
    return '"' + printable(argument) + '"';
}

std::string quotedText(std::u16string_view pathText) {
    return quotedName(text::utf16ToFileNameBytes(pathText));
}

std::string quotedPath(const std::filesystem::path& path) {
    return quotedText(catalogue::fromNativePath(path));
}

} // namespace melovia::cli
