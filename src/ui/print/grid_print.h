#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "core/output/print_design.h"

class QAction;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace melovia::ui {

class SongGridView;

// "Print": a print preview of the grid's songs as shown, under the four fixed columns or,
// with "Print selected columns only", the grid's visible ones. The page setup, title and
// header and footer texts are remembered in the data folder's "MeloviaPrintDesign.cfg".
// The grid itself is only read, so its layout stays as it was.
class GridPrint : public QObject {
    Q_OBJECT

public:
    // Takes over the window's "Print" button and enables it. `dataDir` answers the host's
    // data folder (with or without a final delimiter); empty or null: no design is kept.
    GridPrint(SongGridView* grid, QAction& button, std::function<QString()> dataDir,
              QWidget* window);

    void print();

    QString designFileName() const;

private:
    void applyDesign(QPrinter& printer) const;
    void takeDesignFrom(const QPrinter& printer);
    void addTextsAction(QPrintPreviewDialog& preview);

    SongGridView* m_grid;
    std::function<QString()> m_dataDir;
    QWidget* m_window;
    output::PrintDesign m_design;
};

} // namespace melovia::ui
