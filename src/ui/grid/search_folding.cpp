#include "ui/grid/search_folding.h"

#include "core/search/search_folding.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

std::u16string_view viewOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

QString foldForSearch(const QString& text) {
    return fromU16(search::foldForSearch(viewOf(text)));
}

QStringList searchWords(const QString& text) {
    QStringList words;
    for (const std::u16string& word : search::searchWords(viewOf(text))) {
        words.append(fromU16(word));
    }
    return words;
}

} // namespace melovia::ui
