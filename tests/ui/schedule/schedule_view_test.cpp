// "Load Schedule": the grid switches to the songs of the host's autosaved schedule.

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

#include "core/catalogue/song_catalogue.h"
#include "support/schedule_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/schedule/schedule_loader.h"
#include "ui/schedule/schedule_view.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::environment::PathStyle;
using melovia::ui::MessageBox;
using melovia::ui::ScheduleLoader;
using melovia::ui::ScheduleView;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// The result tells of the click, not of the schedule: tests expect true even when the schedule
// file cannot be read.
bool loadSchedule(SongOverviewWindow& form) {
    return clickToolButton(form, QStringLiteral("btnLoadSchedule"));
}

// Tries a real open instead of looking at permission bits, which would not tell of a root user or
// of a file locked by sharing mode.
bool readable(const QString& file) {
    QFile probe(file);
    return probe.open(QIODevice::ReadOnly);
}

// A schedule file that exists but cannot be opened, as while the host writes it. On Windows
// it is held open without sharing, as the host does; elsewhere its permissions go, and a user
// who reads every file (root) gets a link to a kernel file that only takes writes.
class Unopenable {
public:
    explicit Unopenable(const QString& file) {
#ifdef Q_OS_WIN
        // _SH_DENYRW refuses other opens for reading and writing while this handle lives. The cast
        // holds because wchar_t has 16 bits on Windows.
        m_held = _wsopen(reinterpret_cast<const wchar_t*>(file.utf16()), _O_RDWR | _O_BINARY,
                         _SH_DENYRW);
        // Getting the handle is not enough: a second open must really fail before the file counts
        // as unopenable.
        m_made = m_held >= 0 && !readable(file);
#else
        QFile::setPermissions(file, QFileDevice::Permissions{});
        // For an ordinary user the missing permissions suffice. Root passes them by and goes on to
        // the link below.
        if (!readable(file)) {
            m_made = true;
            return;
        }
        // A link cannot be made over an existing name, so the schedule file has to go first.
        QFile::remove(file);
        const QString writeOnly = QStringLiteral("/proc/sys/vm/compact_memory");
        // The kernel file need not exist on every system. The chain stops at the first step that
        // fails, and the last one proves that this user cannot read through the link.
        m_made = QFileInfo(writeOnly).isFile() && QFile::link(writeOnly, file) && !readable(file);
#endif
    }
    // Closes the handle before the fixture deletes its folder, provided the object is declared
    // after the fixture; Windows would not remove a file held this way.
    ~Unopenable() {
        release();
    }
    // Two copies would close the same handle twice.
    Unopenable(const Unopenable&) = delete;
    Unopenable& operator=(const Unopenable&) = delete;

    bool made() const {
        return m_made;
    }
    // The host is done with the file.
    void release() {
#ifdef Q_OS_WIN
        // The exchange leaves -1 behind, so the destructor's call after an explicit release does
        // nothing. On other systems there is no handle, and the test itself must remove the
        // unreadable file.
        if (m_held >= 0)
            _close(std::exchange(m_held, -1));
#endif
    }

private:
    bool m_made = false;
#ifdef Q_OS_WIN
    int m_held = -1;
#endif
};

bool showsSchedule(const SongOverviewWindow& form) {
    return form.songModel()->showsSchedule();
}

} // namespace

class ScheduleViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void songEntriesAreRecognisedByExtension_data();
    void songEntriesAreRecognisedByExtension();
    void showsTheScheduleSongsInScheduleOrder();
    void loadingAgainGivesTheSameRowsWithHigherIndexes();
    void withoutScheduleFileTheGridShowsAnEmptyList();
    void missingSongsAreNamedAndTheOthersShownInOrder();
    void missingSongInTheScheduleViewShowsTheOthers();
    void missingSongMessageInGerman();
    void unopenableScheduleFileKeepsTheCatalogue();
    void songOutsideTheBaseFolderHasNoFolder();
    void f5KeepsTheScheduleAndCountsItsRows();
    void focusChangeIsHeardOnceTheScheduleIsShown();
};

void ScheduleViewTest::init() {
    // The last text is shared by all tests of the run; taking it drops what an earlier one left.
    MessageBox::takeLastText();
    // An unexpected box is answered, and its text fails the test that looks for none.
    MessageBox::setNextAnswer(QMessageBox::Ok);
}

