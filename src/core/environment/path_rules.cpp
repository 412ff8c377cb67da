/*
 * Turns relative, rooted, drive-relative and server paths into absolute, normalised ones by
 * working on the text alone; the disk is not asked. expandPath completes the path against the
 * current folder, cuts off its root and rebuilds the remainder segment by segment, so ".." cannot
 * climb above the root. resolvePath decides which text goes to expandPath: the path itself, the
 * base's drive plus the path, or base plus path. The same drive and server tests serve driveRoot.
 * No state is kept between calls.
 */
#include "core/environment/path_rules.h"

#include <vector>

#include "core/environment/text_helpers.h"

namespace melovia::environment {
namespace {

// In Posix style a backslash is an ordinary name character, so "a\b" stays one segment there.
bool isDelimiter(char16_t unit, PathStyle style) {
    return unit == u'/' || (style == PathStyle::Windows && unit == u'\\');
}

bool hasDriveLetter(std::u16string_view path) {
    return path.size() >= 2 && path[1] == u':' &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

// Either slash counts in both places, so "//server/share" is recognised as well.
bool isUnc(std::u16string_view path) {
    return path.size() >= 2 && isDelimiter(path[0], PathStyle::Windows) &&
           isDelimiter(path[1], PathStyle::Windows);
}

// Length of "\\server\share" (without a delimiter after it).
std::size_t uncRootLength(std::u16string_view path) {
    // Starts behind the two leading delimiters. The first round ends after the server name and
    // steps over one delimiter, the second ends after the share: "\\srv\pub\x" gives 9. Without a
    // share the whole length comes back.
    std::size_t i = 2;
    for (int part = 0; part < 2; ++part) {
        while (i < path.size() && !isDelimiter(path[i], PathStyle::Windows)) {
            ++i;
        }
        if (part == 0 && i < path.size()) {
            ++i;
        }
    }
    return i;
}

// The root ("C:\", "\\server\share\", "/") and the part after it of an absolute path.
std::pair<std::u16string, std::u16string_view> splitRoot(std::u16string_view absolute,
                                                         PathStyle style) {
    if (style == PathStyle::Posix) {
        return {u"/", absolute.substr(absolute.starts_with(u'/') ? 1 : 0)};
    }
    if (isUnc(absolute)) {
        const auto length = uncRootLength(absolute);
        std::u16string root(absolute.substr(0, length));
        // Only the root needs its slashes turned; expandPath writes the delimiters after it anew.
        for (auto& unit : root) {
            if (unit == u'/') {
                unit = u'\\';
            }
        }
        // substr throws when its start lies beyond the end. "\\srv\pub" has length 9, so the start
        // 10 must be cut back to 9, which gives an empty rest.
        return {root + u'\\', absolute.substr(std::min(length + 1, absolute.size()))};
    }
    if (hasDriveLetter(absolute)) {
        // The rest keeps its leading delimiter: "C:\a" leaves "\a". That yields an empty first
        // segment, which expandPath skips.
        return {std::u16string(absolute.substr(0, 2)) + u'\\', absolute.substr(2)};
    }
    const bool rooted = !absolute.empty() && isDelimiter(absolute[0], style);
    return {u"\\", absolute.substr(rooted ? 1 : 0)};
}

// The path made absolute by the system's rules, not yet normalised.
std::u16string makeAbsolute(std::u16string_view path, std::u16string_view currentDir,
                            PathStyle style) {
    const char16_t delimiter = pathDelimiter(style);
    // An empty folder adds no delimiter, so the rest then comes back unchanged.
    const auto joinCurrent = [&](std::u16string_view dir, std::u16string_view rest) {
        std::u16string joined(dir);
        if (!joined.empty() && !isDelimiter(joined.back(), style)) {
            joined.push_back(delimiter);
        }
        return joined + std::u16string(rest);
    };
    if (style == PathStyle::Posix) {
        return !path.empty() && path[0] == u'/' ? std::u16string(path)
                                                : joinCurrent(currentDir, path);
    }
    if (isUnc(path)) {
        return std::u16string(path);
    }
    if (hasDriveLetter(path)) {
        if (path.size() > 2 && isDelimiter(path[2], style)) {
            return std::u16string(path);
        }
        // "C:name" is relative to the current folder when it lies on that drive.
        if (hasDriveLetter(currentDir) && foldCase(currentDir[0]) == foldCase(path[0])) {
            return joinCurrent(currentDir, path.substr(2));
        }
        // On another drive the name is taken from that drive's root: "D:x" with the current folder
        // "C:\work" becomes "D:\x".
        return std::u16string(path.substr(0, 2)) + u'\\' + std::u16string(path.substr(2));
    }
    // Server paths have returned above, so this is a single leading delimiter. The drive or share
    // comes from the current folder: "\x" with "C:\work" becomes "C:\x".
    if (!path.empty() && isDelimiter(path[0], style)) {
        const auto root = splitRoot(currentDir, style).first;
        return root + std::u16string(path.substr(1));
    }
    return joinCurrent(currentDir, path);
}

} // namespace

std::u16string expandPath(std::u16string_view path, std::u16string_view currentDir,
                          PathStyle style) {
    // This string must outlive the loops below, because rest and the segments are views into it.
    const std::u16string absolute = makeAbsolute(path, currentDir, style);
    auto [root, rest] = splitRoot(absolute, style);
    std::vector<std::u16string_view> segments;
    bool endsWithDelimiter = false;
    std::size_t start = 0;
    // The "<=" gives one more round with an empty segment when the rest ends in a delimiter, which
    // is how a trailing delimiter is noticed. After a last name, start is size + 1 and the loop
    // ends.
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !isDelimiter(rest[end], style)) {
            ++end;
        }
        const auto segment = rest.substr(start, end - start);
        // Each round overwrites the flag, so only the last segment decides. "end > 0" keeps an
        // empty rest from counting as a trailing delimiter.
        endsWithDelimiter = segment.empty() && end == rest.size() && end > 0;
        if (segment == u"..") {
            // A ".." with nothing left to remove is dropped: "C:\..\a" gives "C:\a".
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != u".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::u16string result = root;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            result.push_back(pathDelimiter(style));
        }
        result += segments[i];
    }
    if (style == PathStyle::Windows) {
        // Windows drops trailing dots and blanks of the last name.
        while (result.size() > root.size() && (result.back() == u'.' || result.back() == u' ')) {
            result.pop_back();
        }
    }
    // The root already ends in a delimiter, so a bare root gets no second one.
    if (endsWithDelimiter && result.size() > root.size()) {
        result.push_back(pathDelimiter(style));
    }
    return result;
}

