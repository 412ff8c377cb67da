#pragma once

#include <QString>

class QWidget;

namespace melovia::ui {

// The save dialog of the window's exports. Tests answer it through setNextFileName instead
// of a person: the next dialog is then not shown and answers the given name (an empty name
// is a cancel) with the given filter.
class SaveFileDialog {
public:
    // The chosen file name, empty when the user cancelled. `filters` as Qt writes them
    // ("Text (*.txt);;All (*)"); `selectedFilter` is the one to start with and the one chosen.
    // The dialog asks before it lets an existing file be chosen.
    static QString getSaveFileName(QWidget* parent, const QString& startName,
                                   const QString& filters, QString& selectedFilter);

    static void setNextFileName(const QString& fileName, const QString& filter = {});
    static int shownCount();
};

} // namespace melovia::ui