void ScheduleViewTest::songEntriesAreRecognisedByExtension_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("song");
    QTest::newRow("lower case") << QStringLiteral("/s/a.sng") << true;
    QTest::newRow("capitals") << QStringLiteral("/s/a.SNG") << true;
    QTest::newRow("mixed case") << QStringLiteral("a.Sng") << true;
    QTest::newRow("picture") << QStringLiteral("/s/a.jpg") << false;
    // The extension counts in the last part of the path alone: "readme" has none, whatever its
    // folder is called.
    QTest::newRow("sng in a folder name only") << QStringLiteral("/s.sng/readme") << false;
    QTest::newRow("longer extension") << QStringLiteral("/s/a.sngx") << false;
    QTest::newRow("no file name") << QString() << false;
}

void ScheduleViewTest::songEntriesAreRecognisedByExtension() {
    QFETCH(QString, fileName);
    QFETCH(bool, song);
    // The path style is fixed, so the slashes in the rows mean the same on every platform.
    QCOMPARE(ScheduleLoader::isSongEntry(fileName, PathStyle::Posix), song);
}

void ScheduleViewTest::showsTheScheduleSongsInScheduleOrder() {
    ScheduleFixture fixture;
    const QString zion =
        fixture.writeSong(QStringLiteral("Advent/Zion.sng"), QStringLiteral("Zion"));
    const QString amazing =
        fixture.writeSong(QStringLiteral("Amazing.SNG"), QStringLiteral("Amazing Grace"));
    const QString mond = fixture.writeSong(QStringLiteral("Mond.Sng"), QStringLiteral("Mond"));
    // A relative entry, an absolute one in capitals, a picture, mixed case, a song twice.
    fixture.writeSchedule({QStringLiteral("Advent/Zion.sng"), amazing,
                           fixture.songPath(QStringLiteral("Bild.jpg")), mond, zion});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QCOMPARE(form.statusText(), QStringLiteral("3 Songs"));
    QCOMPARE(shownFiles(form).first(), amazing); // the catalogue sorted by title

    QVERIFY(loadSchedule(form));
    QVERIFY2(showsSchedule(form), qPrintable(MessageBox::takeLastText()));
    // Five entries give four rows: the picture is dropped, the relative entry resolves to the same
    // path as the absolute one, and Zion appears twice because repeats are kept.
    QCOMPARE(shownFiles(form), (QStringList{zion, amazing, mond, zion}));
    QCOMPARE(form.focusedFileName(), zion);
    // A single key: the schedule order replaces the title sort instead of being added to it.
    QCOMPARE(form.grid()->gridModel()->sortKeys().size(), 1);
    const QList<int> indexes = shownScheduleIndexes(form);
    QVERIFY(std::is_sorted(indexes.begin(), indexes.end()));
    QVERIFY(indexes.first() > 3); // the counter goes on from the catalogue's scan
    // Loading the schedule leaves the status bar alone.
    QCOMPARE(form.statusText(), QStringLiteral("3 Songs"));
    // The schedule has a table of its own; the catalogue keeps its three songs.
    QCOMPARE(form.songCatalogue().songs().rowCount(), 3);
    // A picture in the schedule is normal and brings no message.
    QCOMPARE(MessageBox::takeLastText(), QString());
}

void ScheduleViewTest::loadingAgainGivesTheSameRowsWithHigherIndexes() {
    ScheduleFixture fixture;
    // The titles run against the file names, so schedule order (a, b) and title order (b, a)
    // cannot be confused.
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("Zz"));
    const QString b = fixture.writeSong(QStringLiteral("b.sng"), QStringLiteral("Aa"));
    fixture.writeSchedule({a, b});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(loadSchedule(form));
    const QList<int> first = shownScheduleIndexes(form);
    // The user sorts by title, then loads again: schedule order comes back.
    form.grid()->sortBy(QStringLiteral("Title"), Qt::AscendingOrder);
    QCOMPARE(shownFiles(form), (QStringList{b, a}));
    QVERIFY(loadSchedule(form));
    QCOMPARE(shownFiles(form), (QStringList{a, b}));
    const QList<int> second = shownScheduleIndexes(form);
    QCOMPARE(second.size(), 2);
    // Even the lowest index of the second load lies above the highest of the first: the counter is
    // not set back between loads.
    QVERIFY(second.first() > first.last());
}

