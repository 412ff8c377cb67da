/*
 * Throws from each call that would need a system clipboard; copyFiles and cutFiles throw as well,
 * since both go through putFiles.
 */
#include "platform/file_clipboard.h"

#include <stdexcept>

namespace melovia::platform {
namespace {

[[noreturn]] void unsupported() {
    throw std::runtime_error("The file clipboard is offered by the window on this system.");
}

} // namespace

void FileClipboard::putFiles(std::u16string_view, std::uint32_t) {
    unsupported();
}
std::vector<std::u16string> FileClipboard::files() const {
    unsupported();
}
std::optional<std::uint32_t> FileClipboard::dropEffect() const {
    unsupported();
}

} // namespace melovia::platform
