#include "core/schedule/schedule_songs.h"

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/environment/path_rules.h"
#include "core/environment/text_helpers.h"
#include "core/schedule/schedule_items.h"

namespace melovia::schedule {

namespace {

using environment::PathStyle;

std::u16string_view lastComponent(std::u16string_view fileName, PathStyle style) {
    const auto last =
        style == PathStyle::Windows ? fileName.find_last_of(u"\\/:") : fileName.find_last_of(u'/');
    return last == std::u16string_view::npos ? fileName : fileName.substr(last + 1);
}

bool startsWithPath(std::u16string_view text, std::u16string_view prefix, PathStyle style) {
    return style == PathStyle::Windows ? environment::textStartsWith(prefix, text)
                                       : text.starts_with(prefix);
}

} // namespace

bool isSongEntry(std::u16string_view fileName, PathStyle style) {
    return catalogue::hasSongExtension(lastComponent(fileName, style));
}

std::vector<std::string> appendScheduleSongs(catalogue::SongCatalogue& data,
                                             const ScheduleItems& items,
                                             std::u16string_view songBaseFolder,
                                             std::u16string_view currentDir, PathStyle style) {
    data.setBaseFolderLength(static_cast<int>(songBaseFolder.size()));
    // A relative entry goes below the base folder also when the folder is given without a
    // final delimiter (appended as it stands it would name a sibling of the folder).
    const std::u16string base = environment::includeTrailingDelimiter(songBaseFolder, style);
    // A song lies below the base folder when its full name begins with the full base folder
    // and a delimiter; only then does cutting the base folder's length leave its folder.
    const std::u16string baseWithDelimiter = environment::includeTrailingDelimiter(
        environment::expandPath(base, currentDir, style), style);
    std::vector<std::string> unread;
    for (const ScheduleItem& item : items.items()) {
        if (!isSongEntry(item.fileName, style)) {
            continue;
        }
        const std::u16string absolute =
            environment::resolvePath(base, item.fileName, currentDir, style);
        try {
            catalogue::SongRecord record = data.readSongFile(absolute);
            if (!startsWithPath(absolute, baseWithDelimiter, style)) {
                record.setText(catalogue::SongColumn::Folder, u"");
            }
            data.schedule().append(std::move(record));
        } catch (const catalogue::SongFileError& error) {
            unread.emplace_back(error.what());
        }
    }
    return unread;
}

} // namespace melovia::schedule