void ScheduleViewTest::withoutScheduleFileTheGridShowsAnEmptyList() {
    ScheduleFixture fixture;
    fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    // No schedule was written, so the autosave file does not exist. That counts as an empty
    // schedule: the view switches without a message, unlike for a file that exists but cannot be
    // opened.
    QVERIFY(loadSchedule(form));
    QVERIFY(showsSchedule(form));
    QCOMPARE(shownFiles(form), QStringList{});
    QCOMPARE(form.focusedFileName(), QString());
    QCOMPARE(MessageBox::takeLastText(), QString());
}

void ScheduleViewTest::missingSongsAreNamedAndTheOthersShownInOrder() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString c = fixture.writeSong(QStringLiteral("c.sng"), QStringLiteral("C"));
    const QString e = fixture.writeSong(QStringLiteral("e.sng"), QStringLiteral("E"));
    const QString gone = fixture.songPath(QStringLiteral("gone.sng"));
    const QString lost = fixture.songPath(QStringLiteral("lost.sng"));
    // The order e, a, c follows neither name nor title, and the missing songs stand between
    // readable ones, so a load that stopped at the first gap or sorted the rest would show.
    fixture.writeSchedule({e, gone, a, lost, c});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    const int boxes = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(loadSchedule(form));
    // One message names every missing song; the grid shows the others in schedule order.
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    const QString text = MessageBox::takeLastText();
    QVERIFY2(text.contains(gone) && text.contains(lost), qPrintable(text));
    QVERIFY(showsSchedule(form));
    QCOMPARE(shownFiles(form), (QStringList{e, a, c}));
    QCOMPARE(form.focusedFileName(), e);
}

void ScheduleViewTest::missingSongInTheScheduleViewShowsTheOthers() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString c = fixture.writeSong(QStringLiteral("c.sng"), QStringLiteral("C"));
    fixture.writeSchedule({c, a});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(loadSchedule(form));
    QCOMPARE(shownFiles(form), (QStringList{c, a}));

    // The readable songs come in the opposite order this time, so rows left over from the first
    // load would be noticed.
    fixture.writeSchedule({a, fixture.songPath(QStringLiteral("gone.sng")), c});
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(loadSchedule(form));
    QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("gone.sng")));
    QVERIFY(showsSchedule(form));
    QCOMPARE(shownFiles(form), (QStringList{a, c}));
    QCOMPARE(form.focusedFileName(), a);
}

// The message is in the window's language; the system's reason may follow in its own.
void ScheduleViewTest::missingSongMessageInGerman() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString gone = fixture.songPath(QStringLiteral("gone.sng"));
    fixture.writeSchedule({a, gone});
    SongOverviewWindow::Context context = fixture.context();
    // The language must be set before the window is built from the context.
    context.hostLanguage = QStringLiteral("Deutsch");
    SongOverviewWindow form(context);
    QVERIFY(showLoaded(form, fixture.songFolder()));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(loadSchedule(form));
    const QString text = MessageBox::takeLastText();
    QVERIFY2(text.startsWith(QStringLiteral("Diese Songs des Ablaufplans konnten nicht gelesen "
                                            "werden und werden nicht angezeigt:\nDie Datei \"") +
                             gone + QStringLiteral("\" kann nicht ge\u00f6ffnet werden. ")),
             qPrintable(text));
}

void ScheduleViewTest::unopenableScheduleFileKeepsTheCatalogue() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString b = fixture.writeSong(QStringLiteral("b.sng"), QStringLiteral("B"));
    // The schedule holds only b and the catalogue a and b, so the shown files tell which of the
    // two is on the screen.
    fixture.writeSchedule({b});
    // Taken before the window loads, so the first click on the button already meets the unreadable
    // file.
    Unopenable held(fixture.autosaveFile());
    if (!held.made())
        QSKIP("no file here that this user cannot open");
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(loadSchedule(form));
    QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("Autosave.col")));
    // The failure comes before any switch: the grid still shows the catalogue, and the message
    // names the schedule file.
    QVERIFY(!showsSchedule(form));
    QCOMPARE(shownFiles(form), (QStringList{a, b}));

    // In the schedule view the same error leaves the emptied schedule on the screen.
    held.release();
    // The order matters: Windows needs the handle closed before the file can go, and elsewhere the
    // file without permissions, or the link in its place, must go before a new schedule can be
    // written under that name.
    QFile::remove(fixture.autosaveFile());
    fixture.writeSchedule({b});
    QVERIFY(loadSchedule(form));
    QCOMPARE(shownFiles(form), QStringList{b});
    const Unopenable heldAgain(fixture.autosaveFile());
    // No skip here: the same trick worked at the start of this test, so a failure now is a real
    // one.
    QVERIFY(heldAgain.made());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(loadSchedule(form));
    QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("Autosave.col")));
    QVERIFY(showsSchedule(form));
    // Song b was on the screen before this load, so the empty list shows that the old rows are
    // cleared and not kept.
    QCOMPARE(shownFiles(form), QStringList{});
    QCOMPARE(form.focusedFileName(), QString());
}

