#pragma once

#include <QString>

#include <string>
#include <vector>

#include "core/environment/path_style.h"

namespace melovia::catalogue {
class SongCatalogue;
}

namespace melovia::ui {

// Fills the catalogue's schedule table from a schedule file: the song entries (".sng" in
// any letter case) in schedule order, each resolved against the song base folder and read
// like a catalogue song, so that its "AblaufplanIndex" comes from the shared load counter.
//
// Throws on a schedule file that exists but cannot be opened (the table is then empty). A
// song file that cannot be read is left out and named in the answer, one message each; the
// others are read in order. A missing or unreadable-as-schedule file gives an empty table. A
// song outside the base folder gets an empty "Folder".
class ScheduleLoader {
public:
    explicit ScheduleLoader(catalogue::SongCatalogue& data,
                            environment::PathStyle style = nativeStyle());

    std::vector<std::string> load(const QString& scheduleFile, const QString& songBaseFolder);

    // Whether a schedule entry names a song file, by its extension.
    static bool isSongEntry(const QString& fileName, environment::PathStyle style);

private:
    static environment::PathStyle nativeStyle();

    catalogue::SongCatalogue& m_data;
    environment::PathStyle m_style;
};

} // namespace melovia::ui
