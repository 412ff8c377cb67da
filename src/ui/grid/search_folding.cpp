/*
 * Folds text so that case and accents do not matter in a search. foldForSearch sends text of ASCII
 * and Latin-1 letters through a table, one pass without normalization; other text is decomposed,
 * stripped of its marks and case folded. Both paths have to agree, or a key folded by one would
 * not match a word folded by the other.
 */
#include "ui/grid/search_folding.h"

#include <algorithm>

namespace melovia::ui {

namespace {

// Text of plain letters: ASCII and the accented letters of Latin-1, the text of most catalogues.
bool isLatinLetters(const QString& text) {
    // The range from U+0080 to U+00BF is left out because the table does not cover it. Empty text
    // passes and folds to empty text.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xC0 && c.unicode() <= 0xFF);
    });
}

// U+00C0 to U+00FF folded the way the full path folds them ("ß" aside).
constexpr char16_t latinFolded[64] = {u'a',      u'a', u'a', u'a', u'a', u'a', u'\u00E6', u'c',
                                      u'e',      u'e', u'e', u'e', u'i', u'i', u'i',      u'i',
                                      u'\u00F0', u'n', u'o', u'o', u'o', u'o', u'o',      u'\u00D7',
                                      u'\u00F8', u'u', u'u', u'u', u'u', u'y', u'\u00FE', u'\u00DF',
                                      u'a',      u'a', u'a', u'a', u'a', u'a', u'\u00E6', u'c',
                                      u'e',      u'e', u'e', u'e', u'i', u'i', u'i',      u'i',
                                      u'\u00F0', u'n', u'o', u'o', u'o', u'o', u'o',      u'\u00F7',
                                      u'\u00F8', u'u', u'u', u'u', u'u', u'y', u'\u00FE', u'y'};

QString foldLatinLetters(const QString& text) {
    QString folded;
    folded.reserve(text.size() + 4);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            folded += QChar(u >= u'A' && u <= u'Z' ? u + 32 : u);
        } else if (u == 0xDF) {
            folded += QLatin1String("ss");
        } else {
            // Stays within the table only because isLatinLetters was checked first. É is U+00C9,
            // so it reads entry 9, which is e.
            folded += QChar(latinFolded[u - 0xC0]);
        }
    }
    return folded;
}

bool isMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

QString foldForSearch(const QString& text) {
    if (isLatinLetters(text)) {
        return foldLatinLetters(text);
    }
    // Compatibility decomposition splits é into e and a combining accent, which the loop drops,
    // and turns the ligature ﬁ into f and i.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString stripped;
    stripped.reserve(decomposed.size() + 4);
    for (const QChar c : decomposed) {
        if (isMark(c)) {
            continue;
        }
        if (c == QChar(0x00DF) || c == QChar(0x1E9E)) { // ß and capital ẞ
            stripped += QLatin1String("ss");
            continue;
        }
        stripped += c;
    }
    return stripped.toCaseFolded();
}

QStringList searchWords(const QString& text) {
    // simplified() makes each run of white space a single space, so splitting at spaces is enough.
    // Folding can add spaces of its own, as a lone ¨ decomposes to a space and a mark; skipping
    // empty parts keeps these from giving empty words, and blank text gives an empty list.
    return foldForSearch(text.simplified()).split(QChar(' '), Qt::SkipEmptyParts);
}

} // namespace melovia::ui
