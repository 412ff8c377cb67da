/*
 * Turns song records into the report table that the writers and the printout share. Column names
 * from a list are resolved against the catalogue's own column table, and the chosen columns then
 * decide both the headers and the order of cells in each row. Cell values pass through reportCell,
 * which maps the catalogue's value kinds to those of a report.
 */
#include "core/output/song_report.h"

#include <algorithm>

namespace melovia::output {

using catalogue::SongColumn;

const std::vector<SongColumn>& fixedPrintColumns() {
    static const std::vector<SongColumn> columns{SongColumn::Title, SongColumn::Key,
                                                 SongColumn::Author, SongColumn::Musik};
    return columns;
}

namespace {

// The four-iterator form of std::equal also compares lengths, so "Key" does not match "Keys". Only
// A to Z are folded, independent of the locale.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::optional<SongColumn> columnByFieldName(std::string_view name) {
    for (int index = 0; index < catalogue::songColumnCount; ++index) {
        const SongColumn column = catalogue::columnAt(index);
        if (sameIgnoringAsciiCase(catalogue::columnInfo(column).name, name)) {
            return column;
        }
    }
    return std::nullopt;
}

} // namespace

// Splits at commas without trimming, so "Title, Key" fails on " Key" and a trailing comma fails on
// the empty name behind it. A column named twice appears twice. `unknown` is left alone on
// success.
std::optional<std::vector<SongColumn>> parseColumnList(std::string_view list,
                                                       std::string& unknown) {
    std::vector<SongColumn> columns;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // The last name has no comma behind it, so it runs to the end of the list.
        const std::string_view name =
            list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        const auto column = columnByFieldName(name);
        if (!column) {
            unknown = std::string(name);
            return std::nullopt;
        }
        columns.push_back(*column);
        if (comma == std::string_view::npos) {
            return columns;
        }
        start = comma + 1;
    }
}

// Whole numbers become double, the one number kind of a report cell, which holds any 32-bit
// integer exactly. A value of none of the tested kinds gives an empty cell.
ReportCell reportCell(const catalogue::SongRecord& record, SongColumn column) {
    const catalogue::SongValue value = record.value(column);
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return static_cast<double>(*number);
    }
    return std::monostate{};
}

ReportTable buildSongReport(const std::vector<const catalogue::SongRecord*>& records,
                            const std::vector<ReportColumn>& columns) {
    ReportTable table;
    table.headers.reserve(columns.size());
    for (const auto& column : columns) {
        table.headers.push_back(column.caption);
    }
    table.rows.reserve(records.size());
    // The pointers must not be null. A row and its name are added together, so rowNames[i] belongs
    // to rows[i].
    for (const auto* record : records) {
        std::vector<ReportCell> cells;
        cells.reserve(columns.size());
        for (const auto& column : columns) {
            cells.push_back(reportCell(*record, column.column));
        }
        table.rows.push_back(std::move(cells));
        table.rowNames.emplace_back(record->text(catalogue::SongColumn::FileName));
    }
    return table;
}

} // namespace melovia::output
