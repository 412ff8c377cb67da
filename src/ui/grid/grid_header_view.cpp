/*
 * Draws the grid's column headers and turns mouse and drag input into signals, leaving sorting,
 * filtering and grouping to the listeners. filterButtonRect, sortArrowCentre and captionRect
 * supply the geometry, so that what is painted and what is clicked agree. A press is kept in
 * m_pressed and ends as a sort request on release, as a column move in the base class, or as a
 * drag once the pointer leaves the row. Drops come back as columnDropped, while m_dropMarkX holds
 * the place of the insertion mark.
 */
#include "ui/grid/grid_header_view.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace melovia::ui {

namespace {

constexpr int filterButtonWidth = 13;
constexpr int dragOutMargin = 6;
constexpr int sortArrowSize = 8;
// Free space between a caption and the button or arrow right of it.
constexpr int captionGap = 3;

// The size is the width of the base and the height is half of it: size 8 gives a triangle 8 wide
// and 4 high, centred on the given point.
void drawTriangle(QPainter* painter, const QPointF& centre, qreal size, bool up,
                  const QColor& colour) {
    QPainterPath path;
    const qreal h = size / 2.0;
    if (up) {
        path.moveTo(centre.x() - h, centre.y() + h / 2);
        path.lineTo(centre.x() + h, centre.y() + h / 2);
        path.lineTo(centre.x(), centre.y() - h / 2);
    } else {
        path.moveTo(centre.x() - h, centre.y() - h / 2);
        path.lineTo(centre.x() + h, centre.y() - h / 2);
        path.lineTo(centre.x(), centre.y() + h / 2);
    }
    path.closeSubpath();
    painter->fillPath(path, colour);
}

// The logical index as decimal text, which dropEvent parses back with toInt.
QByteArray encodeColumn(int logicalIndex) {
    return QByteArray::number(logicalIndex);
}

} // namespace

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(true);
    setSectionsClickable(true);
    // The built-in indicator marks a single section; paintSection draws an arrow for each sort
    // column instead.
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setAcceptDrops(true);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeaderView::setSortArrows(const QList<std::pair<int, Qt::SortOrder>>& arrows) {
    m_sortArrows = arrows;
    viewport()->update();
}

void GridHeaderView::setFilteredColumns(const QSet<int>& columns) {
    m_filtered = columns;
    viewport()->update();
}

QRect GridHeaderView::filterButtonRect(int logicalIndex) const {
    const int x = sectionViewportPosition(logicalIndex);
    const int size = sectionSize(logicalIndex);
    // A section under 26 pixels gets an empty rectangle. It is invalid and contains no point, so
    // painting and clicking both skip the button.
    if (size < 2 * filterButtonWidth) {
        return {};
    }
    // A section at 100 with width 60 has its button at 145, 13 wide, which leaves 2 pixels free at
    // the right edge.
    return {x + size - filterButtonWidth - 2, 2, filterButtonWidth, height() - 4};
}

QStyleOptionHeaderV2 GridHeaderView::sectionOption(int logicalIndex) const {
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.textElideMode = Qt::ElideRight;
    return option;
}

// Measured from the given section, which may lie elsewhere than in the viewport, so only the
// button's offset within its section is used. With the button 45 pixels in, the centre is 39
// pixels in.
qreal GridHeaderView::sortArrowCentre(int logicalIndex, const QRect& section) const {
    const QRect button = filterButtonRect(logicalIndex);
    return button.isValid()
               ? section.left() + (button.left() - sectionViewportPosition(logicalIndex)) - 6
               : section.right() - 8;
}

bool GridHeaderView::hasSortArrow(int logicalIndex) const {
    return std::any_of(m_sortArrows.begin(), m_sortArrows.end(),
                       [logicalIndex](const auto& arrow) { return arrow.first == logicalIndex; });
}

// Works inwards from the right: the margin, then the button, then the arrow, where the last one
// present decides. For a section at 100 with width 60, the right edge is 142 with the button alone
// and 132 with an arrow too.
QRect GridHeaderView::captionRect(int logicalIndex) const {
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        height());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int right = section.right() - margin;
    const QRect button = filterButtonRect(logicalIndex);
    if (button.isValid())
        right = button.left() - captionGap;
    if (hasSortArrow(logicalIndex))
        right = static_cast<int>(sortArrowCentre(logicalIndex, section)) - sortArrowSize / 2 -
                captionGap;
    const int left = section.left() + margin;
    // QRect's right edge is inclusive, hence the + 1. In a narrow section the edges can cross, and
    // the width is then held at 0.
    return {left, section.top(), std::max(0, right - left + 1), section.height()};
}

