// "Add To Schedule": the focused song goes to the host's message slot.

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

#include "core/schedule/host_message.h"
#include "platform/mailslot.h"
#include "support/schedule_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview_window.h"

using melovia::platform::MailSlotReceiver;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using melovia::ui::toU16;
using namespace melovia::ui::testing;

namespace {

// A check that nothing arrives has to wait this out in full, so it is kept much shorter than the
// five seconds allowed for an expected message.
constexpr auto noMessageWait = std::chrono::milliseconds(300);

// True means that the button could be clicked, not that a message was sent: with an empty grid it
// is true as well.
bool addToSchedule(SongOverviewWindow& form) {
    return clickToolButton(form, QStringLiteral("BtnAddToAblaufPlan"));
}

std::string messageFor(const QString& file) {
    return melovia::schedule::addSongMessage(toU16(file));
}

} // namespace

// The test plays the host: `m_host` listens on the message slot while a real window is clicked.
class AddToScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sendsTheFocusedSong();
    void inTheScheduleViewSendsTheFocusedScheduleRow();
    void emptyGridSendsNothingAndShowsNothing();
    void withoutHostNothingIsShown();

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<MailSlotReceiver> m_host;
};

// Runs once before the first init(), so the variable is set before any receiver or window looks
// for the slot.
void AddToScheduleTest::initTestCase() {
    // The slot lives in the test's own runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void AddToScheduleTest::init() {
    MessageBox::takeLastText();
    // An unexpected box is answered, and its text fails the test that looks for none.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The receiver exists before the test makes its window, so a listener is there at the time of
    // the click.
    m_host = std::make_unique<MailSlotReceiver>(melovia::schedule::hostMessageSlotName);
}

// Releases the slot name before the next init() claims it again.
void AddToScheduleTest::cleanup() {
    m_host.reset();
}

void AddToScheduleTest::sendsTheFocusedSong() {
    ScheduleFixture fixture;
    fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    // The ampersand, umlauts, subfolder and quotes test the escaping and encoding of the message.
    const QString amp =
        fixture.writeSong(QStringLiteral("Lob & Dank/Größer.sng"), QStringLiteral("Größer 'Gott'"));
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(focusSong(form, amp));
    QVERIFY(addToSchedule(form));
    const auto message = m_host->receive(std::chrono::seconds(5));
    QVERIFY(message.has_value());
    QCOMPARE(*message, messageFor(amp));
    // The comparison above relies on addSongMessage() for its expected value; this literal checks
    // the escaping independently of it.
    QVERIFY(message->find("Lob &amp; Dank") != std::string::npos);
    QVERIFY(!m_host->receive(noMessageWait).has_value()); // one message per click
}

void AddToScheduleTest::inTheScheduleViewSendsTheFocusedScheduleRow() {
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    const QString b = fixture.writeSong(QStringLiteral("b.sng"), QStringLiteral("B"));
    // Reverse of the title order: Down leads from b to a here, but from a to b in the catalogue,
    // so the message shows which list was used.
    fixture.writeSchedule({b, a});
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    QVERIFY(clickToolButton(form, QStringLiteral("btnLoadSchedule")));
    QCOMPARE(form.focusedFileName(), b);
    QTest::keyClick(form.grid()->view(), Qt::Key_Down);
    QCOMPARE(form.focusedFileName(), a);
    QVERIFY(addToSchedule(form));
    const auto message = m_host->receive(std::chrono::seconds(5));
    QVERIFY(message.has_value());
    QCOMPARE(*message, messageFor(a));
}

void AddToScheduleTest::emptyGridSendsNothingAndShowsNothing() {
    ScheduleFixture fixture;
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    // Shows that loading has finished with no songs, so the click really meets an empty grid.
    QCOMPARE(form.statusText(), QStringLiteral("0 Songs"));
    const int boxes = MessageBox::shownCount();
    QVERIFY(addToSchedule(form));
    QVERIFY(!m_host->receive(noMessageWait).has_value());
    QCOMPARE(MessageBox::shownCount(), boxes);
}

void AddToScheduleTest::withoutHostNothingIsShown() {
    // Takes away the listener that init() made; the second reset in cleanup() then finds null and
    // does nothing.
    m_host.reset();
    ScheduleFixture fixture;
    const QString a = fixture.writeSong(QStringLiteral("a.sng"), QStringLiteral("A"));
    SongOverviewWindow form(fixture.context());
    QVERIFY(showLoaded(form, fixture.songFolder()));
    // A song is focused, so the silence below is not that of an empty grid.
    QCOMPARE(form.focusedFileName(), a);
    const int boxes = MessageBox::shownCount();
    QVERIFY(addToSchedule(form));
    QCOMPARE(MessageBox::shownCount(), boxes);
    QVERIFY(form.isVisible());
}

QTEST_MAIN(AddToScheduleTest)
#include "add_to_schedule_test.moc"
