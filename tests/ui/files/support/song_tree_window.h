#pragma once

// A song tree in a temporary folder and the overview window loaded on it, for the tests of
// the folder pane and of the song files. Header only: the folder pane's tests use it too.

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

namespace melovia::ui::testing {

class SongTree {
public:
    SongTree() { QDir(m_dir.path()).mkpath(QStringLiteral("songs")); }

    // The base folder as the window is given it, without a final delimiter.
    QString root() const { return m_dir.path() + QStringLiteral("/songs"); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }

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
    SongOverviewWindow::Context context;
    context.hostLanguage = hostLanguage;
    context.songBaseDir = [songFolder] { return songFolder; };
    auto window = std::make_unique<SongOverviewWindow>(std::move(context));
    window->setSongFolder(songFolder);
    return window;
}

// Shows the window and waits for the load its showing posts.
inline bool showLoaded(SongOverviewWindow& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    if (!QTest::qWaitFor([&window] { return !window.statusText().isEmpty(); }))
        return false;
    window.grid()->view()->setFocus();
    return true;
}

// "AbsoluteFileName" of the rows the grid shows, sorted.
inline QStringList shownFiles(const SongOverviewWindow& window) {
    const SongGridModel* grid = window.grid()->gridModel();
    QStringList files;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const int source = grid->sourceRow(grid->index(row, 0));
        if (source >= 0)
            files << window.songModel()->absoluteFileName(source);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// "AbsoluteFileName" of every record of the song table, sorted.
inline QStringList tableFiles(const SongOverviewWindow& window) {
    QStringList files;
    for (int row = 0; row < window.songModel()->rowCount(); ++row)
        files << window.songModel()->absoluteFileName(row);
    std::sort(files.begin(), files.end());
    return files;
}

// Puts the grid's focus on the song of a file.
inline bool focusSong(SongOverviewWindow& window, const QString& file) {
    const int row = window.songModel()->rowOf(file);
    if (row < 0)
        return false;
    window.grid()->setCurrentSourceRow(row);
    return window.grid()->currentSourceRow() == row;
}

} // namespace melovia::ui::testing
