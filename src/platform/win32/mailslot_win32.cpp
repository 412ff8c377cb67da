/*
 * Sends and receives messages through a Windows mailslot. The receiver creates the slot and polls
 * it; the writer opens it by path like a file and writes to it. Handles are kept as integers and
 * converted at each system call.
 */
#include "platform/mailslot.h"

#include <windows.h>

#include <string>

#include "core/text/unicode_conversion.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}
std::intptr_t fromHandle(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

[[noreturn]] void failReceiver(const std::u16string& path, DWORD error) {
    throw std::runtime_error("Cannot serve the message slot " + text::utf16ToUtf8(path) +
                             ": system error " + std::to_string(error));
}

} // namespace

// Puts the name under the local mailslot prefix: "x" gives \\.\mailslot\x.
std::u16string mailSlotPath(std::u16string_view name) {
    return u"\\\\.\\mailslot\\" + std::u16string(name);
}

// A failed open is not reported here; it shows when writeOnce returns -1.
void MailSlotWriter::openSlot() {
    if (isOpen()) {
        return;
    }
    handle_ = fromHandle(CreateFileW(toWide(name_).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

void MailSlotWriter::closeSlot() {
    if (isOpen()) {
        CloseHandle(asHandle(handle_));
    }
    handle_ = invalidHandle;
}

// Returns the number of bytes written, or -1 when the slot is not open or the write fails.
std::ptrdiff_t MailSlotWriter::writeOnce(const void* buffer, std::size_t count) {
    DWORD written = 0;
    if (!isOpen() ||
        !WriteFile(asHandle(handle_), buffer, static_cast<DWORD>(count), &written, nullptr)) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(written);
}

MailSlotReceiver::MailSlotReceiver(std::u16string_view name)
    : path_(mailSlotPath(name)), handle_(invalidHandle) {
    // Default security: the access list of this process's token, as the host's own slot has.
    const HANDLE slot = CreateMailslotW(toWide(path_).c_str(), 0, 0, nullptr);
    // Throwing here keeps the destructor from running, so it does not close an invalid handle.
    if (slot == INVALID_HANDLE_VALUE) {
        failReceiver(path_, GetLastError());
    }
    handle_ = fromHandle(slot);
}

MailSlotReceiver::~MailSlotReceiver() {
    CloseHandle(asHandle(handle_));
}

// Checks the slot about every 5 ms until a message waits or the time is up. The check comes before
// the deadline test, so a timeout of 0 still fetches a waiting message. An empty message gives an
// empty string, unlike the nullopt for none.
std::optional<std::string> MailSlotReceiver::receive(std::chrono::milliseconds timeout) {
    const HANDLE slot = asHandle(handle_);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    DWORD nextSize = MAILSLOT_NO_MESSAGE;
    while (GetMailslotInfo(slot, nullptr, &nextSize, nullptr, nullptr) &&
           nextSize == MAILSLOT_NO_MESSAGE) {
        if (GetTickCount64() >= deadline) {
            return std::nullopt;
        }
        Sleep(5);
    }
    // Reached with this value when GetMailslotInfo itself failed.
    if (nextSize == MAILSLOT_NO_MESSAGE) {
        return std::nullopt;
    }
    // A read fetches one whole message and fails if the buffer is too small, hence the exact size.
    std::string message(nextSize, '\0');
    DWORD read = 0;
    if (!ReadFile(slot, message.data(), nextSize, &read, nullptr)) {
        return std::nullopt;
    }
    message.resize(read);
    return message;
}

} // namespace melovia::platform