std::u16string resolvePath(std::u16string_view base, std::u16string_view path,
                           std::u16string_view currentDir, PathStyle style) {
    // The index 1 reads of path and base below rely on this check.
    if (path.size() < 2 || base.size() < 2) {
        return {};
    }
    if (style == PathStyle::Posix) {
        if (path[0] == u'/') {
            return expandPath(path, currentDir, style);
        }
        return expandPath(std::u16string(base) + std::u16string(path), currentDir, style);
    }
    const auto colon = path.find(u':');
    if (colon != std::u16string_view::npos && colon >= 2) {
        return std::u16string(path);
    }
    // A drive-relative "C:name" is completed against currentDir here, not against base.
    if (path[1] == u':' || path.starts_with(u"\\\\")) {
        return expandPath(path, currentDir, style);
    }
    if (path[0] == u'\\') {
        // A rooted path keeps only the base's drive: "D:\songs\" and "\x" give "D:\x".
        if (base[1] == u':') {
            return expandPath(std::u16string(base.substr(0, 2)) + std::u16string(path), currentDir,
                              style);
        }
        return expandPath(path, currentDir, style);
    }
    // Base and path are joined as they are, so base must bring its own trailing delimiter: "C:\a"
    // and "b" would give "C:\ab".
    return expandPath(std::u16string(base) + std::u16string(path), currentDir, style);
}

std::u16string includeTrailingDelimiter(std::u16string_view path, PathStyle style) {
    std::u16string result(path);
    if (result.empty() || result.back() != pathDelimiter(style)) {
        result.push_back(pathDelimiter(style));
    }
    return result;
}

// Takes off one delimiter at most, also that of a root: "C:\" becomes "C:" and "/" becomes empty.
std::u16string excludeTrailingDelimiter(std::u16string_view path, PathStyle style) {
    if (!path.empty() && path.back() == pathDelimiter(style)) {
        path.remove_suffix(1);
    }
    return std::u16string(path);
}

std::u16string driveRoot(std::u16string_view path, PathStyle style) {
    if (style == PathStyle::Posix) {
        // A Linux folder's "drive" is the device it lies on, found from the folder itself.
        return !path.empty() && path[0] == u'/' ? std::u16string(path) : u"";
    }
    // A relative path has neither form and gives an empty result, so it has to be expanded first.
    if (hasDriveLetter(path)) {
        return std::u16string(path.substr(0, 2)) + u'\\';
    }
    if (isUnc(path)) {
        return std::u16string(path.substr(0, uncRootLength(path))) + u'\\';
    }
    return {};
}

} // namespace melovia::environment
