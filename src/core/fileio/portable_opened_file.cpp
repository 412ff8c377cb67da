/*
 * Opens a file and reads it piece by piece with the standard library alone, turning stream
 * failures into error codes. open() takes kind and size from the path and attaches the stream only
 * for a regular file; read() then serves successive pieces from that stream and refuses the other
 * kinds.
 */
#include "core/fileio/portable_opened_file.h"

#include <cerrno>

namespace melovia::fileio {

std::unique_ptr<OpenedFile> PortableOpenedFile::open(const std::filesystem::path& path,
                                                     std::error_code& error) {
    const auto status = std::filesystem::status(path, error);
    if (error) {
        return nullptr;
    }
    // A directory or special file is no error here: the caller gets an object without an open
    // stream and learns the reason from kind().
    if (!std::filesystem::is_regular_file(status)) {
        const auto kind =
            std::filesystem::is_directory(status) ? FileKind::Directory : FileKind::Other;
        return std::unique_ptr<OpenedFile>(new PortableOpenedFile(kind, 0));
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return nullptr;
    }
    std::unique_ptr<PortableOpenedFile> file(new PortableOpenedFile(FileKind::Regular, size));
    // Streams give no reason of their own, so errno is cleared first; a failure that leaves it at
    // 0 becomes EIO.
    errno = 0;
    file->stream_.open(path, std::ios::binary);
    if (!file->stream_) {
        error = {errno != 0 ? errno : EIO, std::generic_category()};
        return nullptr;
    }
    return file;
}

std::size_t PortableOpenedFile::read(char* data, std::size_t count, std::error_code& error) {
    if (kind_ != FileKind::Regular) {
        error = std::make_error_code(std::errc::invalid_argument);
        return 0;
    }
    errno = 0;
    stream_.read(data, static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(stream_.gcount());
    // Reaching the end also gives fewer bytes than asked; with errno still 0 that counts as the
    // end, not as an error.
    if (stream_.bad() || (got < count && errno != 0)) {
        error = {errno != 0 ? errno : EIO, std::generic_category()};
    }
    return got;
}

} // namespace melovia::fileio
