#pragma once

#include <QString>

namespace melovia::ui {

// A folder of the tree as the song records spell it. The tree names folders in the file
// system's clean form, while "Folder" and "AbsoluteFileName" keep the song base folder exactly
// as the scan was given it, so both are built from the base folder's own text.

// The "Folder" value of the songs directly in folderPath: empty for the base folder itself
// and for a folder outside it, the path below the base folder otherwise, with a leading
// delimiter when the base folder has no final one.
QString relativeSongFolder(const QString& songFolder, const QString& folderPath);

// folderPath spelled from the base folder's text (native delimiters); a folder outside the
// base folder keeps its own path.
QString songTreeFolderPath(const QString& songFolder, const QString& folderPath);

} // namespace melovia::ui
