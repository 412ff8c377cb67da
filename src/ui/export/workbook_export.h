#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace melovia::ui {

class SongGridView;

// "Export to Excel": the grid as shown (visible columns, all rows, groups expanded) into a
// workbook chosen in a save dialog; .xlsx when asked for, otherwise the binary .xls.
class WorkbookExport : public QObject {
    Q_OBJECT

public:
    // Takes over the window's "Export to Excel" button and enables it.
    WorkbookExport(SongGridView* grid, QAction& button, QWidget* window);

    // The dialog's filters: the binary workbook first, as the host's users know it.
    static QString xlsFilter();
    static QString xlsxFilter();

    void exportGrid();

private:
    SongGridView* m_grid;
    QWidget* m_window;
    QString m_lastFileName; // the dialog starts where the last export went
    QString m_lastFilter;
};

} // namespace melovia::ui
