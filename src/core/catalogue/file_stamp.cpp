/*
 * Stamps files and compares the stamps. A stamp comes from the file system's facts alone, or from
 * reading the whole file, which adds a hash of its bytes; either way a file that cannot be read
 * gives no stamp. A stamp can also travel as text, and since that text carries fewer facts than a
 * stamp can hold, the comparison accepts stamps of unequal detail.
 */
#include "core/catalogue/file_stamp.h"

#include <charconv>
#include <vector>

#include "core/fileio/file_replace_system.h"
#include "core/fileio/whole_file_reading.h"

namespace melovia::catalogue {

namespace fs = std::filesystem;

namespace {

FileStamp stampOf(const fileio::RegularFileFacts& facts) {
    FileStamp stamp(facts.size, facts.modified);
    stamp.changed = facts.changed;
    stamp.device = facts.device;
    stamp.inode = facts.inode;
    return stamp;
}

// An unknown fact counts as agreement, so a stamp parsed from "SIZE:MTIME" is judged by those two
// numbers only.
template <typename T> bool sameWhereBothKnow(const std::optional<T>& a, const std::optional<T>& b) {
    return !a || !b || *a == *b;
}

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" fails on the stop position, and a value too large for T fails on the error code.
template <typename T> bool parseNumber(std::string_view text, T& number, int base = 10) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    return !text.empty() && error == std::errc() && stop == end;
}

// Empty fields are kept: "5::7" gives three fields and an empty text gives one, so the caller's
// count check sees every colon.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto colon = text.find(':');
        fields.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(colon + 1);
    }
}

} // namespace

std::optional<FileStamp> readFileStamp(const fs::path& file) {
    const auto facts = fileio::fileReplaceSystem().regularFileFacts(file);
    if (!facts) {
        return std::nullopt;
    }
    return stampOf(*facts);
}

std::optional<FileStamp> readFileStampWithContent(const fs::path& file) {
    const auto whole = fileio::readWholeRegularFile(file, fileio::songFileSizeLimit);
    if (whole.failure) {
        return std::nullopt;
    }
    FileStamp stamp = stampOf(whole.facts);
    // The size is that of the bytes just hashed, so both describe the same content.
    stamp.size = whole.bytes.size();
    stamp.contentHash = contentHashOf(whole.bytes);
    return stamp;
}

std::uint64_t contentHashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

bool stampStillHolds(const FileStamp& expected, const FileStamp& now) {
    return expected.size == now.size && expected.modified == now.modified &&
           sameWhereBothKnow(expected.changed, now.changed) &&
           sameWhereBothKnow(expected.device, now.device) &&
           sameWhereBothKnow(expected.inode, now.inode) &&
           sameWhereBothKnow(expected.contentHash, now.contentHash);
}

std::string formatFileStamp(const FileStamp& stamp) {
    std::string text = std::to_string(stamp.size) + ':' + std::to_string(stamp.modified);
    // The two optional parts are written together or not at all, because the parser accepts two or
    // four fields, not three.
    if (stamp.changed && stamp.contentHash) {
        char hash[17] = {};
        // Sixteen hexadecimal digits hold any 64-bit value, so the conversion cannot run out of
        // room.
        const auto end = std::to_chars(hash, hash + 16, *stamp.contentHash, 16).ptr;
        text += ':' + std::to_string(*stamp.changed) + ':' + std::string(hash, end);
    }
    return text;
}

std::optional<FileStamp> parseFileStamp(std::string_view text) {
    const auto fields = fieldsOf(text);
    FileStamp stamp;
    // The count is tested first, which keeps fields[1] in range.
    if ((fields.size() != 2 && fields.size() != 4) || !parseNumber(fields[0], stamp.size) ||
        !parseNumber(fields[1], stamp.modified)) {
        return std::nullopt;
    }
    if (fields.size() == 4) {
        std::int64_t changed = 0;
        std::uint64_t hash = 0;
        // A bad third or fourth field rejects the whole text; falling back to size and time would
        // silently weaken the check the caller asked for.
        if (!parseNumber(fields[2], changed) || !parseNumber(fields[3], hash, 16)) {
            return std::nullopt;
        }
        stamp.changed = changed;
        stamp.contentHash = hash;
    }
    return stamp;
}

} // namespace melovia::catalogue
