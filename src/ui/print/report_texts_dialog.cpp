/*
 * Builds a form with one line edit for the report title and six for the page edges, filled from a
 * print design. The design is read while the form is built and is not kept, so neither typing nor
 * Cancel changes it. A caller that wants the edits hands a design to applyTo, which writes all
 * seven texts back.
 */
#include "ui/print/report_texts_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace melovia::ui {

namespace {

// The labels, the object names and m_edgeTexts follow this order and are matched by index alone:
// index 3 is "Footer left:", "FooterLeft" and footerLeft. Moving an entry here alone would put a
// text under the wrong label.
std::array<std::u16string output::PrintDesign::*, 6> edgeTextMembers() {
    return {&output::PrintDesign::headerLeft,   &output::PrintDesign::headerCenter,
            &output::PrintDesign::headerRight,  &output::PrintDesign::footerLeft,
            &output::PrintDesign::footerCenter, &output::PrintDesign::footerRight};
}

} // namespace

ReportTextsDialog::ReportTextsDialog(const output::PrintDesign& design, QWidget* parent)
    : QDialog(parent), m_title(new QLineEdit(QString::fromStdU16String(design.title), this)) {
    setObjectName(QStringLiteral("ReportTextsDialog"));
    setWindowTitle(tr("Title, Header and Footer"));
    auto* form = new QFormLayout(this);
    m_title->setObjectName(QStringLiteral("ReportTitle"));
    form->addRow(tr("Report title:"), m_title);
    const std::array<QString, 6> labels{tr("Header left:"),   tr("Header centre:"),
                                        tr("Header right:"),  tr("Footer left:"),
                                        tr("Footer centre:"), tr("Footer right:")};
    const std::array<const char*, 6> names{"HeaderLeft", "HeaderCenter", "HeaderRight",
                                           "FooterLeft", "FooterCenter", "FooterRight"};
    const auto members = edgeTextMembers();
    for (std::size_t i = 0; i < m_edgeTexts.size(); ++i) {
        m_edgeTexts[i] = new QLineEdit(QString::fromStdU16String(design.*members[i]), this);
        m_edgeTexts[i]->setObjectName(QLatin1String(names[i]));
        form->addRow(labels[i], m_edgeTexts[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Has to follow the last addRow, since the hint's height counts the rows added so far.
    resize(480, sizeHint().height());
}

// Texts go in untrimmed, and an emptied field overwrites the old text.
void ReportTextsDialog::applyTo(output::PrintDesign& design) const {
    design.title = m_title->text().toStdU16String();
    const auto members = edgeTextMembers();
    for (std::size_t i = 0; i < m_edgeTexts.size(); ++i) {
        design.*members[i] = m_edgeTexts[i]->text().toStdU16String();
    }
}

} // namespace melovia::ui
