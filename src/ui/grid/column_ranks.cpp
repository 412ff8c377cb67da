/*
 * Turns one model column into integers that order like its values, so later comparisons touch no
 * text. rankColumn picks the way by cell kind: numbers serve as their own rank, while texts are
 * sorted once by collation key and then numbered without gaps. Both results are indexed by source
 * row.
 */
#include "ui/grid/column_ranks.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <climits>
#include <numeric>

namespace melovia::ui {

namespace {

std::vector<int> rankNumbers(const QAbstractItemModel& model, int sourceColumn) {
    const int rows = model.rowCount();
    std::vector<int> ranks(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QVariant value = model.index(row, sourceColumn).data(Qt::EditRole);
        // A null becomes the smallest int and so sorts ahead of any larger number.
        ranks[static_cast<std::size_t>(row)] = value.isValid() ? value.toInt() : INT_MIN;
    }
    return ranks;
}

std::vector<int> rankTexts(const QAbstractItemModel& model, int sourceColumn) {
    const int rows = model.rowCount();
    const QCollator collator = gridCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        keys.push_back(
            collator.sortKey(model.index(row, sourceColumn).data(Qt::EditRole).toString()));
    }
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers, not keys, so each rank can be written back to its row. The sort is not
    // stable, which does no harm because equal keys share a rank.
    std::sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<int> ranks(static_cast<std::size_t>(rows));
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The rank grows only where the key changes: rows "b", "a", "B" get ranks 1, 0, 1.
        if (i > 0 && keys[static_cast<std::size_t>(order[i - 1])].compare(
                         keys[static_cast<std::size_t>(order[i])]) != 0) {
            ++rank;
        }
        ranks[static_cast<std::size_t>(order[i])] = rank;
    }
    return ranks;
}

} // namespace

QCollator gridCollator() {
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::vector<int> rankColumn(const QAbstractItemModel& model, int sourceColumn, CellKind kind) {
    // With no column, all rows tie at rank 0.
    if (sourceColumn < 0) {
        return std::vector<int>(static_cast<std::size_t>(model.rowCount()), 0);
    }
    return isTextKind(kind) ? rankTexts(model, sourceColumn) : rankNumbers(model, sourceColumn);
}

} // namespace melovia::ui
