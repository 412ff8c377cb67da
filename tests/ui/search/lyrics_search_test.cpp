// The search row's "Search lyrics too" switch and "Duplicate songs" button, driven through
// the real window on a folder of songs written by the test.

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

#include "core/settings/plugin_settings.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::settings::PluginSettings;
using melovia::ui::SongGridModel;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// Writes a UTF-8 byte order mark, one title line, the "---" separator and then the lyrics as
// given. Binary mode keeps the "\r\n" pairs unchanged on Windows too. The temporary stream closes
// at the end of the statement, so the file is complete on return; an existing file is replaced.
void writeSong(const QString& path, const std::string& title, const std::string& lyrics) {
    std::ofstream(path.toStdString(), std::ios::binary)
        << "\xEF\xBB\xBF#Title=" << title << "\r\n---\r\n"
        << lyrics;
}

// The titles of the song rows the grid shows, in order.
QStringList shownTitles(SongOverviewWindow& form) {
    SongGridModel* model = form.grid()->gridModel();
    QStringList titles;
    const int titleColumn = 0; // the grid shows "Title" first
    // A lambda cannot call itself by name, so the walk goes through a std::function captured by
    // reference. Group rows are entered but not listed, so the result is the same kind of flat
    // list whether the grid is grouped or not: two groups of two songs give four titles.
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, titleColumn, parent);
            if (model->isGroupRow(index)) {
                walk(index);
            } else {
                titles << index.data().toString();
            }
        }
    };
    walk({});
    return titles;
}

} // namespace

