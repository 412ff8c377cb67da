#pragma once

// Draws a song report onto pages: the title on the first page, the column headers on every
// page, the rows with every second one shaded, and the page's header and footer texts.
// Shared by the window's print preview and "melovia print", so both give the same pages.

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include "core/output/print_design.h"
#include "core/output/report_table.h"

class QPagedPaintDevice;
class QPainter;

namespace melovia::ui {

class ReportPainter {
    Q_DECLARE_TR_FUNCTIONS(melovia::ui::ReportPainter)

public:
    ReportPainter(const output::ReportTable& table, const output::PrintDesign& design);

    // The date that "[Date Printed]" stands for; today unless set.
    void setPrintDate(const QDate& date) { m_date = date; }

    // Paints every page on `device`, whose page layout the caller has set up; the painter
    // works on the whole sheet and places the margins itself. Answers the page count.
    int paint(QPagedPaintDevice& device) const;

    // A cell as printed: numbers without needless decimals, truth values as "Yes"/"No",
    // line breaks as blanks.
    static QString cellText(const output::ReportCell& cell);

private:
    const output::ReportTable& m_table;
    const output::PrintDesign& m_design;
    QDate m_date = QDate::currentDate();
};

} // namespace melovia::ui
