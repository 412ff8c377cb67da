#include "platform/file_clipboard.h"

#include <stdexcept>

namespace melovia::platform {

void FileClipboard::putFiles(std::u16string_view, std::uint32_t) {
    throw std::runtime_error("The file clipboard is offered by the window on this system.");
}

} // namespace melovia::platform
