#pragma once

#include "ui/grid/grid_columns.h"

class QPainter;
class QRectF;

namespace melovia::ui {

// One glyph of a quality-check column, drawn as vector shapes into a square: the column's
// symbol, faded under a pale red cross for 0, with an amber tick for 1, with a green tick for 2.
void paintQualityCheckGlyph(QPainter& painter, const QRectF& square, QualitySymbol symbol,
                            int state);

} // namespace melovia::ui
