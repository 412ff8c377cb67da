// The song overview over a large catalogue: how long the load, the status count, a sort and
// scrolling take. Prints figures, asserts nothing.
//
//   song_overview_window_benchmark [SONGS]      (default 50000; QT_QPA_PLATFORM=offscreen is fine)

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <fstream>

#include "core/catalogue/song_catalogue.h"
#include "core/settings/plugin_settings.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

namespace {

// Song i goes to folder i / 500, so song 1234 becomes "Teil 2/Lied 1234.sng" with the title "Gnade
// Gnade 1234". The number at the end keeps titles distinct although the words repeat, while
// authors and composers recur every 977 and 613 songs.
void writeCatalogue(const QString& folder, int songs) {
    const char* words[] = {"Lobe", "Herr", "Gnade", "Licht", "Amazing", "Grace", "Nacht", "Stern"};
    for (int i = 0; i < songs; ++i) {
        const QString sub = QStringLiteral("%1/Teil %2").arg(folder).arg(i / 500);
        // std::ofstream does not create folders, so the first song of each group of 500 has to
        // make its own.
        if (i % 500 == 0)
            QDir().mkpath(sub);
        // Binary mode keeps each "\r\n" as written; text mode on Windows would turn it into
        // "\r\r\n".
        std::ofstream out(QStringLiteral("%1/Lied %2.sng").arg(sub).arg(i).toStdString(),
                          std::ios::binary);
        out << "#Title=" << words[i % 8] << ' ' << words[(i / 8) % 8] << ' ' << i << "\r\n"
            << "#Author=Autor " << (i % 977) << "\r\n#Melody=Komponist " << (i % 613)
            << "\r\n#CCLI=" << (100000 + i) << "\r\n#SongQA=tC\r\n---\r\nStrophe\r\n";
    }
}

double ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QString::toInt gives 0 for text that is not a number, and the run then goes on with an empty
    // catalogue.
    const int songs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    writeCatalogue(folder.path(), songs);
    std::printf("catalogue of %d songs written in %.0f ms\n", songs, ms(timer));

    {
        // A baseline for the load figures below: what they show beyond this is roughly the
        // window's share. The inner scope frees these rows before the window loads its own.
        melovia::catalogue::SongCatalogue alone;
        timer.restart();
        alone.loadSongs(melovia::ui::toU16(folder.path()));
        std::printf("scan alone, no window: %.0f ms\n", ms(timer));
    }

    melovia::settings::PluginSettings settings;
    melovia::ui::SongOverviewWindow::Context context;
    // The context takes a pointer, so the settings are declared before the window and thus
    // destroyed after it.
    context.settings = &settings;
    context.hostLanguage = QStringLiteral("Deutsch");
    melovia::ui::SongOverviewWindow form(context);
    form.setSongFolder(folder.path());
    form.resize(1280, 800);
    // Has to be set before show(): the widget then counts as visible and is laid out, but does not
    // appear on the screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    // The qualified call runs QWidget's show() even if the window class has a function of that
    // name.
    form.QWidget::show();
    QApplication::processEvents();
    QApplication::processEvents();

    // The second run loads over the rows of the first, so replacing a full table is timed as well.
    for (int run = 1; run <= 2; ++run) {
        timer.restart();
        form.loadSongs(); // scan, model reset, grid sort, status count, first row
        std::printf("load %d (scan + reset + sort by title + count): %.0f ms, status \"%s\"\n", run,
                    ms(timer), qPrintable(form.statusText()));
    }

    auto* view = form.grid()->view();
    timer.restart();
    for (int i = 0; i < 100; ++i)
        form.statusText();
    QApplication::processEvents();

    const int frames = 200;
    timer.restart();
    QScrollBar* bar = view->verticalScrollBar();
    for (int i = 0; i < frames; ++i) {
        // The product is formed in 64 bits: a maximum of 20,000,000 times 199 is 3,980,000,000,
        // too much for a 32-bit int. The jumps start at 0 and end at 199/200 of the range.
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * i / frames));
        // repaint() paints at once, where update() would let several jumps merge into one paint.
        view->viewport()->repaint();
    }
    std::printf("scrolling: %d jumps with repaint, %.2f ms per frame\n", frames,
                ms(timer) / frames);

    // The cast gives null when the view is not a QTreeView, and the sort is then left out of the
    // figures.
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        for (int section = 0; section < tree->header()->count(); ++section) {
            // The column is looked up by its header text, so its position does not matter; without
            // such a header no sort figure is printed.
            if (tree->model()->headerData(section, Qt::Horizontal).toString() ==
                QLatin1String("Musik")) {
                timer.restart();
                tree->sortByColumn(section, Qt::AscendingOrder);
                view->viewport()->repaint();
                std::printf("sort by \"Musik\" with repaint: %.0f ms\n", ms(timer));
                break;
            }
        }
    }

    timer.restart();
    const auto* model = form.songModel();
    qsizetype characters = 0;
    // Reads through the model directly, without the view. Adding up the lengths puts every string
    // that was read to use.
    for (int row = 0; row < model->rowCount(); ++row)
        characters += model->index(row, 3).data().toString().size();
    std::printf("model: every title read once through Qt::DisplayRole: %.0f ms (%lld chars)\n",
                ms(timer), static_cast<long long>(characters));
    return 0;
}
