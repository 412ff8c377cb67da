/*
 * Draws a quality symbol with a cross or a tick over it, using vector shapes that scale to the
 * size of the cell. paintQualityCheckGlyph maps the 14-unit design grid onto the target square, so
 * the helpers work in fixed grid coordinates and set their own pens and brushes. The symbol goes
 * first and the state mark last, so the mark stays on top.
 */
#include "ui/grid/quality_check_glyph.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "ui/font_family.h"

namespace melovia::ui {

namespace {

const QColor symbolColour(45, 72, 110);
const QColor crossColour(232, 110, 110, 200);
const QColor amberTick(232, 150, 0);
const QColor greenTick(40, 150, 60);
const QColor sealColour(196, 54, 54);

// Shapes are drawn on a 14 x 14 design grid; the painter is scaled to the square.

void drawLetters(QPainter& painter, const QString& letters, qreal pixelSize) {
    QFont font(fontFamily("DejaVu Sans"));
    font.setPixelSize(1);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, letters);
    // The outline itself is measured, so pixelSize is the height of the drawn letters and not a
    // font size.
    const QRectF bounds = path.boundingRect();
    const qreal scale = pixelSize / bounds.height();
    const qreal width = bounds.width() * scale;
    // Letters wider than 13 units shrink in both directions: a width of 26 gives a fit of 0.5 and
    // halves the height as well.
    const qreal fit = width > 13.0 ? 13.0 / width : 1.0;
    QTransform transform;
    // Centres the letters across the grid but 1.5 units above its middle, which leaves more room
    // for the tick at the lower right.
    transform.translate(7.0 - width * fit / 2.0, 7.0 + pixelSize * fit / 2.0 - 1.5);
    transform.scale(scale * fit, scale * fit);
    // The transform added last acts first on the path: it brings the outline's bottom left corner
    // to the origin before scaling and placing.
    transform.translate(-bounds.left(), -bounds.bottom());
    painter.fillPath(transform.map(path), symbolColour);
}

void drawCopyright(QPainter& painter) {
    painter.setPen(QPen(symbolColour, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7, 7), 5.6, 5.6);
    QPainterPath c;
    // Moves to the start of the arc first, as arcTo would otherwise draw a line to it from the
    // path's origin. The arc runs counter-clockwise from 45 to 315 degrees, leaving the opening of
    // the C on the right.
    c.arcMoveTo(QRectF(4.4, 4.4, 5.2, 5.2), 45);
    c.arcTo(QRectF(4.4, 4.4, 5.2, 5.2), 45, 270);
    painter.drawPath(c);
}

void drawWindowGrid(QPainter& painter) {
    painter.setPen(QPen(symbolColour, 1.1));
    painter.setBrush(QColor(225, 235, 248));
    painter.drawRect(QRectF(1.5, 2.0, 11.0, 10.0));
    painter.fillRect(QRectF(1.5, 2.0, 11.0, 2.4), symbolColour);
    painter.drawLine(QPointF(7.0, 4.4), QPointF(7.0, 12.0));
    painter.drawLine(QPointF(1.5, 8.2), QPointF(12.5, 8.2));
}

void drawSeal(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    // The ribbons are painted before the rosette, which covers their upper ends.
    painter.setBrush(sealColour.darker(115));
    QPolygonF leftRibbon{{4.6, 8.0}, {3.2, 13.4}, {5.0, 12.4}, {6.2, 13.6}, {7.0, 9.0}};
    QPolygonF rightRibbon{{9.4, 8.0}, {10.8, 13.4}, {9.0, 12.4}, {7.8, 13.6}, {7.0, 9.0}};
    painter.drawPolygon(leftRibbon);
    painter.drawPolygon(rightRibbon);
    // The rosette: a twelve-pointed scalloped disc.
    QPolygonF rosette;
    constexpr int points = 24;
    for (int i = 0; i < points; ++i) {
        const qreal angle = 2.0 * std::numbers::pi * i / points;
        // Points lie 15 degrees apart and alternate between tip and notch, so the count has to
        // stay even for the outline to close properly.
        const qreal radius = (i % 2 == 0) ? 5.4 : 4.5;
        rosette << QPointF(7.0 + radius * std::cos(angle), 6.0 + radius * std::sin(angle));
    }
    painter.setBrush(sealColour);
    painter.drawPolygon(rosette);
    painter.setPen(QPen(QColor(255, 226, 160), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7.0, 6.0), 2.7, 2.7);
}

void drawSymbol(QPainter& painter, QualitySymbol symbol) {
    switch (symbol) {
    case QualitySymbol::Text:
        drawLetters(painter, QStringLiteral("ABC"), 6.5);
        break;
    case QualitySymbol::Copyright:
        drawCopyright(painter);
        break;
    case QualitySymbol::Layout:
        drawWindowGrid(painter);
        break;
    case QualitySymbol::SongId:
        drawLetters(painter, QStringLiteral("ID"), 8.0);
        break;
    case QualitySymbol::Publisher:
        drawSeal(painter);
        break;
    // Draws no symbol, though the caller still adds its cross or tick.
    case QualitySymbol::None:
        break;
    }
}

void drawTick(QPainter& painter, const QColor& colour) {
    QPainterPath tick;
    tick.moveTo(6.6, 10.0);
    tick.lineTo(8.9, 12.6);
    tick.lineTo(13.2, 6.6);
    painter.setBrush(Qt::NoBrush);
    // The wider white stroke goes underneath and leaves a rim of (3.6 - 2.0) / 2 = 0.8 units
    // around the coloured tick, setting it off from the symbol.
    painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

void drawCross(QPainter& painter) {
    painter.setPen(QPen(crossColour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 2.5), QPointF(11.5, 11.5));
    painter.drawLine(QPointF(11.5, 2.5), QPointF(2.5, 11.5));
}

} // namespace

void paintQualityCheckGlyph(QPainter& painter, const QRectF& square, QualitySymbol symbol,
                            int state) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    // Pen widths scale as well: in a 28-pixel square the tick's 2.0 becomes 4 pixels. Unequal
    // sides would stretch the shapes.
    painter.scale(square.width() / 14.0, square.height() / 14.0);
    if (state == 0) {
        painter.setOpacity(0.35);
        drawSymbol(painter, symbol);
        painter.setOpacity(1.0);
        drawCross(painter);
    } else {
        drawSymbol(painter, symbol);
        // Any state other than 0 and 2 gets the amber tick.
        drawTick(painter, state == 2 ? greenTick : amberTick);
    }
    painter.restore();
}

} // namespace melovia::ui
