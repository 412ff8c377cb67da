/*
 * Holds the search index against a simple reference that looks for every word in every key. Both
 * answer with one flag per row, so the results can be compared directly. Queries within a test
 * share one index on purpose: answers kept from earlier words are what could go wrong when the
 * text grows, shrinks or a key is updated.
 */
#include "ui/grid/search_index.h"

#include <QtTest>

#include <vector>

using melovia::ui::SearchIndex;

namespace {

// The keys are already folded, and a newline separates the columns of a row. Words match anywhere
// in a key, so "gott" also finds "gottes liebe".
const QStringList keys = {"grosser gott\nneander", "gott ist gegenwartig", "herr, bleibe bei uns",
                          "grosse freude\ngott",   "lobe den herren",      "gottes liebe"};

SearchIndex built(const QStringList& rows) {
    SearchIndex index;
    index.buildMore(static_cast<int>(rows.size()), 1000,
                    [&rows](int row) { return rows[static_cast<qsizetype>(row)]; });
    return index;
}

// What a search must answer: rows whose key holds every word, by looking at each key.
std::vector<char> expected(const QStringList& rows, const QStringList& words) {
    std::vector<char> result;
    for (const QString& key : rows) {
        // Without any words this stays true, so an empty search expects every row.
        bool all = true;
        for (const QString& word : words) {
            all = all && key.contains(word);
        }
        result.push_back(all ? 1 : 0);
    }
    return result;
}

QStringList wordsOf(const QString& text) {
    return text.split(QChar(' '), Qt::SkipEmptyParts);
}

} // namespace

class SearchIndexTest : public QObject {
    Q_OBJECT

private slots:
    // Typing narrows the search to the rows found before and deleting reuses earlier answers:
    // every step must still find exactly the rows a fresh look at each key finds.
    void typingAndDeletingFindWhatAFreshSearchFinds() {
        const SearchIndex index = built(keys);
        for (const QString& text : QStringList{"grosse gott", "herr bei", "go e"}) {
            for (qsizetype i = 1; i <= text.size(); ++i) {
                const QStringList words = wordsOf(text.left(i));
                QCOMPARE(index.match(words), expected(keys, words));
            }
            // Runs down to 0 so that the emptied search is covered too.
            for (qsizetype i = text.size() - 1; i >= 0; --i) {
                const QStringList words = wordsOf(text.left(i));
                QCOMPARE(index.match(words), expected(keys, words));
            }
        }
    }

    void noMatchSpansTwoColumnsOrTwoRows() {
        const SearchIndex index = built(keys);
        // Passed as one word with a space in it: row 0 ends with "neander" and row 1 starts with
        // "gott", yet neither may be found.
        QCOMPARE(index.match({"neander gott"}), std::vector<char>(6, 0));
        QCOMPARE(index.match({"gottgott"}), std::vector<char>(6, 0));
        QCOMPARE(index.match({"gott\ngott"}), std::vector<char>(6, 0));
    }

    // A key changed after its word was searched must answer with its new text.
    void aChangedKeyIsFoundByItsNewTextAlsoForWordsSearchedBefore() {
        QStringList rows = keys;
        SearchIndex index = built(rows);
        // Searching first gives the index answers that the updates must make invalid. For "herr"
        // the flags go from 0,0,1,0,1,0 to 0,1,1,0,0,0, as row 4 loses the word and row 1 gains
        // it.
        QCOMPARE(index.match({"herr"}), expected(rows, {"herr"}));
        QCOMPARE(index.match({"he"}), expected(rows, {"he"}));
        rows[4] = QStringLiteral("nun danket alle gott");
        index.update(4, rows[4]);
        rows[1] = QStringLiteral("herr, wir loben dich");
        index.update(1, rows[1]);
        for (const QString& text :
             QStringList{"herr", "he", "herr wir", "gott", "danket", "lobe"}) {
            const QStringList words = wordsOf(text);
            QCOMPARE(index.match(words), expected(rows, words));
        }
    }

    void alsoFoundCountsAsFoundForItsWordOnly() {
        const SearchIndex index = built(keys);
        // Stands in for a second source of hits: for a given word it flags further rows, one flag
        // per row.
        const auto lyrics = [](const QString& word) {
            std::vector<char> rows(6, 0);
            if (word == QLatin1String("halleluja")) {
                rows[2] = 1;
                rows[4] = 1;
            }
            return rows;
        };
        // No key holds "halleluja", so rows 2 and 4 come from the function alone. Both also hold
        // "herr", but only row 2 holds "bei", so row 4 drops out of the second search.
        QCOMPARE(index.match({"halleluja", "herr"}, lyrics), std::vector<char>({0, 0, 1, 0, 1, 0}));
        QCOMPARE(index.match({"halleluja", "bei"}, lyrics), std::vector<char>({0, 0, 1, 0, 0, 0}));
    }
};

QTEST_MAIN(SearchIndexTest)
#include "search_index_test.moc"
