/*
 * Carries out the folder operations with standard C++ by joining the stored path and the given
 * name anew for each call. No handle is held between calls, so each call acts on whatever the path
 * leads to at that moment. Failures come back as error codes; for streams these are taken from
 * errno.
 */
#include "core/fileio/portable_folder.h"

#include <cerrno>
#include <fstream>

#include "core/fileio/portable_opened_file.h"

namespace melovia::fileio {
namespace fs = std::filesystem;
namespace {

// Falls back to EIO because a stream can fail without setting errno, and a code of 0 would read as
// success. Callers clear errno first so that no older error is reported.
std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::unique_ptr<OpenedFile> PortableFolder::openForReading(const fs::path& name,
                                                           std::error_code& error) const {
    return PortableOpenedFile::open(path_ / name, error);
}

std::error_code PortableFolder::checkWritable(const fs::path& name) const {
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path_ / name, error))) {
        return error ? error : std::make_error_code(std::errc::invalid_argument);
    }
    errno = 0;
    // Opening with both in and out neither creates nor empties the file, so the probe leaves its
    // content alone.
    const std::fstream probe(path_ / name, std::ios::in | std::ios::out | std::ios::binary);
    return probe ? std::error_code() : lastError();
}

std::error_code PortableFolder::createFlushedFile(const fs::path& name,
                                                  std::string_view bytes) const {
    const fs::path file = path_ / name;
    std::error_code error;
    // symlink_status does not follow links, so a link with a missing target also counts as a taken
    // name.
    if (fs::exists(fs::symlink_status(file, error))) {
        return std::make_error_code(std::errc::file_exists);
    }
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return lastError();
    }
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Taken before close, which may change errno. The value matters only if the stream turns out
    // to have failed.
    const auto writeError = lastError();
    out.close();
    // A failed write or flush leaves the stream in its failed state through close, so this one
    // test covers all three steps.
    if (!out) {
        fs::remove(file, error);
        return writeError;
    }
    return {};
}

std::error_code PortableFolder::copyAccess(const fs::path& original, const fs::path& copy) const {
    std::error_code error;
    const auto status = fs::status(path_ / original, error);
    if (!error) {
        fs::permissions(path_ / copy, status.permissions(), fs::perm_options::replace, error);
    }
    return error;
}

std::optional<std::chrono::seconds> PortableFolder::ageOfRegularFile(const fs::path& name) const {
    std::error_code error;
    // A link is not followed and therefore gives nothing, even when it leads to a regular file.
    if (!fs::is_regular_file(fs::symlink_status(path_ / name, error))) {
        return std::nullopt;
    }
    const auto written = fs::last_write_time(path_ / name, error);
    if (error) {
        return std::nullopt;
    }
    // A write time ahead of the clock gives a negative age.
    return std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() -
                                                            written);
}

std::error_code PortableFolder::replace(const fs::path& from, const fs::path& to) const {
    std::error_code error;
    fs::rename(path_ / from, path_ / to, error);
    return error;
}

std::error_code PortableFolder::remove(const fs::path& name) const {
    std::error_code error;
    // A name that is already gone is no error for fs::remove, so this then reports success.
    fs::remove(path_ / name, error);
    return error;
}

} // namespace melovia::fileio
