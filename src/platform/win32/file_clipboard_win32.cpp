/*
 * Puts a list of files with its drop effect on the Windows clipboard and reads both back. Writing
 * builds each block in global memory and passes its ownership to the system; reading borrows
 * blocks that stay the clipboard's. Each access holds an OpenClipboardGuard, so the clipboard is
 * closed again when a step throws.
 */
#include "platform/file_clipboard.h"

#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <system_error>
#include <vector>

#include "core/fileops/file_drop_block.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

[[noreturn]] void raiseLastError() {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

// A movable, zeroed global block holding the bytes; the clipboard takes it over.
HGLOBAL globalBlock(const std::vector<std::uint8_t>& bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block == nullptr) {
        raiseLastError();
    }
    void* memory = GlobalLock(block);
    std::memcpy(memory, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// After success the system owns the block and it must not be freed here; after a failure it is
// still ours. The error is saved first because GlobalFree may change it.
void handOver(UINT format, HGLOBAL block) {
    if (SetClipboardData(format, block) == nullptr) {
        const DWORD error = GetLastError();
        GlobalFree(block);
        throw std::system_error(static_cast<int>(error), std::system_category());
    }
}

// The clipboard needs an owner window, or SetClipboardData after EmptyClipboard fails.
class ClipboardOwner {
public:
    ClipboardOwner()
        : window_(CreateWindowExW(0, L"STATIC", L"Melovia clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    ~ClipboardOwner() {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    HWND window() const { return window_; }

private:
    HWND window_;
};

class OpenClipboardGuard {
public:
    // Throws when the clipboard cannot be opened, for example while another window has it open.
    // The destructor does not run then, so CloseClipboard is called just for a clipboard this
    // guard opened.
    explicit OpenClipboardGuard(HWND owner) {
        if (!OpenClipboard(owner)) {
            raiseLastError();
        }
    }
    ~OpenClipboardGuard() { CloseClipboard(); }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
};

} // namespace

void FileClipboard::putFiles(std::u16string_view files, std::uint32_t effect) {
    const UINT dropEffectFormat = RegisterClipboardFormatW(L"Preferred DropEffect");
    static ClipboardOwner owner;
    const OpenClipboardGuard open(owner.window());
    // Frees the old contents and makes the window passed to OpenClipboard the owner, so it must
    // come before the hand-overs.
    EmptyClipboard();
    handOver(CF_HDROP, globalBlock(fileops::fileDropBlock(files)));
    handOver(dropEffectFormat, globalBlock(fileops::dropEffectBlock(effect)));
}

std::vector<std::u16string> FileClipboard::files() const {
    const OpenClipboardGuard open(nullptr);
    const auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    std::vector<std::u16string> names;
    if (drop == nullptr) {
        return names;
    }
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the terminator. The second call needs
        // room for it, hence size() + 1: "C:\a.sng" has 8 characters and 9 are offered, the last
        // landing on the string's own terminator.
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        names.push_back(fromWide(name));
    }
    return names;
}

std::optional<std::uint32_t> FileClipboard::dropEffect() const {
    // Registering the same name again gives the same number, so this finds what putFiles stored.
    const UINT format = RegisterClipboardFormatW(L"Preferred DropEffect");
    const OpenClipboardGuard open(nullptr);
    const HGLOBAL block = GetClipboardData(format);
    // A block of fewer than four bytes cannot hold the effect; of a longer one the first four are
    // used.
    if (block == nullptr || GlobalSize(block) < sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    std::uint32_t effect = 0;
    std::memcpy(&effect, GlobalLock(block), sizeof effect);
    GlobalUnlock(block);
    return effect;
}

} // namespace melovia::platform
