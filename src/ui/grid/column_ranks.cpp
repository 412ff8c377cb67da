/*
 * Turns one column of a model into an integer per source row, so that later sorting compares
 * integers instead of cell values. rankColumn chooses the path by cell kind. Text rows are sorted
 * through the collator and then numbered from 0 without gaps, while numeric cells serve as their
 * own ranks and need no sort. Ranks are therefore comparable only within one result.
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
        // An invalid value would convert to 0 and tie with a real 0; INT_MIN puts it below.
        ranks[static_cast<std::size_t>(row)] = value.isValid() ? value.toInt() : INT_MIN;
    }
    return ranks;
}

// Ranks of the rows by a three-way comparison of two rows; equal rows share a rank.
template <typename Compare> std::vector<int> ranksOf(std::vector<int> order, Compare compare) {
    // The sort isn't stable, which does no harm: tied rows get the same rank in whatever order
    // they land.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    std::vector<int> ranks(order.size());
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Texts "b", "A", "a" sort to rows 1, 2, 0 (or 2, 1, 0) and give ranks {1, 0, 0}.
        if (i > 0 && compare(order[i - 1], order[i]) != 0) {
            ++rank;
        }
        ranks[static_cast<std::size_t>(order[i])] = rank;
    }
    return ranks;
}

std::vector<int> rankTexts(const QAbstractItemModel& model, int sourceColumn) {
    const int rows = model.rowCount();
    const QCollator collator = gridCollator();
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
#ifdef Q_OS_WIN
    // Qt's Windows sort keys hold bytes the system never wrote (and none at all under Wine),
    // so rows are compared through the system's comparison there.
    QStringList texts;
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        texts << model.index(row, sourceColumn).data(Qt::EditRole).toString();
    }
    const auto compare = [&](int a, int b) { return collator.compare(texts[a], texts[b]); };
#else
    // Each text is collated once here, so the many comparisons of the sort only compare finished
    // keys.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        keys.push_back(
            collator.sortKey(model.index(row, sourceColumn).data(Qt::EditRole).toString()));
    }
    const auto compare = [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
    };
#endif
    return ranksOf(std::move(order), compare);
}

} // namespace

QCollator gridCollator() {
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::vector<int> rankColumn(const QAbstractItemModel& model, int sourceColumn, CellKind kind) {
    // Without a source column all rows tie at 0, so this column leaves their order undecided.
    if (sourceColumn < 0) {
        return std::vector<int>(static_cast<std::size_t>(model.rowCount()), 0);
    }
    return isTextKind(kind) ? rankTexts(model, sourceColumn) : rankNumbers(model, sourceColumn);
}

} // namespace melovia::ui
