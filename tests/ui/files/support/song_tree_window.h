#pragma once

// A song tree in a temporary folder and the overview window on it, for the tests of the folder
// pane and of the song files. Header only: the folder pane's tests use it too. These tests
// show the window with Shown::Exposed: the clipboard's runs on a bare X server.

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

namespace melovia::ui::testing {

class SongTree {
public:
    SongTree() { QDir(m_dir.path()).mkpath(QStringLiteral("songs")); }

    // The base folder as the window spells it, without a final delimiter; a relative path is
    // given with "/".
    QString root() const { return nativePath(m_dir.path() + QStringLiteral("/songs")); }
    QString path(const QString& relative) const {
        return nativePath(m_dir.path() + QStringLiteral("/songs/") + relative);
    }

    // A song file with a title; its folders are made.
    QString addSong(const QString& relative, const QString& title) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write("#Title=" + title.toUtf8() + "\r\n#LangCount=1\r\n---\r\nLa la la\r\n");
        return file;
    }
    void addFolder(const QString& relative) const { QDir().mkpath(path(relative)); }

private:
    QTemporaryDir m_dir;
};

inline std::unique_ptr<SongOverviewWindow>
makeWindow(const QString& songFolder, const QString& hostLanguage = QStringLiteral("English")) {
    auto window =
        std::make_unique<SongOverviewWindow>(windowContext(songFolder, nullptr, hostLanguage));
    window->setSongFolder(songFolder);
    return window;
}

// "AbsoluteFileName" of every record of the song table, sorted.
inline QStringList tableFiles(const SongOverviewWindow& window) {
    QStringList files;
    for (int row = 0; row < window.songModel()->rowCount(); ++row)
        files << window.songModel()->absoluteFileName(row);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace melovia::ui::testing
