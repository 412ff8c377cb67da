#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "core/catalogue/song_columns.h"
#include "core/settings/shown_columns.h"

namespace melovia::ui {

// How the grid shows and edits a cell. The record's own column kind says how a value is
// stored; a quality check, for one, is stored as an integer but shown as a three-state box.
enum class CellKind {
    Text,
    Memo,         // multi-line text shown on one line
    CheckBox,     // Boolean
    QualityCheck, // 0 unchecked, 1 checked, 2 checked at the higher level
    Integer,
};

enum class QualitySymbol { None, Text, Copyright, Layout, SongId, Publisher };

struct GridColumnInfo {
    catalogue::SongColumn field; // the record column shown; its name is the column's field name
    struct {
        const char* source;  // English caption
        const char* comment; // tells apart captions with equal English text
    } caption;
    int width;
    CellKind kind;
    QualitySymbol symbol;
    bool editable; // in edit mode
};

inline constexpr int gridColumnCount = static_cast<int>(settings::designedColumnOrder.size());

namespace columnTable {

// Width the grid gives a column that has none of its own.
inline constexpr int platformDefaultWidth = 64;

using F = catalogue::SongColumn;
using K = CellKind;
using S = QualitySymbol;

// The grid's columns in their designed order. The captions are collected by lupdate from the
// QT_TRANSLATE_NOOP3 markers.
inline constexpr std::array<GridColumnInfo, gridColumnCount> designedGridColumns{{
    {F::Title, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title", ""), 205, K::Text, S::None,
     true},
    {F::TitleLang2, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #1", ""), 141, K::Text,
     S::None, true},
    {F::TitleLang3, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #2", ""), 141, K::Text,
     S::None, true},
    {F::TitleLang4, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #3", ""), 141, K::Text,
     S::None, true},
    {F::OTitle, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Original Title", ""), 200, K::Text,
     S::None, true},
    {F::Key, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Key", ""), 61, K::Text, S::None, true},
    {F::HasChords, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Chords", ""), 61, K::CheckBox,
     S::None, false},
    {F::Author, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Text", "author of the words"), 208,
     K::Text, S::None, true},
    {F::Musik, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Music", ""), 190, K::Text, S::None,
     true},
    {F::Translation, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Translation", ""), 193,
     K::Text, S::None, true},
    {F::Copyright, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Copyright", ""), 192, K::Text,
     S::None, true},
    {F::NatCopyright, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Nat. Copyright", ""), 126,
     K::Text, S::None, true},
    {F::Rights, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Rights", ""), 160, K::Text, S::None,
     true},
    {F::SongBook, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Songbook", ""), 146, K::Text,
     S::None, true},
    {F::CCLI, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "CCLI", ""), platformDefaultWidth,
     K::Text, S::None, true},
    {F::Bible, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Scripture", ""), 179, K::Text,
     S::None, true},
    {F::QuickFind, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "QuickFind", ""), 83, K::Text,
     S::None, true},
    {F::ChurchSongID, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Church Song Number", ""), 93,
     K::Text, S::None, true},
    {F::Folder, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Folder", ""), 266, K::Text, S::None,
     false},
    {F::FileName, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Filename", ""), 390, K::Text,
     S::None, true},
    {F::Comment, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Comment", ""), 95, K::Memo,
     S::None, true},
    {F::AddCopyrightInfo, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "AddCopyrightInfo", ""),
     platformDefaultWidth, K::Memo, S::None, false},
    {F::SongQAText,
     QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Text", "quality check of the text"), 47,
     K::QualityCheck, S::Text, true},
    {F::SongQACopyright, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Copyright", ""), 47,
     K::QualityCheck, S::Copyright, true},
    {F::SongQALayout, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Layout", ""), 47,
     K::QualityCheck, S::Layout, true},
    {F::SongQASongID, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "ID", ""), 47, K::QualityCheck,
     S::SongId, true},
    {F::SongQAPublisher, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Publisher", ""), 47,
     K::QualityCheck, S::Publisher, true},
    {F::AblaufplanIndex, QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Schedule Index", ""),
     platformDefaultWidth, K::Integer, S::None, true},
}};

} // namespace columnTable

constexpr const std::array<GridColumnInfo, gridColumnCount>& gridColumns() {
    return columnTable::designedGridColumns;
}

// The grid column that shows a record column; -1 for the two the grid never shows
// ("AbsoluteFileName", "LangCount").
constexpr int gridColumnOf(catalogue::SongColumn field) {
    for (int i = 0; i < gridColumnCount; ++i) {
        if (gridColumns()[static_cast<std::size_t>(i)].field == field) {
            return i;
        }
    }
    return -1;
}

// The core keeps the designed order for everyone who needs the grid's columns without the grid.
static_assert([] {
    for (int i = 0; i < gridColumnCount; ++i) {
        if (gridColumns()[static_cast<std::size_t>(i)].field !=
            settings::designedColumnOrder[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    return true;
}());

// The publisher's quality check: hidden from the start and never offered in the column chooser.
inline constexpr int alwaysHiddenGridColumn = gridColumnOf(settings::alwaysHiddenColumn);

// The thirty columns of a song record in table order, as the source model's header names them.
const QStringList& songRecordFields();

// Caption of a grid column in the active language.
QString gridColumnCaption(int column);
// Field name of the record column a grid column shows ("Title").
QString gridColumnField(int column);
int gridColumnByField(const QString& field); // case ignored; -1 when unknown

inline bool isTextKind(CellKind kind) {
    return kind == CellKind::Text || kind == CellKind::Memo;
}

} // namespace melovia::ui
