/*
 * Filters the grid view's key presses and acts on the focused song's file. The clipboard keys hand
 * its name to SongFileClipboard; deleting asks first, recycles the file and then brings the table
 * in step with the disk. Keys that handleKey answers with false go on to the view.
 */
#include "ui/files/song_file_keys.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/recycle_bin.h"
#include "ui/files/song_file_clipboard.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

SongFileKeys::SongFileKeys(SongOverview& window)
    : QObject(&window.overviewWidget()), m_window(window) {
    window.grid()->view()->installEventFilter(this);
}

bool SongFileKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_window.grid()->view())
        return handleKey(static_cast<const QKeyEvent&>(*event));
    return QObject::eventFilter(watched, event);
}

bool SongFileKeys::handleKey(const QKeyEvent& key) {
    // Exactly Ctrl: no Shift, no Alt, no mouse button. The keypad flag is not a modifier here.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Shift+C, for example, or Ctrl+C during a mouse drag is left to the view.
    if (modifiers != Qt::ControlModifier || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    // Negative when the grid has no current song, as on an empty grid.
    const bool songFocused = m_window.grid()->currentSourceRow() >= 0;
    switch (key.key()) {
    case Qt::Key_C:
        if (songFocused)
            SongFileClipboard::copyFiles({m_window.focusedFileName()});
        // Taken even without a focused song, so that the view's own copy key does not put cell
        // text on the clipboard.
        return true;
    case Qt::Key_X:
        if (songFocused)
            SongFileClipboard::cutFiles({m_window.focusedFileName()});
        return true;
    case Qt::Key_Delete:
        if (songFocused)
            recycleFocusedSong();
        return false;
    default:
        return false;
    }
}

// The name is read once, before the question, so the file confirmed is the file recycled.
void SongFileKeys::recycleFocusedSong() {
    const QString file = m_window.focusedFileName();
    if (file.isEmpty())
        return;
    // No shell asks on every system, so the window asks once itself.
    if (!MessageBox::confirm(&m_window.overviewWidget(),
                             tr("Move the song file \"%1\" to the recycle bin?")
                                 .arg(QDir::toNativeSeparators(file))))
        return;
    const bool recycled = platform::recycleFile(0, toU16(file), true, false);
    // Whatever the recycle bin answered, the row goes only when the file is gone.
    if (QFileInfo::exists(file)) {
        // The disk has the last word: a file still there keeps its row, with an error shown if
        // recycling reported failure. A file that is gone loses its row even after a reported
        // failure.
        if (!recycled)
            MessageBox::showError(&m_window.overviewWidget(),
                                  tr("The song file \"%1\" could not be moved to "
                                     "the recycle bin")
                                      .arg(QDir::toNativeSeparators(file)));
        return;
    }
    auto* model = qobject_cast<SongTableModel*>(m_window.grid()->sourceModel());
    const int row = m_window.grid()->currentSourceRow();
    // The row number comes from the grid, so it is checked against the table before it is used to
    // remove a record.
    if (model != nullptr && row >= 0 && row < model->table().rowCount())
        model->table().remove(row);
    // Sent after the removal, so receivers see the table without that row.
    emit songFileRecycled(file);
}

} // namespace melovia::ui
