#include "platform/recycle_bin.h"

#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/process_info.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

// The shell has no call that puts back one file it recycled, and the recycle bin may hold
// several of the same name. So this process keeps what it recycled, bytes and times, to put
// back on undo; the recycle bin keeps its own copy as well.
struct KeptFile {
    std::wstring name;
    std::string bytes;
    FILETIME created{};
    FILETIME written{};
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
};

// Songs are a few kilobytes; the bound only matters for a user who recycles whole archives.
constexpr std::size_t keptBytesLimit = 64u << 20;

std::mutex keptMutex;
std::deque<KeptFile> keptFiles;
// The sum of the bytes sizes in keptFiles; both change together under keptMutex.
std::size_t keptBytes = 0;

// Makes the name absolute, so that a relative and a full name of one file can match. The first
// call counts the terminator and the second does not: C:\a.txt gives 9, then 8. If either call
// fails, the name stays as given.
std::wstring fullName(std::u16string_view fileName) {
    const std::wstring name = toWide(fileName);
    const DWORD needed = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return name;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
    full.resize(length < needed ? length : 0);
    return full.empty() ? name : full;
}

// Ordinal and without regard to case, as Windows compares file names; the user's locale has no
// say.
bool sameName(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::string utf8(std::wstring_view text) {
    // WideCharToMultiByte treats a length of 0 as an error, so empty text never gets that far.
    if (text.empty()) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          size, nullptr, nullptr);
    return result;
}

// The system allocates the text, hence LocalFree. Its trailing line end and full stop are cut off,
// and an error without a text is named by its number.
std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? "Windows error " + std::to_string(error) : utf8(message);
}

// Owns one file handle and closes it at the end of its scope. A copy would close the same handle
// twice, so copying is off.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // CreateFileW reports failure with this value, not with null.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

std::optional<KeptFile> readWhole(const std::wstring& name) {
    const Handle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The bound also keeps the sizes within a DWORD, which ReadFile here and WriteFile in
    // writeBack take.
    if (!file.valid() || !::GetFileSizeEx(file.get(), &size) ||
        static_cast<unsigned long long>(size.QuadPart) > keptBytesLimit) {
        return std::nullopt;
    }
    KeptFile kept;
    kept.name = name;
    kept.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!kept.bytes.empty() &&
        (!::ReadFile(file.get(), kept.bytes.data(), static_cast<DWORD>(kept.bytes.size()), &read,
                     nullptr) ||
         read != kept.bytes.size())) {
        return std::nullopt;
    }
    ::GetFileTime(file.get(), &kept.created, nullptr, &kept.written);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // The mask can leave 0 when none of these are set; writeBack then uses
        // FILE_ATTRIBUTE_NORMAL.
        kept.attributes = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
    }
    return kept;
}

// Adds the copy, then drops the oldest until the sum fits: with 40 and 20 MiB held, a new 30 MiB
// makes 90, so the 40 goes and 50 remain. The new copy itself stays, since readWhole refuses
// anything above the bound.
void keep(KeptFile file) {
    const std::lock_guard lock(keptMutex);
    keptBytes += file.bytes.size();
    keptFiles.push_back(std::move(file));
    while (keptBytes > keptBytesLimit && !keptFiles.empty()) {
        keptBytes -= keptFiles.front().bytes.size();
        keptFiles.pop_front();
    }
}

// Writes the kept copy under its name, never over a file that has taken the name since.
std::optional<std::string> writeBack(const KeptFile& kept) {
    const DWORD attributes = kept.attributes == 0 ? FILE_ATTRIBUTE_NORMAL : kept.attributes;
    DWORD error = ERROR_SUCCESS;
    {
        // Read-only is set after the content: a read-only file could not be given its times.
        const Handle file(::CreateFileW(kept.name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        attributes & ~FILE_ATTRIBUTE_READONLY, nullptr));
        // Returns before the delete further down: a file that already has the name is not ours to
        // remove.
        if (!file.valid()) {
            error = ::GetLastError();
            return error == ERROR_FILE_EXISTS
                       ? std::string("Another file has taken its name since.")
                       : "It could not be put back: " + systemMessage(error);
        }
        DWORD written = 0;
        const bool whole = kept.bytes.empty() ||
                           (::WriteFile(file.get(), kept.bytes.data(),
                                        static_cast<DWORD>(kept.bytes.size()), &written, nullptr) &&
                            written == kept.bytes.size());
        // The times are set after the content, because writing would move the last-write time
        // again.
        if (!whole || !::SetFileTime(file.get(), &kept.created, nullptr, &kept.written)) {
            error = ::GetLastError();
            if (error == ERROR_SUCCESS) {
                error = ERROR_WRITE_FAULT; // a short write without a reason
            }
        }
    }
    if (error != ERROR_SUCCESS) {
        // Closed first: a half-written copy is no song to leave behind.
        ::DeleteFileW(kept.name.c_str());
        return "It could not be put back: " + systemMessage(error);
    }
    if ((kept.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetFileAttributesW(kept.name.c_str(), attributes);
    }
    return std::nullopt;
}

} // namespace

bool recycleFile(std::uintptr_t ownerWindow, std::u16string_view fileName, bool noConfirmation,
                 bool silent) {
    if (!fileExists(fileName)) {
        return false;
    }
    auto kept = readWhole(fullName(fileName));
    std::wstring source = toWide(fileName);
    source.append(2, L'\0'); // the list ends in an empty name
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = reinterpret_cast<HWND>(ownerWindow);
    operation.wFunc = FO_DELETE;
    operation.pFrom = source.c_str();
    // Where the recycle bin cannot take the file (a network drive, a file too big for it) the
    // shell would delete it for good without a word; with the warning it asks first.
    operation.fFlags = FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
    if (noConfirmation) {
        operation.fFlags |= FOF_NOCONFIRMATION;
    }
    if (silent) {
        operation.fFlags |= FOF_SILENT;
    }
    operation.fAnyOperationsAborted = FALSE;
    const bool recycled = SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
    if (recycled && kept && !fileExists(fileName)) {
        keep(std::move(*kept));
    }
    return recycled;
}

std::optional<std::string> restoreRecycledFile(std::u16string_view fileName) {
    const std::wstring name = fullName(fileName);
    if (::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return std::string("Another file has taken its name since.");
    }
    const std::lock_guard lock(keptMutex);
    // Searched from the back, so the latest of several copies with one name is restored first.
    for (auto kept = keptFiles.rbegin(); kept != keptFiles.rend(); ++kept) {
        if (!sameName(kept->name, name)) {
            continue;
        }
        // On failure the copy stays in the queue, so a later undo can try again.
        if (auto failure = writeBack(*kept)) {
            return failure;
        }
        keptBytes -= kept->bytes.size();
        // A reverse iterator's base lies one element behind it, so the next one's base is the
        // element itself.
        keptFiles.erase(std::next(kept).base());
        return std::nullopt;
    }
    return std::string("It is no longer kept for undo; the recycle bin still has it.");
}

} // namespace melovia::platform
