/*
 * Sorts the selected rows of a bulk edit into writes, unchanged rows and refusals, without
 * touching a file. The column and value are judged once, since that verdict is the same for every
 * song, and then each distinct row is looked at by itself. Rows to be written carry a full copy of
 * the record with the stored changes applied, so the table itself stays as it was.
 */
#include "core/edit/bulk_edit_plan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/catalogue/user_edit.h"

namespace melovia::edit {

using catalogue::SongColumn;
using catalogue::SongValue;

namespace {

// Treats the quality checks as one unbroken run of column indexes from SongQAText to
// SongQAPublisher. A column placed between these two would get the 0 to 2 range check as well.
bool isQualityCheck(SongColumn column) {
    const int index = catalogue::columnIndex(column);
    return index >= catalogue::columnIndex(SongColumn::SongQAText) &&
           index <= catalogue::columnIndex(SongColumn::SongQAPublisher);
}

// What is wrong with the value for every song alike; nothing when it fits.
std::optional<BulkRefusal> valueProblem(SongColumn column, const SongValue& value) {
    if (!isBulkSettable(column)) {
        return column == SongColumn::FileName ? BulkRefusal::SameFileName
                                              : BulkRefusal::ColumnNotSettable;
    }
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        // Line breaks are refused for Text columns; a Memo column lets them through to the width
        // check.
        if (text->find_first_of(u"\r\n") != std::u16string::npos &&
            catalogue::columnInfo(column).kind == catalogue::ColumnKind::Text) {
            return BulkRefusal::LineBreak;
        }
        const int width = catalogue::columnWidth(column, catalogue::SongTableKind::Catalogue);
        // The length is counted in UTF-16 units, so a character outside the basic plane counts as
        // two. A width of 0 or less sets no limit, and a text exactly as long as the width still
        // fits.
        if (width > 0 && text->size() > static_cast<std::size_t>(width)) {
            return BulkRefusal::TooLong;
        }
    }
    if (const auto* number = std::get_if<std::int32_t>(&value);
        number != nullptr && isQualityCheck(column) &&
        (*number < catalogue::qaNotChecked || *number > catalogue::qaCheckedHigher)) {
        return BulkRefusal::OutOfRange;
    }
    return std::nullopt;
}

// Linear in the selection: Ctrl+A on a whole catalogue hands over every row.
std::vector<int> distinctRows(const catalogue::SongTable& table, std::span<const int> rows) {
    std::vector<int> result;
    // One flag per table row replaces a search through the result. In a table of five rows, the
    // selection 3, 1, 3, 7 gives 3, 1: the first mention fixes the order, the repeat and the row
    // outside are dropped.
    std::vector<bool> seen(static_cast<std::size_t>(std::max(table.rowCount(), 0)), false);
    for (const int row : rows) {
        if (row >= 0 && row < table.rowCount() && !seen[static_cast<std::size_t>(row)]) {
            seen[static_cast<std::size_t>(row)] = true;
            result.push_back(row);
        }
    }
    return result;
}

} // namespace

bool isBulkSettable(SongColumn column) {
    return catalogue::isUserSettable(column) && column != SongColumn::FileName;
}

BulkEditPlan planBulkEdit(const catalogue::SongTable& table, std::span<const int> rows,
                          SongColumn column, const SongValue& value) {
    BulkEditPlan plan;
    const auto problem = valueProblem(column, value);
    for (const int row : distinctRows(table, rows)) {
        const catalogue::SongRecord& song = table.row(row);
        // The order of these tests decides what is reported: a bad value refuses every row, and a
        // row without a file is refused even if it already holds the value.
        if (problem) {
            plan.refused.push_back({row, *problem});
        } else if (song.text(SongColumn::AbsoluteFileName).empty()) {
            plan.refused.push_back({row, BulkRefusal::NoFile});
        } else if (song.value(column) == value) {
            plan.unchanged.push_back(row);
        } else {
            catalogue::SongRecord changed = song;
            for (const catalogue::FieldEdit& stored :
                 catalogue::storedChanges(song, {{column, value}})) {
                changed.setValue(stored.column, stored.value);
            }
            plan.writes.push_back({row, std::move(changed)});
        }
    }
    return plan;
}

} // namespace melovia::edit
