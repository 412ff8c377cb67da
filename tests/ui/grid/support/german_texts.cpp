#include "support/german_texts.h"

#include <QHash>

namespace melovia::ui::testing {

namespace {

const QHash<QString, QString>& texts() {
    static const QHash<QString, QString> table{
        {"Title", "Titel"},
        {"Title #1", "Titel #2"},
        {"Title #2", "Titel #3"},
        {"Title #3", "Titel #4"},
        {"Original Title", "Originaltitel"},
        {"Key", "Tonart"},
        {"Chords", "Akkorde"},
        {"Text|author of the words", "Text (Author)"},
        {"Music", "Musik"},
        {"Translation", "Übersetzung"},
        {"Rights", "Rechte"},
        {"Songbook", "Songbuch"},
        {"Scripture", "Bibel"},
        {"Church Song Number", "Interne Liednr."},
        {"Folder", "Ordner"},
        {"Filename", "Dateiname"},
        {"Schedule Index", "AblaufplanIndex"},
        {"Yes", "Ja"},
        {"No", "Nein"},
        {"(All)", "(Alle)"},
        {"(Custom...)", "(Benutzerdefiniert...)"},
        {"Drag a column header here to group by that column",
         "Hier eine Überschrift hinziehen, um nach dieser zu gruppieren"},
        {"Print selected columns only", "Ausgewählte Spalten drucken"},
    };
    return table;
}

} // namespace

QString GermanGridTexts::translate(const char*, const char* sourceText, const char* disambiguation,
                                   int) const {
    QString key = QString::fromUtf8(sourceText);
    if (disambiguation && *disambiguation) {
        key += QLatin1Char('|') + QString::fromUtf8(disambiguation);
    }
    return texts().value(key);
}

} // namespace melovia::ui::testing