// Uses the same option, width and elision as paintSection, so the result matches the painted text.
QString GridHeaderView::shownCaption(int logicalIndex) const {
    const QStyleOptionHeaderV2 option = sectionOption(logicalIndex);
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight,
                                         captionRect(logicalIndex).width());
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    painter->save();
    // The section without its caption, then the caption in the room the buttons leave, cut
    // with "…" where it does not fit.
    QStyleOptionHeaderV2 option = sectionOption(logicalIndex);
    option.rect = rect;
    // Copied before the text is cleared: the copy keeps the caption for the label, and the section
    // itself is painted blank.
    QStyleOptionHeaderV2 label = option;
    option.text.clear();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    // The style may leave the painter clipped to nothing.
    painter->restore();
    painter->save();
    // The rectangle to paint in may start elsewhere than the section does in the viewport. With
    // rect at 0 and the section at 100 the shift is -100, so a button at 145 is painted at 45.
    const int shift = rect.left() - sectionViewportPosition(logicalIndex);
    label.rect = captionRect(logicalIndex).translated(shift, 0);
    label.rect.setTop(rect.top());
    label.rect.setHeight(rect.height());
    label.text = label.fontMetrics.elidedText(label.text, Qt::ElideRight, label.rect.width());
    if (label.rect.width() > 0)
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    painter->restore();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect button = filterButtonRect(logicalIndex).translated(shift, 0);
    if (button.isValid()) {
        const bool filtered = m_filtered.contains(logicalIndex);
        if (filtered) {
            painter->setPen(QColor(90, 130, 200));
            painter->setBrush(QColor(214, 228, 250));
            painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
        drawTriangle(painter, QRectF(button).center(), 7, false,
                     filtered ? QColor(30, 80, 170) : QColor(150, 150, 150));
    }
    for (const auto& [column, order] : m_sortArrows) {
        if (column == logicalIndex) {
            // Takes rect unshifted, because sortArrowCentre already answers relative to the
            // section it is given. Ascending points up.
            drawTriangle(painter,
                         QPointF(sortArrowCentre(logicalIndex, rect), rect.center().y() + 0.5),
                         sortArrowSize, order == Qt::AscendingOrder, QColor(70, 70, 70));
        }
    }
    painter->restore();
}

// True within the grip margin of either edge, where a press is meant for resizing. With a margin
// of 4 and a section from 100 to 160, that is x up to 103 and from 157.
bool GridHeaderView::isNearHandle(const QPoint& pos) const {
    const int logical = logicalIndexAt(pos);
    if (logical < 0) {
        return false;
    }
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int left = sectionViewportPosition(logical);
    const int right = left + sectionSize(logical);
    return pos.x() - left < margin || right - pos.x() < margin;
}

void GridHeaderView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int logical = logicalIndexAt(pos);
    if (event->button() == Qt::LeftButton && logical >= 0 &&
        filterButtonRect(logical).contains(pos)) {
        // The base class does not see this press, so it starts no section move or resize, and
        // m_pressed is not set, so the release sorts nothing.
        emit filterButtonClicked(logical);
        event->accept();
        return;
    }
    // Stays -1 for other buttons, for the resize edges and beyond the last section; neither a sort
    // nor a drag out can follow then.
    m_pressed = (event->button() == Qt::LeftButton && !isNearHandle(pos)) ? logical : -1;
    m_pressPos = pos;
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Only leaving the row vertically by more than the margin starts the drag; sideways movement
    // stays with the base class as a column move. At height 24, y must be below -6 or above 30.
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton) &&
        (pos.y() < -dragOutMargin || pos.y() > height() + dragOutMargin)) {
        startGroupDrag();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and cleared before the base class runs, so no press outlives its release.
    const int pressed = m_pressed;
    m_pressed = -1;
    const QPoint pos = event->position().toPoint();
    QHeaderView::mouseReleaseEvent(event);
    // A pointer that travelled the drag distance or ended over another section was moving a
    // column, not clicking. The request goes out after the base class has finished its own release
    // handling.
    const bool click = (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && pressed >= 0 && click &&
        logicalIndexAt(pos) == pressed) {
        emit sortRequested(pressed, event->modifiers());
    }
}

