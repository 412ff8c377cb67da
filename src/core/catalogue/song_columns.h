#pragma once

// The thirty columns of a song record: the one place that names them. Models, the grid, the
// command-line tool and the outputs take the field names from here.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace melovia::catalogue {

// The columns in table order; the numeric value is the column's index (0-based).
enum class SongColumn : int {
    AbsoluteFileName,
    Folder,
    FileName,
    Title,
    OTitle,
    Key,
    Author,
    Musik,
    Translation,
    Copyright,
    NatCopyright,
    Rights,
    SongBook,
    QuickFind,
    CCLI,
    Bible,
    ChurchSongID,
    HasChords,
    LangCount,
    Comment,
    AddCopyrightInfo,
    SongQAText,
    SongQACopyright,
    SongQALayout,
    SongQASongID,
    SongQAPublisher,
    TitleLang2,
    TitleLang3,
    TitleLang4,
    AblaufplanIndex,
};

inline constexpr int songColumnCount = 30;

enum class ColumnKind {
    Text,    // bounded text, cut to the table's width when stored
    Memo,    // unbounded text ("Comment", "AddCopyrightInfo")
    Boolean, // "HasChords"
    Integer, // 32-bit signed; only "LangCount" can be null
};

// Which table a record is stored in; the schedule table has narrower text columns.
enum class SongTableKind { Catalogue, Schedule };

struct ColumnInfo {
    SongColumn column;
    std::string_view name; // the field name, e.g. "Musik"
    ColumnKind kind;
    int catalogueWidth; // in UTF-16 code units; 0 for columns that are not bounded text
    int scheduleWidth;
    bool readOnly; // not editable by the user ("Folder", "HasChords")
};

inline constexpr std::array<ColumnInfo, songColumnCount> songColumns{{
    // Paths are never cut: a cut name would name no file.
    {SongColumn::AbsoluteFileName, "AbsoluteFileName", ColumnKind::Text, 0, 0, false},
    {SongColumn::Folder, "Folder", ColumnKind::Text, 0, 0, true},
    {SongColumn::FileName, "FileName", ColumnKind::Text, 0, 0, false},
    {SongColumn::Title, "Title", ColumnKind::Text, 255, 100, false},
    {SongColumn::OTitle, "OTitle", ColumnKind::Text, 255, 100, false},
    {SongColumn::Key, "Key", ColumnKind::Text, 20, 20, false},
    {SongColumn::Author, "Author", ColumnKind::Text, 255, 100, false},
    {SongColumn::Musik, "Musik", ColumnKind::Text, 255, 100, false},
    {SongColumn::Translation, "Translation", ColumnKind::Text, 255, 100, false},
    {SongColumn::Copyright, "Copyright", ColumnKind::Text, 255, 100, false},
    {SongColumn::NatCopyright, "NatCopyright", ColumnKind::Text, 255, 100, false},
    {SongColumn::Rights, "Rights", ColumnKind::Text, 255, 100, false},
    {SongColumn::SongBook, "SongBook", ColumnKind::Text, 255, 100, false},
    {SongColumn::QuickFind, "QuickFind", ColumnKind::Text, 30, 30, false},
    {SongColumn::CCLI, "CCLI", ColumnKind::Text, 15, 15, false},
    {SongColumn::Bible, "Bible", ColumnKind::Text, 255, 100, false},
    {SongColumn::ChurchSongID, "ChurchSongID", ColumnKind::Text, 255, 40, false},
    {SongColumn::HasChords, "HasChords", ColumnKind::Boolean, 0, 0, true},
    {SongColumn::LangCount, "LangCount", ColumnKind::Integer, 0, 0, false},
    {SongColumn::Comment, "Comment", ColumnKind::Memo, 0, 0, false},
    {SongColumn::AddCopyrightInfo, "AddCopyrightInfo", ColumnKind::Memo, 0, 0, false},
    {SongColumn::SongQAText, "SongQAText", ColumnKind::Integer, 0, 0, false},
    {SongColumn::SongQACopyright, "SongQACopyright", ColumnKind::Integer, 0, 0, false},
    {SongColumn::SongQALayout, "SongQALayout", ColumnKind::Integer, 0, 0, false},
    {SongColumn::SongQASongID, "SongQASongID", ColumnKind::Integer, 0, 0, false},
    {SongColumn::SongQAPublisher, "SongQAPublisher", ColumnKind::Integer, 0, 0, false},
    {SongColumn::TitleLang2, "TitleLang2", ColumnKind::Text, 255, 100, false},
    {SongColumn::TitleLang3, "TitleLang3", ColumnKind::Text, 255, 100, false},
    {SongColumn::TitleLang4, "TitleLang4", ColumnKind::Text, 255, 100, false},
    {SongColumn::AblaufplanIndex, "AblaufplanIndex", ColumnKind::Integer, 0, 0, false},
}};

constexpr int columnIndex(SongColumn column) {
    return static_cast<int>(column);
}
constexpr SongColumn columnAt(int index) {
    return static_cast<SongColumn>(index);
}

constexpr const ColumnInfo& columnInfo(SongColumn column) {
    return songColumns.at(static_cast<std::size_t>(column));
}
constexpr std::string_view columnName(SongColumn column) {
    return columnInfo(column).name;
}
// 0 when the column is not bounded text.
constexpr int columnWidth(SongColumn column, SongTableKind table) {
    const ColumnInfo& info = columnInfo(column);
    return table == SongTableKind::Catalogue ? info.catalogueWidth : info.scheduleWidth;
}
// The exact field name; letter case counts.
constexpr std::optional<SongColumn> columnByName(std::string_view name) {
    for (const ColumnInfo& info : songColumns) {
        if (info.name == name) {
            return info.column;
        }
    }
    return std::nullopt;
}

constexpr bool isTextColumn(SongColumn column) {
    const ColumnKind kind = columnInfo(column).kind;
    return kind == ColumnKind::Text || kind == ColumnKind::Memo;
}

// Each row of the table must stand at its column's index, or every lookup is off.
static_assert([] {
    for (int i = 0; i < songColumnCount; ++i) {
        if (columnIndex(songColumns[static_cast<std::size_t>(i)].column) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace melovia::catalogue
