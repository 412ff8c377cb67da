// A user's settings file outlives every rename of our types: fixtures/settings/Melovia.cfg
// is in the form the build before the renames wrote (placement under "TMeloviaForm", hidden
// columns by German caption, the order of all columns by field name), and the window must
// open as the user left it and write the file back as it was.

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/settings/plugin_settings.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview_window.h"

using melovia::settings::PluginSettings;
using melovia::ui::SongOverviewWindow;

namespace {

const QString fixture = QStringLiteral(MELOVIA_TEST_SOURCE_DIR "/fixtures/settings/Melovia.cfg");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The captions of the grid's header as the user sees them, left to right.
QStringList visibleCaptions(const SongOverviewWindow& window) {
    const auto* view = qobject_cast<QTreeView*>(window.grid()->view());
    QStringList captions;
    if (view == nullptr)
        return captions;
    const QHeaderView* header = view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            captions << view->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return captions;
}

} // namespace

class EarlierSettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void windowOpensAsLeftAndWritesTheFileBackUnchanged();
};

void EarlierSettingsFileTest::windowOpensAsLeftAndWritesTheFileBackUnchanged() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Korvane/Melovia.cfg"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Korvane"))));
    QVERIFY(QFile::copy(fixture, file));
    PluginSettings settings;
    QCOMPARE(settings.load(file.toStdString()), std::nullopt);

    {
        SongOverviewWindow window(melovia::ui::testing::windowContext(folder.path(), &settings,
                                                                      QStringLiteral("Deutsch")));

        QCOMPARE(window.pos(), QPoint(60, 40));
        QCOMPARE(window.size(), QSize(720, 520));
        QVERIFY(!window.isMaximized());
        const QStringList captions = visibleCaptions(window);
        QCOMPARE(captions.mid(0, 4),
                 (QStringList{QStringLiteral("Text (Author)"), QStringLiteral("Titel"),
                              QStringLiteral("Originaltitel"), QStringLiteral("Tonart")}));
        for (const char* hidden : {"Musik", "Titel #2", "Titel #3", "Titel #4", "Ordner"})
            QVERIFY2(!captions.contains(QLatin1String(hidden)), hidden);
        QVERIFY(!captions.contains(QString::fromUtf8("\xC3\x9C"
                                                     "bersetzung")));
        // The publisher's quality check is never shown.
        QVERIFY(!captions.contains(QLatin1String("Publisher")));
        QCOMPARE(captions.size(), 28 - 7);
        QVERIFY(window.grid()->printVisibleColumns());
    }

    QCOMPARE(settings.save(), std::nullopt);
    QCOMPARE(readAll(file), readAll(fixture));
}

QTEST_MAIN(EarlierSettingsFileTest)
#include "earlier_settings_file_test.moc"
