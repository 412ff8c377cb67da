#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QTreeWidget;

namespace melovia::ui {

// The box after a load that names the song files it could not read: a short summary and a
// scrolling list, one line per file (its path below the song folder and the reason), sorted
// by path and sized to fit the screen whatever the number of files.
class SkippedFilesDialog : public QDialog {
    Q_OBJECT

public:
    struct Entry {
        QString path; // below the song folder
        QString reason;
    };

    SkippedFilesDialog(QList<Entry> entries, QWidget* parent);

    // Shows the box modally. Tests pass an inspector through setNextInspector instead of a
    // person: the next box is then shown without a loop of its own, handed to it and closed.
    static void showEntries(QList<Entry> entries, QWidget* parent);
    static void setNextInspector(std::function<void(SkippedFilesDialog&)> inspector);

    QLabel* summaryLabel() const { return m_summary; }
    QTreeWidget* list() const { return m_list; }

private:
    void fillList(QList<Entry> entries);
    void fitToScreen();

    QLabel* m_summary;
    QTreeWidget* m_list;
};

} // namespace melovia::ui
