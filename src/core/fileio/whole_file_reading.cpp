#include "core/fileio/whole_file_reading.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace melovia::fileio {
namespace {

std::string tooLarge(std::uintmax_t maximumBytes) {
    return "It is larger than " + std::to_string(maximumBytes >> 20) +
           " MB, which no file of this kind reaches.";
}

std::string systemReason(int error) {
    return std::generic_category().message(error != 0 ? error : EIO);
}

} // namespace

std::optional<std::string> reasonNotToRead(const std::filesystem::path& path,
                                           std::uintmax_t maximumBytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        return error.message();
    }
    if (std::filesystem::is_directory(status)) {
        return systemReason(EISDIR);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::string("It is not a regular file (a pipe, socket or device).");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maximumBytes) {
        return tooLarge(maximumBytes);
    }
    return std::nullopt;
}

WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    WholeFile file;
    if (auto reason = reasonNotToRead(path, maximumBytes)) {
        file.failure = std::move(reason);
        return file;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.failure = systemReason(errno);
        return file;
    }
    std::array<char, 16384> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        file.bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (file.bytes.size() > maximumBytes) {
            file.bytes.clear();
            file.failure = tooLarge(maximumBytes);
            return file;
        }
    }
    if (in.bad()) {
        file.bytes.clear();
        file.failure = systemReason(errno);
    }
    return file;
}

} // namespace melovia::fileio
