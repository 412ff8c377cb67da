// How fast the song grid answers at catalogue sizes a large church reaches: the first view,
// each keystroke of the instant search, sorting and grouping. Runs offscreen by default.
//
//   grid_search_benchmark [SONGS] [--cpu]   (default 50000 songs; --cpu: processor time
//                                           of the UI thread instead of the wall clock)

#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

// Fills a table model with invented songs and times the search, sort and grouping work on it,
// first in the bare grid model and then in the complete view. Every timed step goes through
// measure(), which also runs the pending events. The order of steps in main is part of the
// measurement: a first keystroke, a first sort or an ungrouped search means something only before
// the steps that follow it. The source model is handed over by address, so it has to outlive both
// the bare model and the grid.
constexpr int recordColumns = 30;

// Rows held as values, read on demand like the window's model over the song table.
class SyntheticSongModel : public QAbstractTableModel {
public:
    explicit SyntheticSongModel(int songs);
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return recordColumns; }
    // Display and edit role give the same stored value, any other role an empty one. The index is
    // not checked, so it must be valid and within the table.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        return m_rows[static_cast<std::size_t>(index.row())]
                     [static_cast<std::size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            return melovia::ui::songRecordFields().value(section);
        }
        return {};
    }

private:
    // One fixed array per song, filled in the constructor and not changed afterwards, which is why
    // the model needs no change signals.
    std::vector<std::array<QVariant, recordColumns>> m_rows;
};

// Draws with replacement, so a word can occur twice in one result; a count of 0 gives an empty
// string.
QString pick(QRandomGenerator& random, const QStringList& words, int count) {
    QStringList chosen;
    for (int i = 0; i < count; ++i) {
        chosen.append(words[random.bounded(static_cast<int>(words.size()))]);
    }
    return chosen.join(QChar(' '));
}

// The fixed seed gives the same catalogue on every run with the same song count, so figures can be
// compared. All values come from one random sequence: adding, dropping or moving a draw changes
// everything drawn after it. Accents and umlauts are in the word list on purpose for the search,
// as the typed texts in main are written without them.
SyntheticSongModel::SyntheticSongModel(int songs) {
    const QStringList words{"Großer",  "Gott",    "wir",      "loben",   "dich",         "Herr",
                            "Jésus",   "Lumière", "Freude",   "schöner", "Götterfunken", "Licht",
                            "amazing", "grace",   "holy",     "night",   "Zion",         "Tochter",
                            "Wächter", "singen",  "Tür",      "König",   "Herrlichkeit", "Ehre",
                            "Frieden", "Segen",   "Hoffnung", "Glaube",  "Liebe",        "Weg"};
    const QStringList names{"Paul Gerhardt", "Martin Luther",  "Joachim Neander", "John Newton",
                            "Isaac Watts",   "Charles Wesley", "Fanny Crosby",    "Ignaz Franz"};
    const QStringList keys{"C", "D", "E", "F", "G", "A", "B", "Es", "As", "Bb", "F#", "Db"};
    QRandomGenerator random(4711);
    m_rows.resize(static_cast<std::size_t>(songs));
    for (int row = 0; row < songs; ++row) {
        auto& r = m_rows[static_cast<std::size_t>(row)];
        // bounded(4) gives 0 to 3, so a title has 2 to 5 words.
        const QString title = pick(random, words, 2 + random.bounded(4));
        // 200 folders: at 50,000 songs each holds about 250, which gives the grouping large
        // groups.
        const QString folder = QStringLiteral("\\Folder %1").arg(random.bounded(200));
        // The two-argument arg() fills %1 and %2 in one pass, and the second call fills %3. Row 5
        // in folder 12 becomes "/songs\Folder 12/<title> 5.sng"; the row number keeps paths unique
        // where titles repeat.
        r[0] = QStringLiteral("/songs%1/%2 %3.sng").arg(folder, title).arg(row);
        r[1] = folder;
        r[2] = QStringLiteral("%1 %2.sng").arg(title).arg(row);
        r[3] = title;
        r[4] = random.bounded(3) == 0 ? pick(random, words, 3) : QString();
        r[5] = keys[random.bounded(static_cast<int>(keys.size()))];
        r[6] = names[random.bounded(static_cast<int>(names.size()))];
        r[7] = names[random.bounded(static_cast<int>(names.size()))];
        // Each of these nine columns is filled in about half of the rows, so the search meets
        // empty cells as well as text.
        for (int column = 8; column <= 16; ++column) {
            r[static_cast<std::size_t>(column)] =
                random.bounded(2) == 0 ? pick(random, words, 2) : QString();
        }
        r[17] = random.bounded(2) == 0;
        r[18] = QVariant();
        r[19] = random.bounded(4) == 0 ? pick(random, words, 8) : QString();
        r[20] = QString();
        for (int column = 21; column <= 25; ++column) {
            r[static_cast<std::size_t>(column)] = random.bounded(3);
        }
        for (int column = 26; column <= 28; ++column) {
            r[static_cast<std::size_t>(column)] =
                random.bounded(3) == 0 ? pick(random, words, 3) : QString();
        }
        // Counts from 1 and sits in the last column, recordColumns - 1; a new column needs the
        // constant raised too.
        r[29] = row + 1;
    }
}

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Processor time of this thread: on a busy machine the wall clock also counts other programs.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are both brought to milliseconds: 1 s and 500,000,000 ns give 1000 +
    // 500 = 1500.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Set while main reads the arguments, before the first measure() call, so all measured figures of
