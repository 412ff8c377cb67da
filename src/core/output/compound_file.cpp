/*
 * Lays out a compound file with one stream and writes it from front to back. planSectors() fixes
 * the place of every part first, because the header and the tables store sector numbers of parts
 * that come later. buildCompoundFile() then appends header, padded stream, directory, FAT and
 * DIFAT; this order must match SectorPlan, since nothing is patched afterwards. Sector numbers
 * leave out the header, so sector n begins at byte (n + 1) * 512.
 */
#include "core/output/compound_file.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/output/little_endian_bytes.h"

namespace melovia::output {

namespace {

constexpr std::uint32_t sectorSize = 512;
// A FAT entry takes 4 bytes, so one FAT sector describes 128 sectors, or 64 KiB of the file.
constexpr std::uint32_t entriesPerSector = sectorSize / 4;
constexpr std::uint32_t headerFatSlots = 109;
constexpr std::uint32_t miniStreamCutoff = 4096;

constexpr std::uint32_t freeSector = 0xFFFFFFFF;
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t fatSectorMark = 0xFFFFFFFD;
constexpr std::uint32_t difatSectorMark = 0xFFFFFFFC;
constexpr std::uint32_t noStream = 0xFFFFFFFF;

std::uint32_t sectorsFor(std::uint64_t bytes, std::uint32_t unit) {
    // Rounds up: 4097 bytes in units of 512 give 9. The sum is made in 64 bits, so sizes close to
    // the 32-bit limit do not wrap.
    return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
}

// Where everything goes: the stream's sectors, one directory sector, the FAT, then the
// extra FAT index (DIFAT) sectors when the header's 109 slots do not suffice.
struct SectorPlan {
    std::uint32_t streamSectors = 0;
    std::uint32_t directorySector = 0;
    std::uint32_t fatSectors = 0;
    std::uint32_t difatSectors = 0;

