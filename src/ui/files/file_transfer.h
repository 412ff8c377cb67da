#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QMimeData;

namespace melovia::ui {

// The local files a drag or the clipboard carries, with native delimiters, in their order.
QStringList localFiles(const QMimeData* data);

// Both paths lie on one mounted file system, so that a rename moves the file.
bool onSameFileSystem(const QString& path, const QString& otherPath);

// What dropping files on a folder does: copy with Ctrl held or when the files lie on another
// file system, move otherwise.
Qt::DropAction transferAction(const QStringList& files, const QString& targetFolder,
                              Qt::KeyboardModifiers modifiers);

} // namespace melovia::ui
