/*
 * Opens a file once, decides from the opened object whether it may be read, and reads that same
 * object to its end. The openers differ only in how they reach the file; each passes its result to
 * judge(), which keeps the file or gives a reason. readAll() takes that result over and passes a
 * failure on unchanged. The size limit is applied twice: to the size told at opening and to the
 * bytes that really arrive.
 */
#include "core/fileio/whole_file_reading.h"

#include <array>
#include <cerrno>
#include <system_error>

#include "core/fileio/file_replace_system.h"

namespace melovia::fileio {
namespace {

// The shift turns bytes into whole megabytes, rounding down: 16 << 20 is shown as 16, a limit
// below 1 << 20 as 0.
std::string tooLarge(std::uintmax_t maximumBytes) {
    return "It is larger than " + std::to_string(maximumBytes >> 20) +
           " MB, which no file of this kind reaches.";
}

RegularFile judge(std::unique_ptr<OpenedFile> file, const std::error_code& error,
                  std::uintmax_t maximumBytes) {
    RegularFile result;
    if (!file) {
        // An opener that gives neither a file nor an error still gets a message, so a result
        // always holds exactly one of file and failure.
        result.failure = (error ? error : std::make_error_code(std::errc::io_error)).message();
    } else if (file->kind() == FileKind::Directory) {
        result.failure = std::make_error_code(std::errc::is_a_directory).message();
    } else if (file->kind() != FileKind::Regular) {
        // Tested before the size, since a size says nothing useful about a pipe or device. A file
        // of exactly maximumBytes passes the next test.
        result.failure = "It is not a regular file (a pipe, socket or device).";
    } else if (file->size() > maximumBytes) {
        result.failure = tooLarge(maximumBytes);
    } else {
        result.file = std::move(file);
    }
    return result;
}

WholeFile readAll(RegularFile opened, std::uintmax_t maximumBytes) {
    WholeFile whole;
    if (opened.failure) {
        whole.failure = std::move(opened.failure);
        return whole;
    }
    whole.modified = opened.file->modified();
    whole.facts = opened.file->facts();
    std::array<char, 16384> chunk;
    std::error_code error;
    for (;;) {
        const auto got = opened.file->read(chunk.data(), chunk.size(), error);
        whole.bytes.append(chunk.data(), got);
        // Checked after each piece, so a growing file takes at most one chunk more than the limit.
        // The bytes read so far are dropped, so a failure never comes with partial contents.
        if (error || whole.bytes.size() > maximumBytes) {
            whole.bytes.clear();
            whole.failure = error ? error.message() : tooLarge(maximumBytes);
            return whole;
        }
        // A short piece means the end, which relies on read() filling the buffer whenever it can.
        // A file of exactly 16384 bytes takes a second read that gets 0.
        if (got < chunk.size()) {
            return whole;
        }
    }
}

} // namespace

RegularFile openRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    std::error_code error;
    auto file = fileReplaceSystem().openForReading(path, error);
    return judge(std::move(file), error, maximumBytes);
}

RegularFile openRegularNativeFile(const std::filesystem::path::string_type& path,
                                  std::uintmax_t maximumBytes) {
    std::error_code error;
    auto file = fileReplaceSystem().openNativeForReading(path, error);
    return judge(std::move(file), error, maximumBytes);
}

RegularFile openRegularFile(const OpenFolder& folder, const std::filesystem::path& name,
                            std::uintmax_t maximumBytes) {
    std::error_code error;
    auto file = folder.openForReading(name, error);
    return judge(std::move(file), error, maximumBytes);
}

std::optional<std::string> reasonNotToRead(const std::filesystem::path& path,
                                           std::uintmax_t maximumBytes) {
    // The file is closed again on return, so the answer holds for this moment only; a later read
    // has to judge the file anew.
    return openRegularFile(path, maximumBytes).failure;
}

WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    return readAll(openRegularFile(path, maximumBytes), maximumBytes);
}

WholeFile readWholeRegularFile(const OpenFolder& folder, const std::filesystem::path& name,
                               std::uintmax_t maximumBytes) {
    return readAll(openRegularFile(folder, name, maximumBytes), maximumBytes);
}

} // namespace melovia::fileio
