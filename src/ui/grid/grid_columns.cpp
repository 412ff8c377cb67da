#include "ui/grid/grid_columns.h"

#include <QCoreApplication>

#include <string_view>

namespace melovia::ui {

namespace {

// Width the grid gives a column that has none of its own.
constexpr int defaultWidth = 64;

constexpr const char* captionContext = "melovia::ui::GridColumns";

using K = CellKind;
using S = QualitySymbol;

// The captions are collected by lupdate from the QT_TRANSLATE_NOOP3 markers.
constexpr std::array<GridColumnInfo, gridColumnCount> columns{{
    {"Title", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title", ""), 205, K::Text, S::None,
     true},
    {"TitleLang2", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #1", ""), 141, K::Text,
     S::None, true},
    {"TitleLang3", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #2", ""), 141, K::Text,
     S::None, true},
    {"TitleLang4", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Title #3", ""), 141, K::Text,
     S::None, true},
    {"OTitle", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Original Title", ""), 200, K::Text,
     S::None, true},
    {"Key", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Key", ""), 61, K::Text, S::None, true},
    {"HasChords", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Chords", ""), 61, K::CheckBox,
     S::None, false},
    {"Author", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Text", "author of the words"), 208,
     K::Text, S::None, true},
    {"Musik", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Music", ""), 190, K::Text, S::None,
     true},
    {"Translation", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Translation", ""), 193, K::Text,
     S::None, true},
    {"Copyright", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Copyright", ""), 192, K::Text,
     S::None, true},
    {"NatCopyright", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Nat. Copyright", ""), 126,
     K::Text, S::None, true},
    {"Rights", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Rights", ""), 160, K::Text, S::None,
     true},
    {"SongBook", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Songbook", ""), 146, K::Text,
     S::None, true},
    {"CCLI", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "CCLI", ""), defaultWidth, K::Text,
     S::None, true},
    {"Bible", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Scripture", ""), 179, K::Text,
     S::None, true},
    {"QuickFind", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "QuickFind", ""), 83, K::Text,
     S::None, true},
    {"ChurchSongID", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Church Song Number", ""), 93,
     K::Text, S::None, true},
    {"Folder", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Folder", ""), 266, K::Text, S::None,
     false},
    {"FileName", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Filename", ""), 390, K::Text,
     S::None, true},
    {"Comment", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Comment", ""), 95, K::Memo, S::None,
     true},
    {"AddCopyrightInfo", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "AddCopyrightInfo", ""),
     defaultWidth, K::Memo, S::None, false},
    {"SongQAText",
     QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Text", "quality check of the text"), 47,
     K::QualityCheck, S::Text, true},
    {"SongQACopyright", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Copyright", ""), 47,
     K::QualityCheck, S::Copyright, true},
    {"SongQALayout", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Layout", ""), 47,
     K::QualityCheck, S::Layout, true},
    {"SongQASongID", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "ID", ""), 47, K::QualityCheck,
     S::SongId, true},
    {"SongQAPublisher", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Publisher", ""), 47,
     K::QualityCheck, S::Publisher, true},
    {"AblaufplanIndex", QT_TRANSLATE_NOOP3("melovia::ui::GridColumns", "Schedule Index", ""),
     defaultWidth, K::Integer, S::None, true},
}};

constexpr bool isGridColumn(int column, std::string_view field) {
    return field == columns[static_cast<std::size_t>(column)].field;
}
// The named positions must follow a reordering of the table above, or the build fails.
static_assert(isGridColumn(titleGridColumn, "Title"));
static_assert(isGridColumn(publisherGridColumn, "SongQAPublisher"));

} // namespace

const std::array<GridColumnInfo, gridColumnCount>& gridColumns() {
    return columns;
}

const QStringList& songRecordFields() {
    static const QStringList fields{"AbsoluteFileName",
                                    "Folder",
                                    "FileName",
                                    "Title",
                                    "OTitle",
                                    "Key",
                                    "Author",
                                    "Musik",
                                    "Translation",
                                    "Copyright",
                                    "NatCopyright",
                                    "Rights",
                                    "SongBook",
                                    "QuickFind",
                                    "CCLI",
                                    "Bible",
                                    "ChurchSongID",
                                    "HasChords",
                                    "LangCount",
                                    "Comment",
                                    "AddCopyrightInfo",
                                    "SongQAText",
                                    "SongQACopyright",
                                    "SongQALayout",
                                    "SongQASongID",
                                    "SongQAPublisher",
                                    "TitleLang2",
                                    "TitleLang3",
                                    "TitleLang4",
                                    "AblaufplanIndex"};
    return fields;
}

QString gridColumnCaption(int column) {
    const GridColumnInfo& info = columns.at(static_cast<std::size_t>(column));
    const char* comment = *info.caption.comment != '\0' ? info.caption.comment : nullptr;
    return QCoreApplication::translate(captionContext, info.caption.source, comment);
}

QString gridColumnField(int column) {
    return QString::fromLatin1(columns.at(static_cast<std::size_t>(column)).field);
}

int gridColumnByField(const QString& field) {
    for (int i = 0; i < gridColumnCount; ++i) {
        if (field.compare(QLatin1String(columns[static_cast<std::size_t>(i)].field),
                          Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace melovia::ui
