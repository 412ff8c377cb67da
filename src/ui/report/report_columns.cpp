/*
 * Pairs record columns with the captions a report shows for them, one result per column in the
 * order given, repeats included.
 */
#include "ui/report/report_columns.h"

#include <QString>

#include "ui/grid/grid_columns.h"

namespace melovia::ui {

std::u16string reportColumnCaption(catalogue::SongColumn column) {
    const int gridColumn = gridColumnOf(column);
    // A negative index means the grid has no such column, so gridColumnCaption is not asked for
    // it.
    const QString caption = gridColumn < 0 ? QString::fromUtf8(catalogue::columnName(column))
                                           : gridColumnCaption(gridColumn);
    return caption.toStdU16String();
}

std::vector<output::ReportColumn> reportColumns(const std::vector<catalogue::SongColumn>& columns) {
    std::vector<output::ReportColumn> result;
    result.reserve(columns.size());
    for (catalogue::SongColumn column : columns) {
        result.push_back({column, reportColumnCaption(column)});
    }
    return result;
}

} // namespace melovia::ui
