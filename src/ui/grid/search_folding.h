#pragma once

#include <QString>
#include <QStringList>

namespace melovia::ui {

// The core's search folding for Qt text (see core/search/search_folding.h), so that the
// grid's title search and the lyrics index fold alike.
QString foldForSearch(const QString& text);

// The folded words of a search text, split at white space.
QStringList searchWords(const QString& text);

} // namespace melovia::ui
