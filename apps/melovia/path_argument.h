#pragma once

// The one way an argument becomes a path, and a path a name in a message. A name is bytes
// that need not be UTF-8: every byte survives the way from the argument to the file system
// and back.

#include <filesystem>
#include <string>
#include <string_view>

namespace melovia::cli {

// The argument as the core's path text (bytes that are not UTF-8 kept as lone surrogates).
std::u16string pathText(const std::string& argument);

// The argument as a file-system path.
std::filesystem::path pathOf(const std::string& argument);

// A name for a message, in quotes, with control characters and bytes that are not UTF-8
// shown escaped.
std::string quotedName(std::string_view argument);
std::string quotedText(std::u16string_view pathText);
std::string quotedPath(const std::filesystem::path& path);

} // namespace melovia::cli