    std::uint32_t firstFatSector() const { return directorySector + 1; }
    std::uint32_t firstDifatSector() const { return firstFatSector() + fatSectors; }
    std::uint32_t total() const { return firstDifatSector() + difatSectors; }
};

SectorPlan planSectors(std::uint64_t streamBytes) {
    SectorPlan plan;
    plan.streamSectors = sectorsFor(streamBytes, sectorSize);
    plan.directorySector = plan.streamSectors;
    // The FAT must also describe its own sectors and the DIFAT's: grow until it fits.
    for (;;) {
        // For a 4096-byte stream the total starts at 9 (8 stream sectors and the directory), which
        // asks for 1 FAT sector; with it the total is 10, still 1 FAT sector, and the plan stands.
        // The counts never shrink from round to round, so the loop settles.
        const std::uint32_t fat = sectorsFor(plan.total(), entriesPerSector);
        // The last of the 128 slots in a DIFAT sector links to the next one, which leaves 127 for
        // FAT sectors.
        const std::uint32_t difat =
            fat > headerFatSlots ? sectorsFor(fat - headerFatSlots, entriesPerSector - 1) : 0;
        if (fat == plan.fatSectors && difat == plan.difatSectors) {
            return plan;
        }
        plan.fatSectors = fat;
        plan.difatSectors = difat;
    }
}

// Appends exactly 128 bytes, so four entries fill the directory sector. The name must have at most
// 31 units: the resize to 64 bytes would cut off a longer one.
void appendDirectoryEntry(std::string& bytes, std::u16string_view name, std::uint8_t type,
                          std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    const std::size_t begin = bytes.size();
    for (char16_t unit : name) {
        appendUint16(bytes, unit);
    }
    bytes.resize(begin + 64, '\0');
    // The length is in bytes and includes the closing U+0000: "Root Entry" gives 22. An unused
    // entry has length 0.
    appendUint16(bytes, name.empty() ? 0 : static_cast<std::uint16_t>((name.size() + 1) * 2));
    appendUint8(bytes, type);
    appendUint8(bytes, 1); // black: a tree of one node per level needs no balancing
    // These two are the left and right siblings; neither the root nor the single stream has one.
    appendUint32(bytes, noStream);
    appendUint32(bytes, noStream);
    appendUint32(bytes, child);
    bytes.resize(bytes.size() + 16 + 4 + 8 + 8, '\0'); // class id, state, times
    appendUint32(bytes, start);
    appendUint32(bytes, size);
    // The upper half of the 64-bit size, always 0 because the stream is limited to 32 bits.
    appendUint32(bytes, 0);
}

std::string header(const SectorPlan& plan) {
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.resize(24, '\0');      // class id
    appendUint16(bytes, 0x003E); // minor version
    appendUint16(bytes, 0x0003); // major version 3
    appendUint16(bytes, 0xFFFE); // little-endian
    appendUint16(bytes, 9);      // 2^9 byte sectors
    appendUint16(bytes, 6);      // 2^6 byte mini sectors
    bytes.resize(bytes.size() + 6, '\0');
    appendUint32(bytes, 0); // directory sectors: always 0 in version 3
    appendUint32(bytes, plan.fatSectors);
    appendUint32(bytes, plan.directorySector);
    appendUint32(bytes, 0); // transactions unused
    appendUint32(bytes, miniStreamCutoff);
    appendUint32(bytes, endOfChain); // no mini FAT
    appendUint32(bytes, 0);
    appendUint32(bytes, plan.difatSectors == 0 ? endOfChain : plan.firstDifatSector());
    appendUint32(bytes, plan.difatSectors);
    // The fields above take 76 bytes and the 109 slots 436, which makes exactly one 512-byte
    // header. All slots are written, with the unused ones marked free.
    for (std::uint32_t slot = 0; slot < headerFatSlots; ++slot) {
        appendUint32(bytes, slot < plan.fatSectors ? plan.firstFatSector() + slot : freeSector);
    }
    return bytes;
}

std::vector<std::uint32_t> fatEntries(const SectorPlan& plan) {
    // Everything starts as free, so entries beyond the last sector of the file need no further
    // step.
    std::vector<std::uint32_t> fat(std::size_t{plan.fatSectors} * entriesPerSector, freeSector);
    for (std::uint32_t sector = 0; sector < plan.streamSectors; ++sector) {
        // The stream lies in consecutive sectors, so each entry names the next: with 8 sectors,
        // entries 0 to 6 hold 1 to 7 and entry 7 ends the chain.
        fat[sector] = sector + 1 == plan.streamSectors ? endOfChain : sector + 1;
    }
    fat[plan.directorySector] = endOfChain;
    for (std::uint32_t i = 0; i < plan.fatSectors; ++i) {
        // FAT and DIFAT sectors belong to no chain; the marks keep them from looking free.
        fat[plan.firstFatSector() + i] = fatSectorMark;
    }
    for (std::uint32_t i = 0; i < plan.difatSectors; ++i) {
        fat[plan.firstDifatSector() + i] = difatSectorMark;
    }
    return fat;
}

void appendDifatSectors(std::string& bytes, const SectorPlan& plan) {
    // The header already lists the first 109 FAT sectors. The count runs on across all DIFAT
    // sectors, and slots past the last FAT sector are marked free.
    std::uint32_t nextFat = headerFatSlots;
    for (std::uint32_t i = 0; i < plan.difatSectors; ++i) {
        for (std::uint32_t slot = 0; slot + 1 < entriesPerSector; ++slot, ++nextFat) {
            appendUint32(bytes,
                         nextFat < plan.fatSectors ? plan.firstFatSector() + nextFat : freeSector);
        }
        appendUint32(bytes,
                     i + 1 == plan.difatSectors ? endOfChain : plan.firstDifatSector() + i + 1);
    }
}

} // namespace

std::string buildCompoundFile(std::u16string_view streamName, std::string_view stream) {
    // 31 units and the closing U+0000 fill the 64-byte name field exactly.
    if (streamName.empty() || streamName.size() > 31) {
        throw std::invalid_argument("compound file stream name must have 1 to 31 characters");
    }
    // The directory entry stores the size in 32 bits, so a larger stream is refused before
    // anything is copied.
    if (stream.size() > 0xFFFFFFFFu - sectorSize) {
        throw std::length_error("stream too large for a version 3 compound file");
    }
    std::string padded(stream);
    if (padded.size() < miniStreamCutoff) {
        padded.resize(miniStreamCutoff, '\0');
    }
    const SectorPlan plan = planSectors(padded.size());

    std::string bytes = header(plan);
    bytes.reserve(sectorSize * (std::size_t{plan.total()} + 1));
    bytes += padded;
    // Fills up the last stream sector so that the directory starts where the plan says. A
    // 5000-byte stream takes 10 sectors, so the file grows to 5632 bytes with the header, while
    // its entry still says 5000.
    bytes.resize(sectorSize * (std::size_t{plan.streamSectors} + 1), '\0');

    // Type 5 is the root; its child 1 is the index of the stream entry that follows. The root's
    // start is the end of a chain because there is no mini stream.
    appendDirectoryEntry(bytes, u"Root Entry", 5, 1, endOfChain, 0);
    appendDirectoryEntry(bytes, streamName, 2, noStream, 0,
                         static_cast<std::uint32_t>(padded.size()));
    // Two unused entries complete the sector; without them the FAT would begin too early and every
    // later sector number would be off.
    for (int unused = 0; unused < 2; ++unused) {
        appendDirectoryEntry(bytes, u"", 0, noStream, 0, 0);
    }
    for (std::uint32_t entry : fatEntries(plan)) {
        appendUint32(bytes, entry);
    }
    appendDifatSectors(bytes, plan);
    return bytes;
}

} // namespace melovia::output
