#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QToolButton;

namespace melovia::ui {

// The bar under the grid while a column filter exists: its check box switches the filter off
// and on, its close button removes it.
class FilterBar : public QFrame {
    Q_OBJECT

public:
    explicit FilterBar(QWidget* parent = nullptr);

    void setFilter(const QString& description, bool active);
    QString description() const;
    QCheckBox* activeBox() const { return m_active; }
    QToolButton* clearButton() const { return m_clear; }

signals:
    void activeToggled(bool active);
    void clearRequested();

private:
    QCheckBox* m_active;
    QLabel* m_text;
    QToolButton* m_clear;
};

} // namespace melovia::ui
