#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace melovia::ui {

class SongOverview;

// Posts the row in editing, if any, through its write-back before a write of many files, so
// that nothing typed is lost or written over. False (after a message) when it was refused.
bool storePendingEdit(SongOverview& window);

// The rows of the song table that hold these files, in their order; files without a row are
// left out. One pass over the table, however many files.
QList<int> songRowsOf(const SongOverview& window, const QStringList& files);

// Reads the song files our writes touched into the song table again, in one batch, so that
// the grid sorts, filters and groups once; the focused song and the selected songs stay
// focused and selected where their files still are. Answers the files that could not be read,
// one line each.
QStringList refreshWrittenSongs(SongOverview& window, const QStringList& files);

} // namespace melovia::ui
