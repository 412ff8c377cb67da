/*
 * Names a folder by device and inode number, as in "2049:131", so two paths that reach the same
 * folder through links give the same text.
 */
#include "platform/folder_identity.h"

#include <sys/stat.h>

#include <cerrno>

namespace melovia::platform {

std::string folderIdentity(const std::filesystem::path& folder, std::error_code& error) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    error.clear();
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
}

} // namespace melovia::platform
