/*
 * Refills the schedule table from a schedule file: old rows go first, then the file is parsed and
 * its items are handed to appendScheduleSongs with the folders and path style to resolve them by.
 * The messages it returns go to the caller unchanged. Both table changes run between beginUpdate
 * and endUpdate.
 */
#include "ui/schedule/schedule_loader.h"

#include "core/environment/path_style.h"

#include <QDir>

#include "core/catalogue/song_catalogue.h"
#include "core/schedule/schedule_file.h"
#include "core/schedule/schedule_songs.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

// Holds the table's notifications back while it is filled, also when a read fails.
class UpdateBracket {
public:
    explicit UpdateBracket(catalogue::SongTable& table) : m_table(table) { m_table.beginUpdate(); }
    ~UpdateBracket() { m_table.endUpdate(); }
    // A copy would call endUpdate a second time for one beginUpdate.
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    catalogue::SongTable& m_table;
};

} // namespace

ScheduleLoader::ScheduleLoader(catalogue::SongCatalogue& data, environment::PathStyle style)
    : m_data(data), m_style(style) {}

environment::PathStyle ScheduleLoader::nativeStyle() {
    return environment::nativePathStyle();
}

bool ScheduleLoader::isSongEntry(const QString& fileName, environment::PathStyle style) {
    return schedule::isSongEntry(toU16(fileName), style);
}

std::vector<std::string> ScheduleLoader::load(const QString& scheduleFile,
                                              const QString& songBaseFolder) {
    catalogue::SongTable& table = m_data.schedule();
    if (table.rowCount() > 0) {
        // This bracket closes before the filling one opens, so the emptying is complete even if
        // reading the file throws.
        UpdateBracket emptying(table);
        table.clear();
    }
    UpdateBracket filling(table);

    schedule::ScheduleFile plan;
    plan.loadFromFile(catalogue::toNativePath(toU16(scheduleFile)));

    return schedule::appendScheduleSongs(m_data, plan.items(), toU16(songBaseFolder),
                                         toU16(QDir::currentPath()), m_style);
}

} // namespace melovia::ui
