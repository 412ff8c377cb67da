#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace melovia::ui {

// The panel above the column headers: drop a header here to group by its column; the grouped
// columns show as a stepped row of buttons that can be reordered or dragged out to ungroup.
class GroupByBox : public QWidget {
    Q_OBJECT

public:
    explicit GroupByBox(QWidget* parent = nullptr);

    void setHint(const QString& hint);
    QString hint() const { return m_hint; }
    // Grouped columns, outermost first, with their captions.
    void setGroups(const QList<int>& columns, const QStringList& captions);
    QList<int> groups() const { return m_columns; }
    QRect groupButtonRect(int level) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void groupColumnsChangeRequested(const QList<int>& columns);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int levelAt(const QPoint& pos) const;
    int insertPosition(const QPoint& pos) const;
    bool acceptsDrag(const QDropEvent* event) const;
    void startDrag(int level);

    QString m_hint;
    QList<int> m_columns;
    QStringList m_captions;
    int m_pressedLevel = -1;
    QPoint m_pressPos;
    int m_insertMark = -1;
};

} // namespace melovia::ui
