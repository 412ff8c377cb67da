#pragma once

namespace melovia::environment {

// The host's path rules are those of Windows; on Linux the same rules apply with "/" as the
// delimiter. The style is a parameter so that both are tested on any system.
enum class PathStyle { Windows, Posix };

constexpr char16_t pathDelimiter(PathStyle style) {
    return style == PathStyle::Windows ? u'\\' : u'/';
}

} // namespace melovia::environment
