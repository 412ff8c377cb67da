#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace melovia::platform {

// The platform speaks UTF-16 like the core; std::filesystem converts at the OS edge.
inline std::filesystem::path toPath(std::u16string_view text) {
    return std::filesystem::path(text);
}
inline std::u16string fromPath(const std::filesystem::path& path) {
    return path.u16string();
}

} // namespace melovia::platform
