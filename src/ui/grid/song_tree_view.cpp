/*
 * Draws the grid's rows and decides what keys and clicks on them do. Whether a row is a group or a
 * song is asked of the model through its roles each time, so no copy of that is kept here. Group
 * rows are painted as one band of text and are opened or closed by Enter or a double click. Song
 * rows get stripes beneath the normal cell painting, and Enter on them emits songActivated.
 */
#include "ui/grid/song_tree_view.h"

#include "ui/grid/song_grid_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace melovia::ui {

namespace {

const QColor groupRowColour(228, 232, 240);

} // namespace

SongTreeView::SongTreeView(QWidget* parent) : QTreeView(parent) {
    // drawRow() derives the stripes from the row height, so the rows must stay uniform.
    setUniformRowHeights(true);
    // Scrolling by pixel also makes the scroll bar's value a pixel offset, which drawRow() adds to
    // the row's position.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(false);
    // The tree's branches follow whichever column is shown first.
    setTreePosition(-1);
}

bool SongTreeView::isGroupRow(const QModelIndex& index) const {
    return index.data(SongGridModel::GroupRowRole).toBool();
}

void SongTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    if (isGroupRow(index)) {
        drawGroupRow(painter, option, index);
        return;
    }
    // Rows are uniform, so the row's place on screen tells its number among the shown rows.
    const int height = std::max(1, option.rect.height());
    // With rows 20 high and the view scrolled by 50, a row at 10 is number (10 + 50) / 20 = 3 and
    // stays plain, while the one above it, at -10, is number 2 and is filled. Group rows count
    // too.
    const int visualRow = (option.rect.top() + verticalScrollBar()->value()) / height;
    if (visualRow % 2 == 0) {
        painter->fillRect(option.rect, evenRowColour());
    }
    QTreeView::drawRow(painter, option, index);
}

void SongTreeView::drawGroupRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // Compares row and parent, not the whole index, because the current cell may be in another
    // column.
    const bool current = currentIndex().isValid() && currentIndex().row() == index.row() &&
                         currentIndex().parent() == index.parent();
    painter->fillRect(option.rect,
                      selected ? palette().color(QPalette::Highlight) : groupRowColour);
    const int level = index.data(SongGridModel::GroupLevelRole).toInt();
    // Starts at the column shown first, so the branches follow both column moves and sideways
    // scrolling.
    const int left = header()->sectionViewportPosition(header()->logicalIndex(0));
    // One indentation for each level and one for the arrow: at level 1 with an indentation of 20
    // the area is 40 wide, and in an unscrolled row the text begins at 43.
    const QRect branches(left, option.rect.top(), indentation() * (level + 1),
                         option.rect.height());
    drawBranches(painter, branches, index);
    QFont font = option.font;
    font.setBold(true);
    painter->save();
    painter->setFont(font);
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = option.rect.adjusted(branches.right() + 4, 0, 0, 0);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    if (current && hasFocus()) {
        painter->setPen(QPen(palette().color(QPalette::Highlight).darker(130), 1, Qt::DotLine));
        // A one pixel outline is drawn just outside the right and bottom edges of its rectangle,
        // so it is made smaller to stay within the row.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void SongTreeView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a cell is being edited, Enter is left to the base class. Otherwise it is accepted
    // here, so it does not travel on to the window.
    if (enter && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        if (isGroupRow(currentIndex())) {
            // The tree keeps expansion on the first column, while the current index may be in
            // another.
            setExpanded(currentIndex().siblingAtColumn(0),
                        !isExpanded(currentIndex().siblingAtColumn(0)));
        } else {
            emit songActivated(currentIndex());
        }
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void SongTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && isGroupRow(index)) {
        const QModelIndex first = index.siblingAtColumn(0);
        setExpanded(first, !isExpanded(first));
        return;
    }
    // A double click on a song picks nothing: only Enter closes the window with a song.
    QTreeView::mouseDoubleClickEvent(event);
}

// Shows the menu handed over by setContextMenu(), if there is one. popup() returns at once and
// does not wait for a choice.
void SongTreeView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextMenu) {
        m_contextMenu->popup(event->globalPos());
        event->accept();
    }
}

} // namespace melovia::ui
