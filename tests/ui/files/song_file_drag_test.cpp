/*
 * Sends mouse presses and moves to the song grid and checks which files a drag would carry away. A
 * runner set on SongFileDrag takes the place of the real drag, which would wait for a drop, and
 * notes the URLs in m_drags. Each test starts with three songs, one of them in a subfolder, in a
 * window that is loaded and exposed, so that rows have a place on screen to aim at.
 */
#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "support/song_tree_window.h"
#include "ui/files/song_file_drag.h"
#include "ui/message_box.h"

using namespace melovia::ui;
using namespace melovia::ui::testing;

class SongFileDragTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void movingBeyondTheDragDistanceDragsTheSelectedSongs();
    void aShortMoveOnlySelects();
    void aPressOffTheRowsStartsNoDrag();
    void aVanishedFileStopsTheDragWithAMessage();

private:
    QPoint rowCentre(const QString& file) const;
    void pressAndMove(const QPoint& from, int distance);

    std::unique_ptr<SongTree> m_songs;
    std::unique_ptr<SongOverviewWindow> m_window;
    QString m_first, m_second, m_third;
    // One entry for each drag started, holding its URLs; empty means that no drag began.
    QList<QList<QUrl>> m_drags;
};

void SongFileDragTest::init() {
    // The old window goes first, because it was opened on the folder that the next line replaces.
    m_window.reset();
    m_songs = std::make_unique<SongTree>();
    m_first = m_songs->addSong(QStringLiteral("A.sng"), QStringLiteral("A"));
    m_second = m_songs->addSong(QStringLiteral("Advent/B.sng"), QStringLiteral("B"));
    m_third = m_songs->addSong(QStringLiteral("C.sng"), QStringLiteral("C"));
    m_window = makeWindow(m_songs->root());
    QVERIFY(showLoaded(*m_window, Shown::Exposed));
    m_drags.clear();
    // The runner holds this test object, so cleanup has to take it out again.
    SongFileDrag::setDragRunner([this](const QMimeData& data) { m_drags << data.urls(); });
}

void SongFileDragTest::cleanup() {
    SongFileDrag::setDragRunner(nullptr);
}

QPoint SongFileDragTest::rowCentre(const QString& file) const {
    const SongGridModel* grid = m_window->grid()->gridModel();
    // Goes from the path to the row in the song model and from there to the grid's index, as the
    // grid may show the songs in another order.
    const QModelIndex index = grid->indexOfSourceRow(m_window->songModel()->rowOf(file));
    return m_window->grid()->view()->visualRect(index).center();
}

void SongFileDragTest::pressAndMove(const QPoint& from, int distance) {
    QWidget* viewport = m_window->grid()->view()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Built by hand so that the move reports the left button as held. A move has no button of its
    // own, hence NoButton before it.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(distance, 0),
                     viewport->mapToGlobal(from + QPoint(distance, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // Delivered at once, so m_drags can be checked right after the call. The button is not
    // released here.
    QCoreApplication::sendEvent(viewport, &move);
}

void SongFileDragTest::movingBeyondTheDragDistanceDragsTheSelectedSongs() {
    QWidget* viewport = m_window->grid()->view()->viewport();
    // C is clicked first and A added with Ctrl, yet A leads the expected list: the order of the
    // clicks does not count.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(m_third));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, rowCentre(m_first));
    // The press on a selected row keeps both selected.
    pressAndMove(rowCentre(m_third), QApplication::startDragDistance() + 2);
    QCOMPARE(m_drags.size(), 1);
    QCOMPARE(m_drags.front(),
             (QList<QUrl>{QUrl::fromLocalFile(m_first), QUrl::fromLocalFile(m_third)}));
}

void SongFileDragTest::aShortMoveOnlySelects() {
    QWidget* viewport = m_window->grid()->view()->viewport();
    // Stays under the threshold: with a drag distance of 10 the pointer moves 8 pixels, where the
    // test above moves 12.
    pressAndMove(rowCentre(m_second), QApplication::startDragDistance() - 2);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCentre(m_second));
    QVERIFY(m_drags.isEmpty());
    QCOMPARE(m_window->focusedFileName(), m_second);
}

void SongFileDragTest::aPressOffTheRowsStartsNoDrag() {
    auto* view = qobject_cast<QTreeView*>(m_window->grid()->view());
    QWidget* header = view->header()->viewport();
    const QPoint onHeader(20, header->height() / 2);
    QTest::mousePress(header, Qt::LeftButton, {}, onHeader);
    // Moves 60 pixels down from the header towards the rows. Where the press began decides, not
    // where the pointer ends up.
    QMouseEvent move(QEvent::MouseMove, onHeader + QPoint(0, 60),
                     header->mapToGlobal(onHeader + QPoint(0, 60)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, onHeader);
    // Below the last row.
    pressAndMove(QPoint(20, view->viewport()->height() - 4), 40);
    QVERIFY(m_drags.isEmpty());
}

void SongFileDragTest::aVanishedFileStopsTheDragWithAMessage() {
    // Removed after loading, so the grid still has a row to press on.
    QVERIFY(QFile::remove(m_first));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(m_window->grid()->view()->viewport(), Qt::LeftButton, {}, rowCentre(m_first));
    pressAndMove(rowCentre(m_first), QApplication::startDragDistance() + 2);
    QVERIFY(m_drags.isEmpty());
    // The drag is given up with a message that names the vanished file.
    QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("A.sng")));
}

QTEST_MAIN(SongFileDragTest)
#include "song_file_drag_test.moc"
