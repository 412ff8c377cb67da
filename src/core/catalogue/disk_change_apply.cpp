#include "core/catalogue/disk_change_apply.h"

#include <algorithm>
#include <unordered_set>

#include "core/catalogue/file_stamp.h"

namespace melovia::catalogue {

namespace {

// Each folder with its final delimiter, so that "Advent" does not match "Adventslieder".
std::vector<std::u16string> withDelimiter(const std::vector<std::u16string>& folders,
                                          PathStyle style) {
    std::vector<std::u16string> prefixes;
    for (const std::u16string& folder : folders) {
        prefixes.push_back(folder + pathDelimiter(style));
    }
    return prefixes;
}

bool startsWithAny(std::u16string_view name, const std::vector<std::u16string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](const std::u16string& prefix) { return name.starts_with(prefix); });
}

std::u16string editedFile(const SongTable& table) {
    const int row = table.editingRow();
    return row < 0 ? std::u16string()
                   : std::u16string(table.row(row).text(SongColumn::AbsoluteFileName));
}

} // namespace

DiskChangeOutcome applyDiskChanges(SongCatalogue& catalogue, const DiskChangePlan& plan,
                                   const AlreadyCurrent& alreadyCurrent) {
    DiskChangeOutcome outcome;
    if (plan.reloadAll) {
        outcome.reloadNeeded = true;
        return outcome;
    }
    SongTable& table = catalogue.songs();
    const PathStyle style = catalogue.pathStyle();
    std::vector<std::u16string> reads;
    for (const std::u16string& file : plan.readFiles) {
        if (!alreadyCurrent || !alreadyCurrent(file)) {
            reads.push_back(file);
        }
    }
    std::unordered_set<std::u16string> goneFiles(plan.removeFiles.begin(), plan.removeFiles.end());
    goneFiles.insert(reads.begin(), reads.end());
    const std::vector<std::u16string> scanPrefixes = withDelimiter(plan.scanFolders, style);
    std::vector<std::u16string> prefixes = withDelimiter(plan.removeFolders, style);
    prefixes.insert(prefixes.end(), scanPrefixes.begin(), scanPrefixes.end());

    SongTableUpdate update(table);
    const int before = table.rowCount();
    // The row in editing stays as the user left it; the conflict shows when it is posted.
    const std::u16string edited = editedFile(table);
    outcome.rowsRemoved = table.removeIf([&](const SongRecord& record) {
        const std::u16string_view name = record.text(SongColumn::AbsoluteFileName);
        return goneFiles.contains(std::u16string(name)) || startsWithAny(name, prefixes);
    });
    for (const std::u16string& folder : plan.scanFolders) {
        ScanResult scanned = catalogue.appendSongsBelow(folder);
        for (SkippedSongFile& skipped : scanned.skipped) {
            outcome.skipped.push_back(std::move(skipped));
        }
    }
    std::vector<std::u16string> toRead;
    for (const std::u16string& file : reads) {
        if (file != edited && !startsWithAny(file, scanPrefixes)) {
            toRead.push_back(file);
        }
    }
    // A burst (a sync tool writing thousands of files) is read on the scan's threads.
    for (SkippedSongFile& skipped : catalogue.appendSongFiles(toRead).skipped) {
        // A file that is gone again by now was only passing through (a temporary file of a
        // sync tool): no message.
        if (readFileStamp(toNativePath(skipped.fileName))) {
            outcome.skipped.push_back(std::move(skipped));
        }
    }
    outcome.rowsAdded = table.rowCount() - (before - outcome.rowsRemoved);
    return outcome;
}

} // namespace melovia::catalogue
