/*
 * Edits one filter condition as a comparison from a combo box plus a text operand. Each combo
 * entry carries its operator's number as item data, and both filter() and setFilter() go through
 * that data, not the row position. A change of comparison runs updateOperand, which disables the
 * text field where no operand is needed.
 */
#include "ui/grid/custom_filter_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace melovia::ui {

namespace {

using Op = ColumnFilter::Operator;
// The order here is the order in the list, and the first entry is the one selected in a new
// dialog.
constexpr Op operators[] = {Op::Equals,     Op::NotEquals, Op::Contains,
                            Op::BeginsWith, Op::IsEmpty,   Op::IsNotEmpty};

} // namespace

CustomFilterDialog::CustomFilterDialog(const QString& caption, const QStringList& values,
                                       QWidget* parent)
    : QDialog(parent), m_operator(new QComboBox(this)), m_operand(new QLineEdit(this)) {
    setObjectName(QStringLiteral("customFilterDialog"));
    setWindowTitle(tr("Custom Filter"));
    m_operator->setObjectName(QStringLiteral("filterOperator"));
    m_operand->setObjectName(QStringLiteral("filterOperand"));
    for (const Op op : operators) {
        m_operator->addItem(ColumnFilter::operatorName(op), static_cast<int>(op));
    }
    auto* completer = new QCompleter(values, m_operand);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    m_operand->setCompleter(completer);

    auto* form = new QFormLayout;
    // The label holds rich text, so a "<" or "&" in the caption must be escaped to appear as
    // typed.
    form->addRow(new QLabel(tr("Show songs where <b>%1</b>").arg(caption.toHtmlEscaped()), this));
    form->addRow(m_operator, m_operand);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Connected after the list is filled, so filling it does not call updateOperand. The field
    // starts enabled, which suits the initial Equals.
    connect(m_operator, &QComboBox::currentIndexChanged, this, &CustomFilterDialog::updateOperand);
    m_operand->setFocus();
}

ColumnFilter CustomFilterDialog::filter() const {
    // The text is returned even while the field is disabled.
    return {static_cast<Op>(m_operator->currentData().toInt()), m_operand->text()};
}

void CustomFilterDialog::setFilter(const ColumnFilter& filter) {
    // findData gives -1 for an operator absent from the array above, which leaves nothing
    // selected.
    m_operator->setCurrentIndex(m_operator->findData(static_cast<int>(filter.op)));
    m_operand->setText(filter.operand);
}

void CustomFilterDialog::updateOperand() {
    const auto op = static_cast<Op>(m_operator->currentData().toInt());
    m_operand->setEnabled(op != Op::IsEmpty && op != Op::IsNotEmpty);
}

} // namespace melovia::ui
