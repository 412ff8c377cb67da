#include "ui/grid/search_folding.h"

#include <algorithm>

namespace melovia::ui {

namespace {

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

QString foldForSearch(const QString& text) {
    // Most catalogue text is plain ASCII; it needs no normalisation.
    if (isAscii(text)) {
        return text.toLower();
    }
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
    return foldForSearch(text.simplified()).split(QChar(' '), Qt::SkipEmptyParts);
}

} // namespace melovia::ui
