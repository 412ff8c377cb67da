#pragma once

#include <QTranslator>

namespace melovia::ui::testing {

// The German texts of the grid, as the window's catalogue holds them, for tests that run
// without the compiled catalogue.
class GermanGridTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

} // namespace melovia::ui::testing
