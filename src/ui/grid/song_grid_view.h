#pragma once

// The song grid: the contract between the window (which owns the model over the song table,
// the toolbar, the status bar and the panes) and the grid (which owns columns, captions,
// sorting, grouping, filtering, searching, cell painting and the column chooser).
//
// The source model has the thirty record columns in table order (0 "AbsoluteFileName" ...
// 29 "AblaufplanIndex"); its horizontal header's Qt::DisplayRole is the column's field name;
// Qt::EditRole is the raw value (QString, int, bool, or an invalid QVariant for null) and
// Qt::DisplayRole the text a user reads.

#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QAbstractItemView;
class QLineEdit;

namespace melovia::ui {

class SongGridView : public QWidget {
    Q_OBJECT

public:
    explicit SongGridView(QWidget* parent = nullptr);
    ~SongGridView() override;

    // Not owned. Columns and the initial sort ("Title" ascending) are applied here.
    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const;

    // The focused record, as a row of the source model; -1 when the grid shows no rows.
    int currentSourceRow() const;
    void setCurrentSourceRow(int sourceRow);
    void focusFirstRow();

    // Rows the user sees after filters and search (group rows not counted).
    int visibleSongCount() const;

    // Grid columns by their component name ("cxSongGridDBTableView1Title", ...), in the
    // current visual order; hidden ones included.
    QStringList columnOrder() const;
    void setColumnOrder(const QStringList& componentNames); // unknown names skipped
    bool isColumnHidden(const QString& componentName) const;
    void setColumnHidden(const QString& componentName, bool hidden);

    // German or English captions and the grid's own texts.
    void setGerman(bool german);

    // Edit mode (cells editable, cell selection) on or off.
    void setEditMode(bool on);

    // The search field, for the window to place in its toolbar; owned by the grid.
    QLineEdit* searchField() const;

    QAbstractItemView* view() const;

signals:
    void currentSourceRowChanged(int sourceRow);
    // Enter or double click on a song row.
    void songActivated(int sourceRow);
    // The number of rows shown changed (filter, search, reload).
    void visibleSongCountChanged(int count);

private:
    class Private;
    Private* d; // owned, deleted in the destructor
};

} // namespace melovia::ui
