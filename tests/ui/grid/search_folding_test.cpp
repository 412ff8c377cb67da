/*
 * Checks how text is folded for searching: case, accents, ligatures and sharp s must not matter,
 * and a query is split into folded words. A table gives fixed pairs, and a loop compares the two
 * folding paths with each other.
 */
#include "ui/grid/search_folding.h"

#include <QtTest>

using melovia::ui::foldForSearch;
using melovia::ui::searchWords;

class SearchFoldingTest : public QObject {
    Q_OBJECT

private slots:
    void folds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("sharp s") << "Großer Gott"
                                 << "grosser gott";
        QTest::newRow("capital sharp s") << "GROẞ"
                                         << "gross";
        QTest::newRow("acute") << "Jésus"
                               << "jesus";
        QTest::newRow("umlauts") << "ÄÖÜäöü"
                                 << "aouaou";
        QTest::newRow("ligature") << "ﬁnd"
                                  << "find";
        QTest::newRow("greek") << "ΣΟΦΙΑ"
                               << "σοφια";
        // Here the accent is a separate character after the e, unlike the "acute" row, where
        // letter and accent are one.
        QTest::newRow("combining") << QString("Cafe\u0301") << "cafe";
    }

    void folds() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldForSearch(text), folded);
    }

    // The quick path for Latin letters must give what the full Unicode path gives.
    void latinLettersFoldLikeTheFullPath() {
        const QString slow = QStringLiteral("\u0100"); // forces the full path
        for (char16_t u = 0x20; u <= 0xFF; ++u) {
            // Leaves out DEL, the control characters and the Latin-1 signs; letters start at 0xC0.
            if (u >= 0x7F && u < 0xC0) {
                continue;
            }
            const QString letter(QChar{u});
            // Folded alone, the letter can take the quick path; joined to U+0100 it cannot. For ß,
            // "ss" plus the folded U+0100 must equal the folding of both together.
            QCOMPARE(foldForSearch(letter) + foldForSearch(slow), foldForSearch(letter + slow));
        }
    }

    void splitsWordsAtWhiteSpace() {
        QCOMPARE(searchWords(" Großer\tGott \n"), QStringList({"grosser", "gott"}));
        QVERIFY(searchWords("   ").isEmpty());
    }
};

QTEST_MAIN(SearchFoldingTest)
#include "search_folding_test.moc"
