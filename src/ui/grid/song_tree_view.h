#pragma once

#include <QColor>
#include <QTreeView>

class QMenu;

namespace melovia::ui {

// The grid's rows: even rows tinted, group rows painted across the whole width, Enter and
// double click choose a song, the right mouse button opens the column menu.
class SongTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit SongTreeView(QWidget* parent = nullptr);

    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }

    static QColor evenRowColour() { return {242, 249, 255}; }

signals:
    void songActivated(const QModelIndex& index);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void drawGroupRow(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
    bool isGroupRow(const QModelIndex& index) const;

    QMenu* m_contextMenu = nullptr;
};

} // namespace melovia::ui
