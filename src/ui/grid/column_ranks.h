#pragma once

#include "ui/grid/grid_columns.h"

#include <vector>

class QAbstractItemModel;
class QCollator;

namespace melovia::ui {

// The order of one column's raw values as one integer per source row: rows compare like
// their values (text locale-aware with case ignored, numbers by value, null first), and
// equal values get equal ranks. Sorting and grouping then compare integers only.
// The collator of the user's locale, letter case ignored. The "C" locale of a bare system
// compares code points, so there the common root order of the languages is used instead.
QCollator gridCollator();

std::vector<int> rankColumn(const QAbstractItemModel& model, int sourceColumn, CellKind kind);

} // namespace melovia::ui
