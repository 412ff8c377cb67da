#pragma once

#include <QDialog>

#include <array>

#include "core/output/print_design.h"

class QLineEdit;

namespace melovia::ui {

// The report's title and its page header and footer texts, edited from the print preview.
// "[Date Printed]" and "[Page # of Pages #]" in a text are filled in on every page.
class ReportTextsDialog : public QDialog {
    Q_OBJECT

public:
    ReportTextsDialog(const output::PrintDesign& design, QWidget* parent);

    // The texts as edited, written into `design`.
    void applyTo(output::PrintDesign& design) const;

private:
    QLineEdit* m_title;
    std::array<QLineEdit*, 6> m_edgeTexts; // header left, centre, right, then the footer's
};

} // namespace melovia::ui
