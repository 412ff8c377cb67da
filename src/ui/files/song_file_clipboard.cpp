#include "ui/files/song_file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <stdexcept>

#include "core/fileops/file_drop_block.h"
#include "platform/file_clipboard.h"
#include "ui/qt_text.h"

namespace melovia::ui {

void SongFileClipboard::copyFiles(const QStringList& files) {
    putFiles(files, false);
}

void SongFileClipboard::cutFiles(const QStringList& files) {
    putFiles(files, true);
}

QMimeData* SongFileClipboard::fileManagerData(const QStringList& files, bool cut) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& file : files) {
        const QUrl url = QUrl::fromLocalFile(file);
        urls << url;
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);
    // The clipboard keeps these after the host has unloaded the plug-in, so the format names
    // are copied to the heap rather than left in the plug-in's image.
    data->setData(QString::fromLatin1("x-special/gnome-copied-files"), gnome);
    data->setData(QString::fromLatin1("application/x-kde-cutselection"), cut ? "1" : "0");
    return data;
}

void SongFileClipboard::putFiles(const QStringList& files, bool cut) {
    try {
        const std::u16string list = toU16(files.join(QChar(u'\0')));
        platform::fileClipboard().putFiles(list,
                                           cut ? fileops::dropEffectMove : fileops::dropEffectCopy);
        return;
    } catch (const std::runtime_error&) {
        // No file clipboard of the system's own here: Qt's clipboard carries the files.
    }
    QGuiApplication::clipboard()->setMimeData(fileManagerData(files, cut));
}

} // namespace melovia::ui
