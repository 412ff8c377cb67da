#pragma once

#include <QString>

namespace melovia::ui {

// One condition on the text of a grid column. Letter case is ignored.
struct ColumnFilter {
    enum class Operator { Equals, NotEquals, Contains, BeginsWith, IsEmpty, IsNotEmpty };

    Operator op = Operator::Equals;
    QString operand;

    bool matches(const QString& text) const;
    // "Ordner = "\Advent"", for the filter bar.
    QString describe(const QString& caption) const;

    static QString operatorName(Operator op);
    bool operator==(const ColumnFilter&) const = default;
};

} // namespace melovia::ui
