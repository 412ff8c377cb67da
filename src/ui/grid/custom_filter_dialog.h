#pragma once

#include "ui/grid/column_filter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace melovia::ui {

// "(Custom...)": one condition on a column, chosen from a list of comparisons.
class CustomFilterDialog : public QDialog {
    Q_OBJECT

public:
    CustomFilterDialog(const QString& caption, const QStringList& values,
                       QWidget* parent = nullptr);

    ColumnFilter filter() const;
    void setFilter(const ColumnFilter& filter);

private:
    void updateOperand();

    QComboBox* m_operator;
    QLineEdit* m_operand;
};

} // namespace melovia::ui
