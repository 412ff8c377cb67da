/*
 * Writes messages to a named slot that is opened on demand, and closes it on destruction. The
 * add-song message goes out through a writer that lives for that one call.
 */
#include "platform/mailslot.h"

#include "core/schedule/host_message.h"
#include "core/text/unicode_conversion.h"

namespace melovia::platform {

MailSlotWriter::MailSlotWriter(std::u16string_view name)
    : name_(mailSlotPath(name)), handle_(invalidHandle) {}

MailSlotWriter::~MailSlotWriter() {
    closeSlot();
}

bool MailSlotWriter::isOpen() const {
    return handle_ != invalidHandle;
}

std::size_t MailSlotWriter::write(const void* buffer, std::size_t count) {
    openSlot();
    auto written = writeOnce(buffer, count);
    if (written < 0) {
        // The host may have re-created its slot since we opened it.
        closeSlot();
        openSlot();
        written = writeOnce(buffer, count);
    }
    // After the second failure the negative result becomes 0, so a caller detects failure by
    // comparing the count with the message's length.
    return written < 0 ? 0 : static_cast<std::size_t>(written);
}

void MailSlotWriter::writeString(std::string_view bytes) {
    write(bytes.data(), bytes.size());
}

void MailSlotWriter::read(void*, std::size_t) {
    throw StreamReadError("Stream read error: " + text::utf16ToUtf8(name_));
}

bool sendAddSongMessage(std::u16string_view absoluteFileName) {
    const auto message = schedule::addSongMessage(absoluteFileName);
    MailSlotWriter writer(schedule::hostMessageSlotName);
    // A short count is a failure too, not just 0.
    return writer.write(message.data(), message.size()) == message.size();
}

} // namespace melovia::platform
