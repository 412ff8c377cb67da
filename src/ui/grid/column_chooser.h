#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace melovia::ui {

// The column menu: one toggle per grid column in designed order (the publisher column has
// none), a separator and "Print selected columns only". Columns are hidden by caption: the
// list of hidden captions is what the settings keep, and columns that share a caption share
// their visibility.
class ColumnChooser : public QObject {
    Q_OBJECT

public:
    using VisibilitySetter = std::function<void(int column, bool visible)>;

    ColumnChooser(QWidget* menuParent, VisibilitySetter setVisible);
    ~ColumnChooser() override;

    QMenu* menu() const { return m_menu; }

    // Shows every column whose caption is not in the list and hides the others.
    void applyHiddenColumns(const QStringList& hiddenCaptions);
    QStringList hiddenColumns() const { return m_hidden; }

    bool printVisibleColumns() const;
    void setPrintVisibleColumns(bool on);

    // Mirrors a visibility changed elsewhere in the column's toggle.
    void setColumnChecked(int column, bool visible);
    // The captions of the active language.
    void retranslate();
    QAction* columnAction(int column) const;

signals:
    void hiddenColumnsChanged(const QStringList& hiddenCaptions);
    void printVisibleColumnsChanged(bool on);

private:
    void columnButtonClick(QAction* button);

    QMenu* m_menu;
    QAction* m_print;
    std::vector<QAction*> m_actions; // per grid column, nullptr for the publisher column
    VisibilitySetter m_setVisible;
    QStringList m_hidden;
};

} // namespace melovia::ui