// Leaves the header's own column move where it began, then drags the column as data.
void GridHeaderView::startGroupDrag() {
    const int logical = m_pressed;
    // Cleared before exec, which runs its own event loop: further moves cannot start a second
    // drag, and a later release does not sort.
    m_pressed = -1;
    // The base class has seen the press and may be moving the section. A move back to the press
    // point and a release there end that, and both go straight to the base handlers.
    QMouseEvent back(QEvent::MouseMove, m_pressPos, mapToGlobal(m_pressPos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QHeaderView::mouseMoveEvent(&back);
    QMouseEvent release(QEvent::MouseButtonRelease, m_pressPos, mapToGlobal(m_pressPos),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);

    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(columnMimeType), encodeColumn(logical));
    QDrag drag(this);
    drag.setMimeData(mime);
    const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), height());
    // The section's picture follows the pointer, held at its centre.
    drag.setPixmap(viewport()->grab(section));
    drag.setHotSpot(QPoint(section.width() / 2, height() / 2));
    drag.exec(Qt::MoveAction);
}

bool GridHeaderView::carriesColumn(const QMimeData* mime) {
    // Tolerates null, and takes headers as well as group-box entries.
    return mime && (mime->hasFormat(QString::fromLatin1(columnMimeType)) ||
                    mime->hasFormat(QString::fromLatin1(groupMimeType)));
}

bool GridHeaderView::acceptsDrag(const QDropEvent* event) const {
    return carriesColumn(event->mimeData());
}

// Gives the gap to insert into, from 0 to count(), in visual order, which differs from logical
// order once columns have moved. For visual index 2 at 100 with width 60, x = 120 gives 2 and x =
// 140 gives 3; past the last section it gives count().
int GridHeaderView::dropVisualIndex(const QPoint& pos) const {
    const int logical = logicalIndexAt(pos);
    if (logical < 0) {
        return count();
    }
    const int visual = visualIndex(logical);
    const int middle = sectionViewportPosition(logical) + sectionSize(logical) / 2;
    return pos.x() < middle ? visual : visual + 1;
}

void GridHeaderView::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrag(event)) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void GridHeaderView::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int logical = logicalIndexAt(pos);
    if (logical < 0) {
        // The end of the last section in viewport coordinates: length 900 scrolled by 200 puts the
        // mark at 700.
        m_dropMarkX = length() - offset();
    } else {
        const int left = sectionViewportPosition(logical);
        // Halves the section as dropVisualIndex does, so the mark stands where the drop will land;
        // change both together.
        const bool before = pos.x() < left + sectionSize(logical) / 2;
        m_dropMarkX = before ? left : left + sectionSize(logical);
    }
    viewport()->update();
    event->acceptProposedAction();
}

void GridHeaderView::dragLeaveEvent(QDragLeaveEvent* event) {
    m_dropMarkX = -1;
    viewport()->update();
    QHeaderView::dragLeaveEvent(event);
}

void GridHeaderView::dropEvent(QDropEvent* event) {
    // A drop brings no leave event, so the mark is removed here, ahead of the early returns, to
    // vanish for refused drops too.
    m_dropMarkX = -1;
    viewport()->update();
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    const QMimeData* mime = event->mimeData();
    // The group format wins if both are present, and it tells the listener that the column came
    // out of the group box.
    const bool fromGroupBox = mime->hasFormat(QString::fromLatin1(groupMimeType));
    const QByteArray payload =
        mime->data(QString::fromLatin1(fromGroupBox ? groupMimeType : columnMimeType));
    bool ok = false;
    const int logical = payload.toInt(&ok);
    // Refuses a payload that is no number or names no section of this header.
    if (!ok || logical < 0 || logical >= count()) {
        event->ignore();
        return;
    }
    // Reports a move whichever action was proposed.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit columnDropped(logical, dropVisualIndex(event->position().toPoint()), fromGroupBox);
}

void GridHeaderView::paintEvent(QPaintEvent* event) {
    // The sections come first so that the mark lies on top of them.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    paintInsertMark(&painter);
}

void GridHeaderView::paintInsertMark(QPainter* painter) const {
    // -1 means no mark; a boundary scrolled out to the left is negative too and draws nothing.
    if (m_dropMarkX < 0) {
        return;
    }
    // Three pixels centred on the boundary: a mark at 145 covers 144 to 146.
    painter->fillRect(QRect(m_dropMarkX - 1, 0, 3, height()), QColor(30, 80, 170));
}

} // namespace melovia::ui
