#pragma once

#include <QHeaderView>
#include <QList>
#include <QSet>

class QMimeData;
class QStyleOptionHeaderV2;

namespace melovia::ui {

// Column headers of the song grid: a filter button in every header, sort arrows for each sort
// column, a click sorts (Shift adds a column), dragging moves a column, and dragging a header
// out of the header row carries it to the group-by box.
class GridHeaderView : public QHeaderView {
    Q_OBJECT

public:
    static constexpr const char* columnMimeType = "application/x-melovia-grid-column";
    static constexpr const char* groupMimeType = "application/x-melovia-grid-group";

    explicit GridHeaderView(QWidget* parent = nullptr);

    // A header or a group-box entry of a song grid is being dragged.
    static bool carriesColumn(const QMimeData* mime);

    void setSortArrows(const QList<std::pair<int, Qt::SortOrder>>& arrows);
    void setFilteredColumns(const QSet<int>& columns);
    QRect filterButtonRect(int logicalIndex) const;
    // Where a section's caption is drawn (left of its filter button and sort arrow) and the
    // caption as shown there, cut with "…" when it does not fit.
    QRect captionRect(int logicalIndex) const;
    QString shownCaption(int logicalIndex) const;

signals:
    void filterButtonClicked(int logicalIndex);
    void sortRequested(int logicalIndex, Qt::KeyboardModifiers modifiers);
    // A header or a group-box entry was dropped on the header row at a visual position.
    void columnDropped(int logicalIndex, int visualIndex, bool fromGroupBox);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStyleOptionHeaderV2 sectionOption(int logicalIndex) const;
    bool hasSortArrow(int logicalIndex) const;
    qreal sortArrowCentre(int logicalIndex, const QRect& section) const;
    bool isNearHandle(const QPoint& pos) const;
    void startGroupDrag();
    int dropVisualIndex(const QPoint& pos) const;
    bool acceptsDrag(const QDropEvent* event) const;
    void paintInsertMark(QPainter* painter) const;

    QList<std::pair<int, Qt::SortOrder>> m_sortArrows;
    QSet<int> m_filtered;
    int m_pressed = -1;
    QPoint m_pressPos;
    int m_dropMarkX = -1;
};

} // namespace melovia::ui
