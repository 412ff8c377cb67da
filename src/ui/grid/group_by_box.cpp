/*
 * Paints the grouped columns as a stepped row of buttons and turns mouse drags into requests for a
 * new grouping. Painting, hit testing and drop placement all take their geometry from
 * groupButtonRect, so they agree on where a button lies. A left press records a level, a long
 * enough move starts a drag from it, and a drop here or a drag that nothing took emits
 * groupColumnsChangeRequested. Neither changes m_columns: the new order shows only once setGroups
 * is called with it.
 */
#include "ui/grid/group_by_box.h"

#include "ui/grid/grid_header_view.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace melovia::ui {

namespace {

constexpr int margin = 6;
constexpr int step = 8; // each level sits a little lower and further right
constexpr int buttonPadding = 10;
constexpr int connectorGap = 14;

const QColor boxColour(134, 150, 176);
const QColor buttonColour(236, 240, 246);

} // namespace

GroupByBox::GroupByBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("groupByBox"));
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GroupByBox::setHint(const QString& hint) {
    m_hint = hint;
    update();
}

void GroupByBox::setGroups(const QList<int>& columns, const QStringList& captions) {
    m_columns = columns;
    m_captions = captions;
    updateGeometry();
    update();
}

// An empty box keeps the height of one level, so the first group does not make it grow. With a
// font height of 16, three levels need 12 + 24 + 2 * 8 = 52 pixels.
QSize GroupByBox::sizeHint() const {
    const int button = fontMetrics().height() + 8;
    const int levels = std::max<int>(1, static_cast<int>(m_columns.size()));
    return {200, 2 * margin + button + (levels - 1) * step};
}

QSize GroupByBox::minimumSizeHint() const {
    return {50, sizeHint().height()};
}

// Adds up the widths of the captions before this level. A level equal to the number of groups is
// valid too: value() then yields an empty caption, and the result marks where a further button
// would start. With captions 40 and 30 pixels wide, level 2 starts at x = 6 + 74 + 64 = 144 and y
// = 6 + 16 = 22.
QRect GroupByBox::groupButtonRect(int level) const {
    const int height = fontMetrics().height() + 8;
    int x = margin;
    for (int i = 0; i < level; ++i) {
        x +=
            fontMetrics().horizontalAdvance(m_captions.value(i)) + 2 * buttonPadding + connectorGap;
    }
    const int width = fontMetrics().horizontalAdvance(m_captions.value(level)) + 2 * buttonPadding;
    return {x, margin + level * step, width, height};
}

void GroupByBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), boxColour);
    if (m_columns.isEmpty()) {
        painter.setPen(QColor(235, 238, 244));
        painter.drawText(rect().adjusted(margin + 2, 0, -margin, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, m_hint);
    }
    for (int level = 0; level < m_columns.size(); ++level) {
        const QRect button = groupButtonRect(level);
        if (level > 0) {
            const QRect previous = groupButtonRect(level - 1);
            painter.setPen(QColor(40, 40, 40));
            const int x = previous.right() - buttonPadding;
            painter.drawLine(x, previous.bottom() + 1, x, button.center().y());
            painter.drawLine(x, button.center().y(), button.left() - 1, button.center().y());
        }
        painter.setPen(QColor(90, 100, 120));
        painter.setBrush(buttonColour);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay inside the button.
        painter.drawRect(button.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(button, Qt::AlignCenter, m_captions.value(level));
    }
    if (m_insertMark >= 0) {
        const QRect at = m_insertMark < m_columns.size()
                             ? groupButtonRect(m_insertMark)
                             : groupButtonRect(static_cast<int>(m_columns.size()));
        // The bar ends just short of the button's left edge, which keeps it in the gap between
        // buttons, or in the margin at level 0.
        painter.fillRect(QRect(at.left() - 4, at.top(), 3, at.height()), QColor(30, 80, 170));
    }
}

int GroupByBox::levelAt(const QPoint& pos) const {
    for (int level = 0; level < m_columns.size(); ++level) {
        if (groupButtonRect(level).contains(pos)) {
            return level;
        }
    }
    return -1;
}

// Only x counts, so a drop above or below the stepped buttons still finds its place. Left of a
// button's centre means before it; past the last centre, or with no groups, the result is the end
// of the list.
int GroupByBox::insertPosition(const QPoint& pos) const {
    for (int level = 0; level < m_columns.size(); ++level) {
        if (pos.x() < groupButtonRect(level).center().x()) {
            return level;
        }
    }
    return static_cast<int>(m_columns.size());
}

void GroupByBox::mousePressEvent(QMouseEvent* event) {
    m_pressPos = event->position().toPoint();
    m_pressedLevel = event->button() == Qt::LeftButton ? levelAt(m_pressPos) : -1;
}

void GroupByBox::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedLevel < 0 || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPos).manhattanLength() <
            QApplication::startDragDistance()) {
        return;
    }
    const int level = m_pressedLevel;
    // Cleared before the drag starts, so one press leads to at most one drag.
    m_pressedLevel = -1;
    startDrag(level);
}

