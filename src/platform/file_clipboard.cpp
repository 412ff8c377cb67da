/*
 * Copy and cut place the same file list through putFiles and differ only in the drop effect that
 * goes with it.
 */
#include "platform/file_clipboard.h"

#include "core/fileops/file_drop_block.h"

namespace melovia::platform {

void FileClipboard::copyFiles(std::u16string_view files) {
    putFiles(files, fileops::dropEffectCopy);
}

void FileClipboard::cutFiles(std::u16string_view files) {
    putFiles(files, fileops::dropEffectMove);
}

FileClipboard& fileClipboard() {
    static FileClipboard instance;
    return instance;
}

} // namespace melovia::platform
