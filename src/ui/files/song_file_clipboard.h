#pragma once

#include <QStringList>

class QMimeData;

namespace melovia::ui {

// Song files on the system clipboard for a file manager to paste: copied, or cut so that the
// paste moves them. The system's own file clipboard where the platform has one (the shell's
// file list with its drop effect); elsewhere Qt's clipboard with the file managers' formats.
class SongFileClipboard {
public:
    static void copyFiles(const QStringList& files);
    static void cutFiles(const QStringList& files);

    // text/uri-list, x-special/gnome-copied-files ("copy" or "cut", then one URL a line) and
    // application/x-kde-cutselection ("1" when cut).
    static QMimeData* fileManagerData(const QStringList& files, bool cut);

private:
    static void putFiles(const QStringList& files, bool cut);
};

} // namespace melovia::ui
