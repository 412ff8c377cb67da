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

#include <functional>
#include <memory>

class QAbstractItemModel;
class QAbstractItemView;
class QLineEdit;
class QMenu;

namespace melovia::ui {

class SongGridModel;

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
    // All rows of the source model, whatever the filters; what the status bar counts.
    int totalSongCount() const;

    // Grid columns are named by the field they show ("Title", "Musik", ...); a name given here
    // is compared ignoring case, and one that names no column is skipped.
    // All columns in the current visual order, hidden ones included.
    QStringList columnOrder() const;
    void setColumnOrder(const QStringList& fields);
    bool isColumnHidden(const QString& field) const;
    void setColumnHidden(const QString& field, bool hidden);

    // The column chooser. The window attaches columnMenu() to its "Columns" button; the grid
    // pops it up on a right click. The settings keep the three values below.
    QMenu* columnMenu() const;
    // Captions of the hidden columns (compared ignoring case; a caption once per hidden column).
    QStringList hiddenColumns() const;
    void applyHiddenColumns(const QStringList& hiddenCaptions);
    bool printVisibleColumns() const;
    void setPrintVisibleColumns(bool on);

    // Sorts by this one column alone, as a click on its header does.
    void sortBy(const QString& field, Qt::SortOrder order);

    // Grouping by columns (outermost first), as the group-by box does.
    QStringList groupedColumns() const;
    void setGroupedColumns(const QStringList& fields);

    // A narrowing of the window's own (folder pane, schedule); nullptr for none. Combined
    // with the column filters and the search.
    void setRowFilter(std::function<bool(int sourceRow)> accepts);
    void invalidateRowFilter();

    // German or English captions and the grid's own texts: the grid takes them from the
    // translator installed when this is called.
    void setGerman(bool german);
    bool isGerman() const;

    // Edit mode (cells editable, cell selection) on or off.
    void setEditMode(bool on);

    // The search field, for the window to place in its toolbar; owned by the grid. Escape in
    // it clears a text; with no text the key goes on to the window.
    QLineEdit* searchField() const;

    QAbstractItemView* view() const;
    SongGridModel* gridModel() const;

signals:
    void currentSourceRowChanged(int sourceRow);
    // Enter on a song row.
    void songActivated(int sourceRow);
    // The number of rows shown changed (filter, search, reload).
    void visibleSongCountChanged(int count);
    void hiddenColumnsChanged(const QStringList& hiddenCaptions);
    void printVisibleColumnsChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace melovia::ui
