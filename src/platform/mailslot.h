#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace melovia::platform {

// INVALID_HANDLE_VALUE on Windows, no descriptor on Linux.
inline constexpr std::intptr_t invalidHandle = -1;

// Raised by MailSlotWriter::read: "Stream read error: " followed by the slot's path.
class StreamReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The slot's full path: "\\.\mailslot\" + name on Windows; on Linux a datagram socket at
// $XDG_RUNTIME_DIR/mailslot/<name with "/">, else <temp>/mailslot-<uid>/<name>.
std::u16string mailSlotPath(std::u16string_view name);

// A write-only stream to a mailslot. Opening happens on the first write; a failed write is
// retried once after reopening; each write is one message.
class MailSlotWriter {
public:
    explicit MailSlotWriter(std::u16string_view name);
    ~MailSlotWriter();
    MailSlotWriter(const MailSlotWriter&) = delete;
    MailSlotWriter& operator=(const MailSlotWriter&) = delete;

    void openSlot();
    void closeSlot();
    bool isOpen() const;
    // Bytes written, or 0 when writing failed.
    std::size_t write(const void* buffer, std::size_t count);
    void writeString(std::string_view bytes);
    [[noreturn]] void read(void* buffer, std::size_t count);
    const std::u16string& name() const { return name_; }

private:
    std::ptrdiff_t writeOnce(const void* buffer, std::size_t count);

    std::u16string name_; // the full path
    std::intptr_t handle_;
};

// Sends the "add song" message to the host's slot. The window ignores the answer; it says
// whether the message was written, for the command-line tool.
bool sendAddSongMessage(std::u16string_view absoluteFileName);

// The host's end: creates the slot (Linux: a socket file only the user can reach) and takes
// messages one at a time. Throws std::runtime_error when the slot cannot be created or is
// already served.
class MailSlotReceiver {
public:
    explicit MailSlotReceiver(std::u16string_view name);
    ~MailSlotReceiver();
    MailSlotReceiver(const MailSlotReceiver&) = delete;
    MailSlotReceiver& operator=(const MailSlotReceiver&) = delete;

    // The next message, waiting up to timeout; nothing when none came.
    std::optional<std::string> receive(std::chrono::milliseconds timeout);
    const std::u16string& path() const { return path_; }

private:
    std::u16string path_;
    std::intptr_t handle_;
};

} // namespace melovia::platform
