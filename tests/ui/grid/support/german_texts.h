#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace melovia::ui::testing {

// The German texts of the window's own catalogue (translations/melovia_de.ts), read when
// the test runs, for tests that link the grid alone and so have no compiled catalogue.
class GermanGridTexts : public QTranslator {
public:
    GermanGridTexts();
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts; // "context|source|comment" -> German
};

} // namespace melovia::ui::testing
