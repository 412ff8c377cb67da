/*
 * Checks that the grid's header keeps each caption clear of the filter button and marks a
 * shortened one with an ellipsis. Every test gets a newly built German grid with two songs, which
 * is taken down again afterwards. The main test first compares the rectangles and texts the header
 * reports for its visible sections, then grabs the painted header for three columns and counts
 * dark pixels, so that the reported geometry is held against what is really drawn. The last test
 * covers the opposite case, a section with room to spare.
 */
#include "support/german_texts.h"
#include "support/song_model_fixture.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_header_view.h"
#include "ui/grid/song_grid_view.h"

#include <QTreeView>
#include <QtTest>

using namespace melovia::ui;
using namespace melovia::ui::testing;

namespace {

int column(const char* field) {
    return gridColumnByField(QString::fromLatin1(field));
}

// Pixels dark enough to be text, in an area of a picture.
int darkPixels(const QImage& picture, const QRect& area) {
    // QRect's right() and bottom() still belong to the rectangle, hence <= in both loops; an empty
    // rectangle runs neither loop to a pixel and gives 0.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

class GridHeaderViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The translator is installed before the grid exists, so that texts fetched while the grid
        // is being built are German too.
        m_german = std::make_unique<GermanGridTexts>();
        QCoreApplication::installTranslator(m_german.get());
        m_source = makeSongModel({songValues("Amazing Grace", "\\Lob", "G"),
                                  songValues("Tochter Zion", "\\Advent", "Es")});
        m_grid = std::make_unique<SongGridView>();
        m_grid->setGerman(true);
        m_grid->setSourceModel(m_source.get());
        m_grid->resize(1000, 400);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        m_header = m_grid->findChild<GridHeaderView*>();
        QVERIFY(m_header != nullptr);
    }

    void cleanup() {
        // The grid goes before the model it shows, and the translator is removed before it is
        // deleted.
        m_grid.reset();
        m_source.reset();
        QCoreApplication::removeTranslator(m_german.get());
        m_german.reset();
    }

    void captionsStayClearOfTheButtonsAndShowWhereTheyAreCut() {
        // Sorting by "Tonart" puts an arrow into its narrow header as well.
        const int key = column("Key");
        m_header->setSortArrows({{key, Qt::AscendingOrder}});
        int cut = 0;
        for (int logical = 0; logical < m_header->count(); ++logical) {
            if (m_header->isSectionHidden(logical))
                continue;
            const QString caption =
                m_header->model()->headerData(logical, Qt::Horizontal).toString();
            const QRect text = m_header->captionRect(logical);
            const QRect button = m_header->filterButtonRect(logical);
            // A section without a filter button reports an invalid rectangle and has nothing to
            // keep clear of.
            QVERIFY2(!button.isValid() || text.right() < button.left(), qPrintable(caption));
            const QString shown = m_header->shownCaption(logical);
            QVERIFY2(m_header->fontMetrics().horizontalAdvance(shown) <= text.width(),
                     qPrintable(shown));
            if (shown != caption) {
                ++cut;
                QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            }
        }
        // "AddCopyrightInfo", the quality-check "Copyright" and the sorted "Tonart" at least.
        QVERIFY2(cut >= 3, qPrintable(QString::number(cut)));
        const QRect keyText = m_header->captionRect(key);
        const QRect keyButton = m_header->filterButtonRect(key);
        // The arrow sits left of the button; the caption ends before the arrow.
        QVERIFY(keyText.right() < keyButton.left() - 6 - 4);
        QVERIFY(m_header->shownCaption(column("AddCopyrightInfo")).endsWith(QChar(0x2026)));

        // On the screen: the caption is drawn where it is said to be, and nothing of it
        // lies between its end and the button.
        for (const int logical : {column("Title"), key, column("AddCopyrightInfo")}) {
            // Scrolls the section to the left edge so that it is in the grabbed picture. The call
            // wants a visual index, and the rectangles are read only afterwards because they move
            // with the offset.
            m_header->setOffsetToSectionPosition(m_header->visualIndex(logical));
            const QImage shown = m_header->viewport()->grab().toImage();
            const QRect text = m_header->captionRect(logical);
            QVERIFY2(darkPixels(shown, text) > 0, qPrintable(m_header->shownCaption(logical)));
            // The arrow reaches 10 pixels left of the button.
            const int before =
                m_header->filterButtonRect(logical).left() - (logical == key ? 10 : 0);
            // With the text ending at 80 and the button starting at 100, the gap is 19 pixels wide
            // and covers 81 to 99; for the sorted column it stops at 89, before the arrow.
            const QRect gap(text.right() + 1, 0, before - text.right() - 1, m_header->height());
            QCOMPARE(darkPixels(shown, gap.intersected(shown.rect())), 0);
        }
    }

    void aWideSectionShowsItsWholeCaption() {
        const int title = column("Title");
        m_header->resizeSection(title, 300);
        QCOMPARE(m_header->shownCaption(title), QStringLiteral("Titel"));
    }

private:
    std::unique_ptr<GermanGridTexts> m_german;
    std::unique_ptr<QStandardItemModel> m_source;
    std::unique_ptr<SongGridView> m_grid;
    // Owned by the grid, so it dangles after cleanup() until init() looks it up again.
    GridHeaderView* m_header = nullptr;
};

QTEST_MAIN(GridHeaderViewTest)
#include "grid_header_view_test.moc"
