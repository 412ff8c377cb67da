#pragma once

#include <QString>
#include <QStringList>

namespace melovia::ui {

// Text in the form the instant search compares: case folded, accents removed, "ß" as "ss",
// compatibility forms decomposed ("ﬁ" as "fi"). "Großer Gott" and "grosser gott" fold alike.
QString foldForSearch(const QString& text);

// The folded words of a search text, split at white space.
QStringList searchWords(const QString& text);

} // namespace melovia::ui