// A group dropped nowhere is ungrouped; dropped on the header row, the header places it.
void GroupByBox::startDrag(int level) {
    // Read before exec, which runs its own event loop: a drop on this box can lead to setGroups
    // during the drag, and the level may then stand for another column.
    const int column = m_columns.value(level);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(GridHeaderView::groupMimeType), QByteArray::number(column));
    QDrag drag(this);
    drag.setMimeData(mime);
    drag.setPixmap(grab(groupButtonRect(level)));
    drag.setHotSpot(m_pressPos - groupButtonRect(level).topLeft());
    // dropEvent answers with MoveAction, so a group dropped back on this box is reordered there
    // and not removed here.
    if (drag.exec(Qt::MoveAction) == Qt::IgnoreAction) {
        QList<int> columns = m_columns;
        columns.removeAll(column);
        emit groupColumnsChangeRequested(columns);
    }
}

bool GroupByBox::acceptsDrag(const QDropEvent* event) const {
    return GridHeaderView::carriesColumn(event->mimeData());
}

void GroupByBox::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrag(event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GroupByBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    m_insertMark = insertPosition(event->position().toPoint());
    update();
    event->acceptProposedAction();
}

void GroupByBox::dragLeaveEvent(QDragLeaveEvent*) {
    m_insertMark = -1;
    update();
}

void GroupByBox::dropEvent(QDropEvent* event) {
    // Cleared before the checks because the refusing paths return early, and a drop is not
    // followed by a leave event that would remove the mark.
    m_insertMark = -1;
    update();
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    const QMimeData* mime = event->mimeData();
    // A group dragged from this box and a column header carry their number under different
    // formats; the group format wins if both are present.
    const bool regroup = mime->hasFormat(QString::fromLatin1(GridHeaderView::groupMimeType));
    const QByteArray payload = mime->data(QString::fromLatin1(
        regroup ? GridHeaderView::groupMimeType : GridHeaderView::columnMimeType));
    bool ok = false;
    const int column = payload.toInt(&ok);
    if (!ok) {
        event->ignore();
        return;
    }
    int position = insertPosition(event->position().toPoint());
    QList<int> columns = m_columns;
    const auto old = columns.indexOf(column);
    if (old >= 0) {
        columns.removeAt(old);
        // The position was counted with the column still in the list, so taking it out from
        // further left shifts the target by one. Moving 4 to position 2 in [4, 7, 9] leaves [7,
        // 9], and inserting at 1 gives [7, 4, 9].
        if (old < position) {
            --position;
        }
    }
    columns.insert(std::min<qsizetype>(position, columns.size()), column);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit groupColumnsChangeRequested(columns);
}

} // namespace melovia::ui