// a run use the same clock.
bool useCpuTime = false;

// Runs the step exactly once and returns its cost in milliseconds. Both clocks are started either
// way; the flag only picks which one is reported. Processor time leaves out work done on other
// threads and time spent waiting.
template <typename Step> double measure(Step&& step) {
    QElapsedTimer timer;
    const double cpuStart = threadCpuMs();
    timer.start();
    step();
    QCoreApplication::processEvents(); // the repaint belongs to the answer
    return useCpuTime ? threadCpuMs() - cpuStart : elapsedMs(timer);
}

// Types the text letter by letter, then deletes it again; prints the median and the slowest
// keystroke (with the text it left in the field) and gives back the slowest time.
double typeAndReport(const char* label, QLineEdit& field, const QString& text,
                     const melovia::ui::SongGridView& grid) {
    // The text is kept beside its time, because sorting loses the order of typing and the slowest
    // keystroke could no longer be named.
    std::vector<std::pair<double, QString>> times;
    const auto type = [&](qsizetype length) {
        const QString typed = text.left(length);
        times.emplace_back(measure([&] { field.setText(typed); }), typed);
    };
    // A text of n letters gives 2n timings: "grosser gott" has 12 letters, so 12 are timed while
    // typing and 12 while deleting, the last one with an empty field.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        type(i);
    }
    // Read here, while the whole text is still in the field; after the deletion the count would no
    // longer belong to the search.
    const int found = grid.visibleSongCount();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        type(i);
    }
    std::sort(times.begin(), times.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // With an even number of timings, the median shown is the upper of the middle two: index 12 of
    // 24. The text must not be empty, or there would be no timing to read.
    std::printf("%-44s median %7.2f ms  max %7.2f ms at \"%s\"  (%zu keystrokes, %d songs found)\n",
                label, times[times.size() / 2].first, times.back().first,
                qPrintable(times.back().second), times.size(), found);
    return times.back().first;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which chooses its platform when it is constructed. A platform
    // already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int songs = 50000;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == QLatin1String("--cpu")) {
            useCpuTime = true;
        } else {
            // Whatever is not --cpu is taken as the song count. Text that is no number converts to
            // 0 and is raised to 1, so the table has at least one row.
            songs = std::max(1, argument.toInt());
        }
    }
    std::printf("times are %s\n", useCpuTime ? "processor time of the UI thread" : "wall clock");

    QElapsedTimer timer;
    timer.start();
    SyntheticSongModel source(songs);
    std::printf("synthetic catalogue of %d songs built in %.1f ms\n", songs, elapsedMs(timer));

    {
        // The block ends this model's life before the grid is created, so the two do not work on
        // the source at the same time.
        melovia::ui::SongGridModel model;
        model.setSourceModel(&source);
        QList<int> columns;
        // The positions collected are those of the grid's columns, not of the source's 30, and
        // only text columns are searched.
        for (int c = 0; c < melovia::ui::gridColumnCount; ++c) {
            if (melovia::ui::isTextKind(
                    melovia::ui::gridColumns()[static_cast<std::size_t>(c)].kind)) {
                columns.append(c);
            }
        }
        model.setSearchColumns(columns);
        std::printf("%-44s %7.2f ms\n", "model alone: first keystroke, keys not folded",
                    measure([&] { model.setSearchText(QStringLiteral("g")); }));
        std::vector<double> times;
        const QString text = QStringLiteral("grosser gott");
        for (qsizetype i = 1; i <= text.size(); ++i) {
            times.push_back(measure([&] { model.setSearchText(text.left(i)); }));
        }
        std::sort(times.begin(), times.end());
        std::printf("%-44s median %7.2f ms  max %7.2f ms\n", "model alone: typing \"grosser gott\"",
                    times[times.size() / 2], times.back());
    }
    melovia::ui::SongGridView grid;
    grid.resize(1200, 700);
    grid.show();
    grid.applyHiddenColumns({});
    // Settles the events of showing the empty window now; otherwise measure() would count them as
    // part of the first view.
    QCoreApplication::processEvents();
    std::printf("%-44s %7.2f ms\n", "first view, sorted by title",
                measure([&] { grid.setSourceModel(&source); }));
    QLineEdit& field = *grid.searchField();
    // Keeps the event loop turning until the index reports ready, so the keystrokes timed below do
    // not include folding the keys. The loop has no time limit and relies on that report.
    std::printf("%-44s %7.2f ms\n", "folding the search keys in idle time", measure([&] {
                    while (!grid.gridModel()->searchIndexReady()) {
                        QCoreApplication::processEvents();
                    }
                }));
    std::printf("%-44s %7.2f ms\n", "first keystroke",
                measure([&] { field.setText(QStringLiteral("g")); }));
    // Not timed: it only brings the field back to empty, where the typing run starts.
    field.clear();
    double plainMax = typeAndReport("typing \"grosser gott\" and deleting it", field,
                                    QStringLiteral("grosser gott"), grid);
    // Keeps the slower of the two ungrouped runs for the closing line; the grouped run is reported
    // separately.
    plainMax = std::max(plainMax, typeAndReport("typing \"jesus lumiere\" and deleting it", field,
                                                QStringLiteral("jesus lumiere"), grid));
    // The field is empty again at this point, since the run before deleted its text, so the whole
    // catalogue is grouped and not a search result.
    std::printf("%-44s %7.2f ms\n", "group by folder, then key", measure([&] {
                    grid.setGroupedColumns({QStringLiteral("Folder"), QStringLiteral("Key")});
                }));
    const double groupedMax = typeAndReport("typing \"grosser gott\" while grouped", field,
                                            QStringLiteral("grosser gott"), grid);
    // Grouping is taken off first so that the two sorts work on the plain list.
    grid.setGroupedColumns({});
    std::printf("%-44s %7.2f ms\n", "sort by author (first time)",
                measure([&] { grid.gridModel()->sort(7, Qt::AscendingOrder); }));
    // Has to follow the ascending sort of the same column: the figure shows what turning the order
    // round costs once that column has been sorted.
    std::printf("%-44s %7.2f ms\n", "sort by author descending (ranks kept)",
                measure([&] { grid.gridModel()->sort(7, Qt::DescendingOrder); }));
    std::printf("slowest keystroke at %d songs: plain %.2f ms, grouped %.2f ms (goal <= 16 ms, "
                "one frame at 60 Hz)\n",
                songs, plainMax, groupedMax);
    return 0;
}
