/*
 * Gives field names and translated captions for grid columns, taken by index from the table in the
 * header, and checks that table at compile time. Field names pass through fieldName, so the
 * record's list and the grid's lookups spell them alike.
 */
#include "ui/grid/grid_columns.h"

#include <QCoreApplication>

namespace melovia::ui {

namespace {

// Must match the context in the table's QT_TRANSLATE_NOOP3 markers; with another one the lookup
// would miss the translations.
constexpr const char* captionContext = "melovia::ui::GridColumns";

// A cell must show a value of the kind the record stores in its column.
constexpr bool showsStoredKind(const GridColumnInfo& column) {
    // An integer has two valid displays, a number or a quality check; the other stored kinds have
    // one each.
    switch (catalogue::columnInfo(column.field).kind) {
    case catalogue::ColumnKind::Text:
        return column.kind == CellKind::Text;
    case catalogue::ColumnKind::Memo:
        return column.kind == CellKind::Memo;
    case catalogue::ColumnKind::Boolean:
        return column.kind == CellKind::CheckBox;
    case catalogue::ColumnKind::Integer:
        return column.kind == CellKind::Integer || column.kind == CellKind::QualityCheck;
    }
    return false;
}

static_assert([] {
    for (int i = 0; i < gridColumnCount; ++i) {
        const GridColumnInfo& column = gridColumns()[static_cast<std::size_t>(i)];
        // gridColumnOf returns the first match, so a field at both 3 and 9 gives 3 when i is 9,
        // and the build stops.
        if (!showsStoredKind(column) || gridColumnOf(column.field) != i) {
            return false; // a wrong kind, or a record column shown twice
        }
    }
    return true;
}());

QString fieldName(catalogue::SongColumn column) {
    const std::string_view name = catalogue::columnName(column);
    // A string_view need not end in a zero byte, so its length is passed too.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

const QStringList& songRecordFields() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const QStringList fields = [] {
        QStringList names;
        for (const catalogue::ColumnInfo& info : catalogue::songColumns) {
            names.append(fieldName(info.column));
        }
        return names;
    }();
    return fields;
}

QString gridColumnCaption(int column) {
    // at() throws for an index outside the table; a negative one becomes a huge size_t and throws
    // as well.
    const GridColumnInfo& info = gridColumns().at(static_cast<std::size_t>(column));
    const char* comment = *info.caption.comment != '\0' ? info.caption.comment : nullptr;
    return QCoreApplication::translate(captionContext, info.caption.source, comment);
}

QString gridColumnField(int column) {
    return fieldName(gridColumns().at(static_cast<std::size_t>(column)).field);
}

int gridColumnByField(const QString& field) {
    for (int i = 0; i < gridColumnCount; ++i) {
        if (field.compare(gridColumnField(i), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace melovia::ui
