/*
 * Tests a cell's text against one operator and operand, and puts the same condition into words for
 * display. Operator names are marked for translation where they are listed and looked up through
 * trText, so they follow the language active at the time of the call.
 */
#include "ui/grid/column_filter.h"

#include <QCoreApplication>

namespace melovia::ui {

namespace {

QString trText(const char* text) {
    // This context must be the same text as in the QT_TRANSLATE_NOOP marks below, or the lookup
    // finds no translation.
    return QCoreApplication::translate("melovia::ui::ColumnFilter", text);
}

} // namespace

bool ColumnFilter::matches(const QString& text) const {
    switch (op) {
    case Operator::Equals:
        return text.compare(operand, Qt::CaseInsensitive) == 0;
    case Operator::NotEquals:
        return text.compare(operand, Qt::CaseInsensitive) != 0;
    case Operator::Contains:
        // An empty operand is contained in every text, so it lets all rows through; the same holds
        // for BeginsWith.
        return text.contains(operand, Qt::CaseInsensitive);
    case Operator::BeginsWith:
        return text.startsWith(operand, Qt::CaseInsensitive);
    case Operator::IsEmpty:
        // Text of blanks only counts as empty, and the operand plays no part. Equals does not
        // trim: " " differs from "".
        return text.trimmed().isEmpty();
    case Operator::IsNotEmpty:
        return !text.trimmed().isEmpty();
    }
    return true;
}

QString ColumnFilter::operatorName(Operator op) {
    switch (op) {
    case Operator::Equals:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "equals"));
    case Operator::NotEquals:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "does not equal"));
    case Operator::Contains:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "contains"));
    case Operator::BeginsWith:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "begins with"));
    case Operator::IsEmpty:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "is empty"));
    case Operator::IsNotEmpty:
        return trText(QT_TRANSLATE_NOOP("melovia::ui::ColumnFilter", "is not empty"));
    }
    return {};
}

QString ColumnFilter::describe(const QString& caption) const {
    if (op == Operator::IsEmpty || op == Operator::IsNotEmpty) {
        return QStringLiteral("%1 %2").arg(caption, operatorName(op));
    }
    const QString symbol = op == Operator::Equals      ? QStringLiteral("=")
                           : op == Operator::NotEquals ? QStringLiteral("<>")
                                                       : operatorName(op);
    // Equals on "Key" with operand C gives Key = "C". All three parts go in through one arg call,
    // so a "%1" inside the caption or operand stays as it is.
    return QStringLiteral("%1 %2 \"%3\"").arg(caption, symbol, operand);
}

} // namespace melovia::ui