// The five songs form two twin sets. "Großer Gott" and "grosser gott!" match by title although
// their lyrics differ; "Nun ruhen alle Wälder" and "Abendlied" match by lyrics although one has an
// extra comma, a blank line and a small letter. "Joy to the World" stands alone. The folders live
// as long as the test object, and the slots run in the order declared.
class LyricsSearchTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and restores a.sng to e.sng, which undoes an edit of e.sng. It does
    // not remove f.sng, which a later test adds, so tests that count on five songs must stay ahead
    // of that one.
    void init() {
        QVERIFY(m_cache.isValid() && m_songs.isValid());
        // Must be set before a window is built, so that a cache placed by this variable lands in
        // the temporary folder and not in the user's own.
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
        const QString folder = m_songs.path();
        writeSong(folder + "/a.sng", "Großer Gott", "Großer Gott, wir loben dich\r\nHerr\r\n");
        writeSong(folder + "/b.sng", "Joy to the World", "Joy to the world\r\nthe Lord\r\n");
        writeSong(folder + "/c.sng", "Nun ruhen alle Wälder",
                  "Nun ruhen alle Wälder\r\nEs schläft die ganze Welt\r\n");
        writeSong(folder + "/d.sng", "grosser gott!", "Eine Kopie\r\nmit anderem Text\r\n");
        writeSong(folder + "/e.sng", "Abendlied",
                  "Nun ruhen alle Wälder,\r\n\r\nes schläft die ganze Welt\r\n");
    }

    void typingFindsLyricsOnlyWithTheSwitchOnAndTheSettingKeepsIt() {
        PluginSettings settings;
        {
            SongOverviewWindow form(windowContext(m_songs.path(), &settings));
            QVERIFY(showLoaded(form, m_songs.path()));
            auto* lyricsSwitch = form.findChild<QCheckBox*>("lyricsSearchSwitch");
            QVERIFY(lyricsSwitch != nullptr);
            QVERIFY(!lyricsSwitch->isChecked());
            QTest::keyClicks(form.grid()->searchField(), "welt");
            QVERIFY(shownTitles(form).isEmpty()); // no title or column holds it
            // The enabled button serves as the sign that the lyrics have been read; the lyrics
            // checks after it do not wait on their own.
            QTRY_VERIFY(form.findChild<QToolButton*>("duplicateSongsButton")->isEnabled());
            QCOMPARE(lyricsSwitch->text(), QStringLiteral("Search lyrics too"));
            lyricsSwitch->click();
            QCOMPARE(shownTitles(form), (QStringList{"Abendlied", "Nun ruhen alle Wälder"}));
            // This adds to the text already there, making "welt RUHEN". Both songs still match
            // because the words may stand on different lines and letter case does not count.
            QTest::keyClicks(form.grid()->searchField(), " RUHEN");
            QCOMPARE(shownTitles(form), (QStringList{"Abendlied", "Nun ruhen alle Wälder"}));
            QVERIFY(settings.searchLyrics());
        }
        // A second window on the same settings must start with the switch on, without a click.
        SongOverviewWindow again(windowContext(m_songs.path(), &settings));
        QVERIFY(showLoaded(again, m_songs.path()));
        QVERIFY(again.findChild<QCheckBox*>("lyricsSearchSwitch")->isChecked());
        QTRY_VERIFY(again.findChild<QToolButton*>("duplicateSongsButton")->isEnabled());
        // All words must be found: "loben" is in a.sng, but "erbarm" is in no song, so the list
        // stays empty.
        QTest::keyClicks(again.grid()->searchField(), "erbarm loben");
        QVERIFY(shownTitles(again).isEmpty());
        again.grid()->searchField()->clear();
        QTest::keyClicks(again.grid()->searchField(), "loben");
        QCOMPARE(shownTitles(again), QStringList{"Großer Gott"});
    }

    void duplicatesNarrowGroupAndCountThenReturnToAll() {
        SongOverviewWindow form(windowContext(m_songs.path()));
        QVERIFY(showLoaded(form, m_songs.path()));
        auto* button = form.findChild<QToolButton*>("duplicateSongsButton");
        QCOMPARE(button->text(), QStringLiteral("Duplicate songs"));
        QTRY_VERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        SongGridModel* model = form.grid()->gridModel();
        // Counts top-level rows only, which are the group rows here; the songs lie one level
        // below.
        QCOMPARE(model->rowCount(), 2); // two twin sets
        QCOMPARE(shownTitles(form).size(), 4);
        QVERIFY(shownTitles(form).contains("Abendlied"));
        QVERIFY(!shownTitles(form).contains("Joy to the World"));
        auto* count = form.findChild<QLabel*>("duplicateCountPanel");
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("2 twin sets, 4 songs"));
        // The same button switches the narrowed view off again, which brings back all five songs
        // and hides the count.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shownTitles(form).size(), 5);
        QVERIFY(!count->isVisible());
    }

    // A song another program adds, and a lyrics line our own write-back stores, reach the
    // lyrics search and the twin sets without F5.
    void changesOnDiskReachTheLyricsAndTheTwins() {
        SongOverviewWindow form(windowContext(m_songs.path()));
        QVERIFY(showLoaded(form, m_songs.path()));
        auto* lyricsSwitch = form.findChild<QCheckBox*>("lyricsSearchSwitch");
        auto* duplicates = form.findChild<QToolButton*>("duplicateSongsButton");
        QTRY_VERIFY(duplicates->isEnabled());
        lyricsSwitch->click();
        QTest::mouseClick(duplicates, Qt::LeftButton);
        QCOMPARE(shownTitles(form).size(), 4);

        writeSong(m_songs.path() + "/f.sng", "Joy to the world!", "Himmelsleiter\r\n");
        // The new title matches "Joy to the World" apart from case and the exclamation mark, so
        // both songs join the list: 4 + 2 = 6. The wait is needed because the window notices the
        // file by itself.
        QTRY_COMPARE(shownTitles(form).size(), 6); // a third twin set
        // Leaves the twin view first, so that the search runs over all songs.
        QTest::mouseClick(duplicates, Qt::LeftButton);
        QTest::keyClicks(form.grid()->searchField(), "himmelsleiter");
        QTRY_COMPARE(shownTitles(form), QStringList{"Joy to the world!"});

        // Our own write-back: lyrics typed in the preview of "Abendlied".
        form.grid()->searchField()->clear();
        // Shows that no song holds the word yet; otherwise the match at the end would prove
        // nothing.
        QTest::keyClicks(form.grid()->searchField(), "sternenzelt");
        QVERIFY(shownTitles(form).isEmpty());
        form.grid()->searchField()->clear();
        QTest::mouseClick(form.findChild<QToolBar*>("dxBarManager1Bar1")
                              ->widgetForAction(form.findChild<QAction*>("btnShowText")),
                          Qt::LeftButton);
        QTest::mouseClick(form.findChild<QToolBar*>("dxBarManager1Bar1")
                              ->widgetForAction(form.findChild<QAction*>("btnEdit")),
                          Qt::LeftButton);
        // The row is looked up by path, so the test does not depend on where the song is sorted.
        form.grid()->setCurrentSourceRow(form.songModel()->rowOf(m_songs.path() + "/e.sng"));
        auto* memo = form.findChild<QPlainTextEdit*>("SongMemo");
        memo->setFocus();
        // Moves the cursor to the end of the text, so the new word is appended and the existing
        // lyrics stay whole.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, "Sternenzelt");
        // The edit is ended as a user would end it, by leaving the memo and moving off the song,
        // before the word is searched for.
        form.grid()->view()->setFocus();
        QTest::keyClick(form.grid()->view(), Qt::Key_Down);
        QTest::keyClicks(form.grid()->searchField(), "sternenzelt");
        QTRY_COMPARE(shownTitles(form), QStringList{"Abendlied"});
    }

    void germanTexts() {
        SongOverviewWindow form(windowContext(m_songs.path(), nullptr, QStringLiteral("Deutsch")));
        QVERIFY(showLoaded(form, m_songs.path()));
        // Compares just the first 22 characters, which is the length of the expected text, and
        // leaves the rest of the caption open.
        QCOMPARE(form.findChild<QCheckBox*>("lyricsSearchSwitch")->text().left(22),
                 QStringLiteral("Auch im Liedtext suche"));
        QCOMPARE(form.findChild<QToolButton*>("duplicateSongsButton")->text(),
                 QStringLiteral("Doppelte Lieder"));
    }

private:
    QTemporaryDir m_cache;
    QTemporaryDir m_songs;
};

QTEST_MAIN(LyricsSearchTest)
#include "lyrics_search_test.moc"
