#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melovia::platform {

// Song files on the system's file clipboard as the shell's file-drop list plus the
// "Preferred DropEffect". Windows only; on Linux the window offers the files through Qt, and
// these throw std::runtime_error.
class FileClipboard {
public:
    // Files: one name or several separated by U+0000; the terminators are added.
    void putFiles(std::u16string_view files, std::uint32_t effect);
    void copyFiles(std::u16string_view files);
    void cutFiles(std::u16string_view files);

    // What the clipboard holds now, read back as a pasting program does (DragQueryFileW):
    // the file names, and the drop effect when one is there.
    std::vector<std::u16string> files() const;
    std::optional<std::uint32_t> dropEffect() const;
};

// The one instance.
FileClipboard& fileClipboard();

} // namespace melovia::platform
