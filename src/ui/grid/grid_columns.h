#pragma once

#include <QString>
#include <QStringList>

#include <array>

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
    const char* field; // field of the song record, "Title"
    struct {
        const char* source;  // English caption
        const char* comment; // tells apart captions with equal English text
    } caption;
    int width;
    CellKind kind;
    QualitySymbol symbol;
    bool editable; // in edit mode
};

// The grid's columns in their designed order.
inline constexpr int gridColumnCount = 28;
const std::array<GridColumnInfo, gridColumnCount>& gridColumns();

// The thirty columns of a song record in table order, as the source model's header names them.
const QStringList& songRecordFields();

// Caption of a grid column in the active language.
QString gridColumnCaption(int column);
QString gridColumnField(int column);
int gridColumnByField(const QString& field); // case ignored; -1 when unknown

// Positions in gridColumns() that the grid treats apart (the initial sort, the column that is
// never shown); the table checks them against its field names when it is compiled.
inline constexpr int titleGridColumn = 0;
inline constexpr int publisherGridColumn = 26;

inline bool isTextKind(CellKind kind) {
    return kind == CellKind::Text || kind == CellKind::Memo;
}

} // namespace melovia::ui