void ScheduleViewTest::songOutsideTheBaseFolderHasNoFolder() {
    ScheduleFixture fixture;
    // The second fixture has a temporary folder of its own. Both songs lie in a subfolder "Lob",
    // so they differ only in the base folder above it.
    ScheduleFixture elsewhere;
    const QString inside = fixture.writeSong(QStringLiteral("Lob/a.sng"), QStringLiteral("A"));
    const QString outside = elsewhere.writeSong(QStringLiteral("Lob/b.sng"), QStringLiteral("B"));
    fixture.writeSchedule({inside, outside});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(loadSchedule(form));
    const auto& table = form.songCatalogue().schedule();
    QCOMPARE(table.rowCount(), 2);
    // The folder is given relative to the song folder with a leading separator: "/Lob" here,
    // "\Lob" on Windows.
    QCOMPARE(table.row(0).text(melovia::catalogue::SongColumn::Folder),
             QDir::toNativeSeparators(QStringLiteral("/Lob")).toStdU16String());
    // A song from outside is still listed, but its folder stays empty instead of showing an
    // absolute path.
    QCOMPARE(table.row(1).text(melovia::catalogue::SongColumn::Folder), std::u16string());
}

void ScheduleViewTest::f5KeepsTheScheduleAndCountsItsRows() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    fixture.writeSong(QStringLiteral("b.sng"), QStringLiteral("B"));
    fixture.writeSong(QStringLiteral("c.sng"), QStringLiteral("C"));
    fixture.writeSchedule({a});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(loadSchedule(form));
    // Added after the first scan, so the catalogue can reach four songs only if F5 really reads
    // the folder again.
    fixture.writeSong(QStringLiteral("d.sng"), QStringLiteral("D"));

    // The spy must exist before the key press, or a fast load could finish unheard.
    QSignalSpy loaded(&form, &SongOverviewWindow::songsLoaded);
    QTest::keyClick(form.grid()->view(), Qt::Key_F5);
    // Waits for the signal and for the end of loading, since the checks below need the finished
    // state.
    QTRY_VERIFY(!loaded.isEmpty() && !form.isLoading());
    QCOMPARE(form.songCatalogue().songs().rowCount(), 4);
    QVERIFY(showsSchedule(form));
    QCOMPARE(shownFiles(form), QStringList{a});
    // After F5 the status bar counts the rows shown, 1, and not the 4 songs of the catalogue.
    // Loading a schedule by the button leaves that text alone.
    QCOMPARE(form.statusText(), QStringLiteral("1 Songs"));
}

void ScheduleViewTest::focusChangeIsHeardOnceTheScheduleIsShown() {
    ScheduleFixture fixture;
    // Both tables put their first song on row 0: the change must still be heard.
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString b = fixture.writeSong(QStringLiteral("b.sng"), QStringLiteral("B"));
    // The schedule starts with b while the title sort puts a on top, so the focused file changes
    // although the row number may not.
    fixture.writeSchedule({b, a, b, a});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QCOMPARE(form.grid()->currentSourceRow(), 0);
    // Created after the first load, so it hears just the changes that the schedule brings.
    QSignalSpy focus(form.grid(), &melovia::ui::SongGridView::currentSourceRowChanged);
    QVERIFY(loadSchedule(form));
    QVERIFY(!focus.isEmpty());
    // The last signal must carry the row that ends up focused, or a listener would be left with a
    // stale one.
    QCOMPARE(focus.last().at(0).toInt(), form.grid()->currentSourceRow());
    QCOMPARE(form.focusedFileName(), b);
    // Not once per row read: one release of the focus and one new focused row.
    QVERIFY2(focus.count() <= 2, qPrintable(QString::number(focus.count())));

    // Found as a child of the window; its own state has to agree with what the model shows.
    auto* feature = form.findChild<ScheduleView*>();
    QVERIFY(feature != nullptr);
    QVERIFY(feature->isShowingSchedule());
}

QTEST_MAIN(ScheduleViewTest)
#include "schedule_view_test.moc"
