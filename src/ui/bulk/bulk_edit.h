#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/catalogue/song_record.h"

class QAction;
class QMenu;

namespace melovia::ui {

class SongOverview;
class UndoHistory;

// "Für Auswahl setzen…" / "Set for selection…": in edit mode, one column set to one value in
// every selected song, each through the same write-back and outside-change guard as a single
// edit, as one undo step, with one summary at the end. A cell typed into while several songs
// are selected offers the same for its value. Edit mode lets the grid select several rows.
class BulkEdit : public QObject {
    Q_OBJECT

public:
    // editButton is the window's edit mode switch.
    BulkEdit(SongOverview& window, UndoHistory& undo, QAction& editButton);

    QAction* action() const { return m_action; }

    // The songs selected in the grid, as rows of the song table, in the grid's order.
    QList<int> selectedSongs() const;
    // Asks for the column and value, then sets it.
    void setForSelection();
    // Sets the value in the given songs and shows the summary.
    void apply(const QList<int>& rows, catalogue::SongColumn column,
               const catalogue::SongValue& value, const QString& writtenAlready = {});

signals:
    // A file the bulk edit wrote, so that following the disk does not read it as news.
    void songFileWritten(const QString& absoluteFileName);
    // The batch is done and in the table.
    void songsWritten();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList filesOf(const QList<int>& rows) const;
    QList<int> rowsOf(const QStringList& files) const;
    void setEditMode(bool on);
    bool severalSongsSelected() const;
    void updateAction();
    void cellCommitted();
    void offerForSelection(const QString& typedInto, const QStringList& others,
                           catalogue::SongColumn column);
    void showContextMenu(const QPoint& globalPosition);

    SongOverview& m_window;
    UndoHistory& m_undo;
    QAction* m_action;
    QMenu* m_menu;
    bool m_editMode = false;
};

} // namespace melovia::ui
