#include "core/fileio/safe_file_replace.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/fileio/file_writer_override.h"

namespace melovia::fileio {
namespace {

std::string quoted(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return "\"" + std::string(utf8.begin(), utf8.end()) + "\"";
}

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("I/O error");
}

} // namespace

std::filesystem::path temporaryFileName(const std::filesystem::path& target,
                                        std::string_view extension) {
    std::filesystem::path result = target;
    result.replace_extension(std::filesystem::path(std::string(extension)));
    if (result == target) {
        // A target that already carries the extension must never be its own temporary file.
        result = target;
        result += std::filesystem::path(std::string(extension));
    }
    return result;
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
    if (const auto writer = FileWriterOverride::current()) {
        return writer(path, bytes);
    }
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return "Cannot create file " + quoted(path) + ". " + systemReason(errno);
    }
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const int writeError = errno;
    out.close();
    if (!out) {
        return "Cannot write file " + quoted(path) + ". " + systemReason(writeError);
    }
    return std::nullopt;
}

std::optional<std::string> replaceOrMoveFile(const std::filesystem::path& target,
                                             const std::filesystem::path& replacement) {
    std::error_code error;
    const auto targetStatus = std::filesystem::status(target, error);
    if (!error && std::filesystem::exists(targetStatus)) {
        // Best effort: a file system without permissions must not stop the replace.
        std::filesystem::permissions(replacement, targetStatus.permissions(),
                                     std::filesystem::perm_options::replace, error);
    }
    error.clear();
    std::filesystem::rename(replacement, target, error);
    if (error) {
        return "Cannot rename " + quoted(replacement) + " to " + quoted(target) + ". " +
               error.message();
    }
    return std::nullopt;
}

std::optional<std::string> replaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes,
                                               std::string_view tempExtension) {
    const std::filesystem::path temporary = temporaryFileName(target, tempExtension);
    auto failure = writeWholeFile(temporary, bytes);
    if (!failure) {
        failure = replaceOrMoveFile(target, temporary);
    }
    if (failure) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return failure;
}

} // namespace melovia::fileio
