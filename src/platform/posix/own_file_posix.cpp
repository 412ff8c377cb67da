/*
 * Sorts a path into absent, this user's own regular file, or other; a link is judged itself, so it
 * counts as other.
 */
#include "platform/own_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace melovia::platform {

EntryStanding entryStanding(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // Only ENOENT counts as absent; a folder that may not be searched gives Other.
        return errno == ENOENT ? EntryStanding::Absent : EntryStanding::Other;
    }
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() ? EntryStanding::OwnRegularFile
                                                                   : EntryStanding::Other;
}

} // namespace melovia::platform
