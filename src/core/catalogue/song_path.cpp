/*
 * Cuts the name and folder out of text paths and converts between text paths and native ones. The
 * cutting functions return views into their argument, which must outlive them, and folderOf relies
 * on fileNameOf for where the name begins.
 */
#include "core/catalogue/song_path.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "core/text/ascii_case.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {

std::u16string_view fileNameOf(std::u16string_view absoluteFileName, PathStyle style) {
    const auto last = style == PathStyle::Windows ? absoluteFileName.find_last_of(u"\\:")
                                                  : absoluteFileName.find_last_of(u'/');
    // Without a delimiter the whole text is the name; after a trailing one it is empty.
    return last == std::u16string_view::npos ? absoluteFileName : absoluteFileName.substr(last + 1);
}

std::u16string_view folderOf(std::u16string_view absoluteFileName, int baseFolderLength,
                             PathStyle style) {
    const auto total = static_cast<long long>(absoluteFileName.size());
    const auto name = static_cast<long long>(fileNameOf(absoluteFileName, style).size());
    const long long first = std::max(baseFolderLength, 0); // 0-based start of the range
    // With a base length of 7, "/songs/pop/a.sng" has end 16 - 5 - 1 = 10 and gives "pop". A bare
    // "a.sng" has end -1, hence the signed arithmetic.
    const long long end = total - name - 1;                // 0-based end, exclusive
    if (end <= first) {
        return {};
    }
    return absoluteFileName.substr(static_cast<std::size_t>(first),
                                   static_cast<std::size_t>(end - first));
}

std::filesystem::path toNativePath(std::u16string_view path) {
    // Outside a template both branches must compile on each system, so the other one names
    // std::wstring explicitly.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, char>) {
        return std::filesystem::path(text::utf16ToFileNameBytes(path));
    } else {
        return std::filesystem::path(std::wstring(path.begin(), path.end()));
    }
}

bool hasSongExtension(std::u16string_view name) {
    // The last dot decides: "a.sng.bak" is refused, a bare ".sng" accepted.
    const auto dot = name.rfind(u'.');
    return dot != std::u16string_view::npos &&
           text::equalsIgnoringAsciiCase(name.substr(dot), u".sng");
}

namespace {

// A template, so that only the branch of this system's path type is compiled.
template <typename Char> std::u16string textOfNative(std::basic_string_view<Char> native) {
    if constexpr (std::is_same_v<Char, char>) {
        return text::fileNameBytesToUtf16(native);
    } else {
        return std::u16string(native.begin(), native.end());
    }
}

} // namespace

std::u16string fromNativePath(const std::filesystem::path& path) {
    // The explicit view type lets the template deduce Char, which it could not do from a string.
    return textOfNative(std::basic_string_view<std::filesystem::path::value_type>(path.native()));
}

} // namespace melovia::catalogue
