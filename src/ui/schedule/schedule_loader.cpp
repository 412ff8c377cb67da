#include "ui/schedule/schedule_loader.h"

#include "core/environment/path_style.h"

#include <QDir>

#include <algorithm>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/environment/path_rules.h"
#include "core/schedule/schedule_file.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

// Holds the table's notifications back while it is filled, also when a read fails.
class UpdateBracket {
public:
    explicit UpdateBracket(catalogue::SongTable& table) : m_table(table) { m_table.beginUpdate(); }
    ~UpdateBracket() { m_table.endUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    catalogue::SongTable& m_table;
};

QString lastComponent(const QString& fileName, environment::PathStyle style) {
    qsizetype start = fileName.lastIndexOf(environment::pathDelimiter(style)) + 1;
    if (style == environment::PathStyle::Windows)
        start = std::max({start, fileName.lastIndexOf(u'/') + 1, fileName.lastIndexOf(u':') + 1});
    return fileName.mid(start);
}

bool startsWithPath(const QString& text, const QString& prefix, environment::PathStyle style) {
    return text.startsWith(prefix, style == environment::PathStyle::Windows ? Qt::CaseInsensitive
                                                                            : Qt::CaseSensitive);
}

} // namespace

ScheduleLoader::ScheduleLoader(catalogue::SongCatalogue& data, environment::PathStyle style)
    : m_data(data), m_style(style) {}

environment::PathStyle ScheduleLoader::nativeStyle() {
    return environment::nativePathStyle();
}

bool ScheduleLoader::isSongEntry(const QString& fileName, environment::PathStyle style) {
    const QString name = lastComponent(fileName, style);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    return QStringView(name).mid(dot).compare(QLatin1String(".sng"), Qt::CaseInsensitive) == 0;
}

std::vector<std::string> ScheduleLoader::load(const QString& scheduleFile,
                                              const QString& songBaseFolder) {
    catalogue::SongTable& table = m_data.schedule();
    if (table.rowCount() > 0) {
        UpdateBracket emptying(table);
        table.clear();
    }
    m_data.setBaseFolderLength(static_cast<int>(songBaseFolder.size()));
    UpdateBracket filling(table);

    schedule::ScheduleFile plan;
    plan.loadFromFile(catalogue::toNativePath(toU16(scheduleFile)));

    // A relative entry goes below the base folder also when the folder is given without a
    // final delimiter (appended as it stands it would name a sibling of the folder).
    const std::u16string base =
        environment::includeTrailingDelimiter(toU16(songBaseFolder), m_style);
    const std::u16string currentDir = toU16(QDir::currentPath());
    // A song lies below the base folder when its full name begins with the full base folder
    // and a delimiter; only then does cutting the base folder's length leave its folder.
    const QString baseWithDelimiter = fromU16(environment::includeTrailingDelimiter(
        environment::expandPath(base, currentDir, m_style), m_style));

    std::vector<std::string> unread;
    for (const schedule::ScheduleItem& item : plan.items().items()) {
        const QString entry = fromU16(item.fileName);
        if (!isSongEntry(entry, m_style))
            continue;
        const std::u16string absolute =
            environment::resolvePath(base, item.fileName, currentDir, m_style);
        try {
            catalogue::SongRecord record = m_data.readSongFile(absolute);
            if (!startsWithPath(fromU16(absolute), baseWithDelimiter, m_style))
                record.setText(catalogue::SongColumn::Folder, u"");
            table.append(std::move(record));
        } catch (const catalogue::SongFileError& error) {
            unread.emplace_back(error.what());
        }
    }
    return unread;
}

} // namespace melovia::ui
