/*
 * Passes messages between programs of one user through Unix datagram sockets, which lie as files
 * below a per-user root folder. The receiver makes the folders, binds the socket and removes it
 * when it is destroyed. A writer checks the folders and the socket before it connects, and needs a
 * receiver that is already bound. Once connected, each send is one whole message, which the
 * receiver waits for, measures and then takes.
 */
#include "platform/mailslot.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/text/unicode_conversion.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;

// $XDG_RUNTIME_DIR/mailslot, else a folder of this user's own in the temp folder.
fs::path mailSlotRoot() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is passed over: the slot's place would then hang on the working directory
    // of each program.
    if (runtime != nullptr && runtime[0] == '/') {
        return fs::path(runtime) / "mailslot";
    }
    std::error_code error;
    auto temp = fs::temp_directory_path(error);
    if (error) {
        temp = "/tmp";
    }
    return temp / ("mailslot-" + std::to_string(::geteuid()));
}

fs::path socketPath(std::u16string_view name) {
    // Backslashes in a slot name become folders: with XDG_RUNTIME_DIR=/run/user/1000, the name
    // `app\inbox` gives /run/user/1000/mailslot/app/inbox.
    std::string relative = text::utf16ToUtf8(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return mailSlotRoot() / relative;
}

// Only this user may have made or changed the folder, or another user could listen in.
bool isPrivateFolder(const fs::path& folder) {
    struct stat info {};
    // lstat looks at the entry itself, so a link to a folder fails S_ISDIR even if its target
    // would pass.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folders from the slot root down to the socket's folder.
std::vector<fs::path> slotFolders(const fs::path& socket) {
    const auto root = mailSlotRoot();
    std::vector<fs::path> folders;
    auto folder = socket.parent_path();
    while (true) {
        // Inserting at the front turns the climb from the socket upwards into a list from the top
        // down, the order in which makePrivateFolders has to create them.
        folders.insert(folders.begin(), folder);
        // A path outside the slot root never meets it; the climb then ends where a folder is its
        // own parent, as "/" is.
        if (folder == root || folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return folders;
}

bool isOwnSocket(const fs::path& socket) {
    struct stat info {};
    return ::lstat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// The folders count as much as the socket: whoever may write to one of them can replace what lies
// below it.
bool isTrustedSocket(const fs::path& socket) {
    const auto folders = slotFolders(socket);
    return std::all_of(folders.begin(), folders.end(), isPrivateFolder) && isOwnSocket(socket);
}

bool fillAddress(const fs::path& socket, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const auto& text = socket.native();
    // The closing zero must fit too: with a sun_path of 108 bytes, a path of 107 is the longest
    // accepted.
    if (text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

sockaddr* asSocketAddress(sockaddr_un& address) {
    return static_cast<sockaddr*>(static_cast<void*>(&address));
}

// A connected datagram socket to the slot, or -1.
int connectTo(const fs::path& socket) {
    sockaddr_un address{};
    if (!fillAddress(socket, address)) {
        return -1;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Connecting fails when no process holds the socket any more, even though its file is still
    // there; the receiver's probe relies on this.
    if (descriptor >= 0 && ::connect(descriptor, asSocketAddress(address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

[[noreturn]] void failReceiver(const fs::path& socket, const std::string& reason) {
    throw std::runtime_error("Cannot serve the message slot " + socket.string() + ": " + reason);
}

void makePrivateFolders(const fs::path& socket) {
    // mkdir makes a single level, so the order from the top down matters. A folder that exists
    // already is no error here, but it must pass the same check as a new one.
    for (const auto& folder : slotFolders(socket)) {
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            failReceiver(socket, std::strerror(errno));
        }
        if (!isPrivateFolder(folder)) {
            failReceiver(socket, folder.string() + " is not a private folder of this user");
        }
    }
}

} // namespace

std::u16string mailSlotPath(std::u16string_view name) {
    return text::utf8ToUtf16(socketPath(name).string());
}

// Reports no failure itself: if the checks fail, handle_ stays as it was, so callers have to ask
// isOpen() afterwards.
void MailSlotWriter::openSlot() {
    if (isOpen()) {
        return;
    }
    const fs::path socket(text::utf16ToUtf8(name_));
    if (isTrustedSocket(socket)) {
        handle_ = connectTo(socket);
    }
}

void MailSlotWriter::closeSlot() {
    if (isOpen()) {
        ::close(static_cast<int>(handle_));
    }
    // Without the reset, a second call could close a descriptor number that the system has given
    // out again.
    handle_ = invalidHandle;
}

// Answers -1 both for a slot that is not open and for a failed send, such as one to a full queue.
// MSG_NOSIGNAL turns a vanished reader into an error instead of a SIGPIPE that would end the
// program.
std::ptrdiff_t MailSlotWriter::writeOnce(const void* buffer, std::size_t count) {
    if (!isOpen()) {
        return -1;
    }
    // Like a mailslot write, this never waits for the reader.
    return ::send(static_cast<int>(handle_), buffer, count, MSG_DONTWAIT | MSG_NOSIGNAL);
}

// Throws when the slot cannot be served. The destructor does not run for a constructor that
// throws, so the descriptor is closed by hand on failure and goes into handle_ only at the end.
MailSlotReceiver::MailSlotReceiver(std::u16string_view name)
    : path_(mailSlotPath(name)), handle_(invalidHandle) {
    const fs::path socket(text::utf16ToUtf8(path_));
    makePrivateFolders(socket);
    struct stat info {};
    if (::lstat(socket.c_str(), &info) == 0) {
        if (!isOwnSocket(socket)) {
            failReceiver(socket, "a file of another kind or owner is in the way");
        }
        // A socket file alone does not show whether its receiver still runs. If the probe
        // connects, the slot is taken; if not, the file is removed, since bind fails on a name
        // that exists.
        const int probe = connectTo(socket);
        if (probe >= 0) {
            ::close(probe);
            failReceiver(socket, "another program serves it already");
        }
        ::unlink(socket.c_str()); // left behind by a program that ended
    }
    sockaddr_un address{};
    if (!fillAddress(socket, address)) {
        failReceiver(socket, "the path is too long");
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || ::bind(descriptor, asSocketAddress(address), sizeof address) != 0 ||
        ::chmod(socket.c_str(), S_IRUSR | S_IWUSR) != 0) {
        // The text is taken before close, which may change errno.
        const std::string reason = std::strerror(errno);
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        failReceiver(socket, reason);
    }
    handle_ = descriptor;
}

MailSlotReceiver::~MailSlotReceiver() {
    ::close(static_cast<int>(handle_));
    ::unlink(text::utf16ToUtf8(path_).c_str());
}

// No value means that the time ran out or a call failed; an empty message comes back as an empty
// string. A negative timeout makes poll wait without limit.
std::optional<std::string> MailSlotReceiver::receive(std::chrono::milliseconds timeout) {
    pollfd waiting{static_cast<int>(handle_), POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) {
        return std::nullopt;
    }
    // Peeking with MSG_TRUNC gives the full length of the waiting message and leaves it queued. A
    // message of 300 bytes thus gets a string of 300; a buffer too short would lose the rest, as a
    // datagram is read in one go.
    const auto size = ::recv(static_cast<int>(handle_), nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (size < 0) {
        return std::nullopt;
    }
    std::string message(static_cast<std::size_t>(size), '\0');
    const auto received = ::recv(static_cast<int>(handle_), message.data(), message.size(), 0);
    if (received < 0) {
        return std::nullopt;
    }
    message.resize(static_cast<std::size_t>(received));
    return message;
}

} // namespace melovia::platform
