// A bulk edit through the window: how long setting the author of every selected song takes
// (plan, write-backs, one grid update), and how long its undo takes. Prints figures, asserts
// nothing.
//
//   bulk_edit_benchmark [SONGS]      (default 1000; QT_QPA_PLATFORM=offscreen is fine)

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

#include "core/settings/plugin_settings.h"
#include "ui/bulk/bulk_edit_dialog.h"
#include "ui/bulk/bulk_edit_summary.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview_window.h"

namespace {

// Generates a folder of songs that all carry the author "Paul Gerhard", then has the window change
// every one to "Paul Gerhardt", so the new value differs from the stored one in each file. main
// builds and loads the window first, selects all rows, and lays down the dialog's answer before it
// triggers the edit. The undo is timed last because it needs that edit to have happened.
void writeCatalogue(const QString& folder, int songs) {
    for (int i = 0; i < songs; ++i) {
        std::ofstream out(QStringLiteral("%1/Lied %2.sng").arg(folder).arg(i).toStdString(),
                          std::ios::binary);
        out << "#Title=Lied " << i << "\r\n#Author=Paul Gerhard\r\n#CCLI=" << (100000 + i)
            << "\r\n#SongQA=tC\r\n---\r\nBefiehl du deine Wege\r\nund was dein Herze kränkt\r\n"
               "\r\nder allertreusten Pflege\r\ndes, der den Himmel lenkt\r\n";
    }
}

// Goes through nanoseconds to keep the fraction that whole milliseconds would drop: 2,500,000 ns
// gives 2.5.
double ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int songs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    // Declared before the window, so it is destroyed after it; the songs stay on disk as long as
    // the window lives.
    QTemporaryDir folder;
    writeCatalogue(folder.path(), songs);

    // The context holds only a pointer to these settings, so they must outlive the window built
    // from it.
    melovia::settings::PluginSettings settings;
    melovia::ui::SongOverviewWindow::Context context;
    context.settings = &settings;
    context.hostLanguage = QStringLiteral("English");
    melovia::ui::SongOverviewWindow form(context);
    form.setSongFolder(folder.path());
    // Has to be set before show(): the window then counts as shown without appearing on the
    // screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.QWidget::show();
    QApplication::processEvents();
    form.loadSongs();
    form.findChild<QAction*>(QStringLiteral("btnEdit"))->setChecked(true);
    // Must follow loadSongs(), since only rows that are already in the view can be selected.
    form.grid()->view()->selectAll();
    melovia::ui::BulkEditSummary::setRecordOnly(true);

    QElapsedTimer timer;
    melovia::ui::BulkEditDialog::setNextAnswer(QStringLiteral("Author"),
                                               QStringLiteral("Paul Gerhardt"));
    timer.start();
    form.findChild<QAction*>(QStringLiteral("btnSetForSelection"))->trigger();
    const double bulk = ms(timer);
    // Only the first line of the summary is printed. It is fetched after the time was taken, so it
    // adds nothing to the figure.
    const QString summary = melovia::ui::BulkEditSummary::takeLastText().section(u'\n', 0, 0);
    std::printf("bulk edit of %d songs (author): %.0f ms (%s)\n", songs, bulk, qPrintable(summary));

    timer.restart();
    form.findChild<QAction*>(QStringLiteral("actUndo"))->trigger();
    std::printf("undo of it: %.0f ms\n", ms(timer));
    return 0;
}
