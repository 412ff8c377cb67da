#pragma once

#include <QString>

class QWidget;

namespace melovia::catalogue {
class SongCatalogue;
}

namespace melovia::ui {

class SongGridView;
class SongTableModel;

// What the window's features use of the overview: the grid, the catalogue behind it and the
// song folder, and the window itself as the parent of their boxes. The window implements it;
// the features need not know the window's class.
class SongOverview {
public:
    // The window: parent of the features and of the boxes they show.
    virtual QWidget& overviewWidget() = 0;
    virtual SongGridView* grid() const = 0;
    virtual SongTableModel* songModel() const = 0;
    virtual catalogue::SongCatalogue& songCatalogue() const = 0;
    virtual QString songFolder() const = 0;
    // "AbsoluteFileName" of the focused row; empty when the grid shows no rows.
    virtual QString focusedFileName() const = 0;

protected:
    ~SongOverview() = default;
};

} // namespace melovia::ui
