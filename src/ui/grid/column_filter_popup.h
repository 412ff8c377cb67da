#pragma once

#include <QFrame>
#include <QStringList>

class QListView;
class QStringListModel;
class QModelIndex;

namespace melovia::ui {

// The drop-down list of a column's filter button: "(All)", "(Custom...)" and the column's
// distinct values. A list view, so a column with thousands of values opens at once.
class ColumnFilterPopup : public QFrame {
    Q_OBJECT

public:
    enum Entry { AllEntry = 0, CustomEntry = 1, FirstValueEntry = 2 };

    explicit ColumnFilterPopup(QWidget* parent = nullptr);

    void popup(int column, const QStringList& values, const QPoint& globalPos, int minimumWidth);
    int column() const { return m_column; }
    QListView* list() const { return m_list; }

signals:
    void allChosen(int column);
    void customChosen(int column);
    void valueChosen(int column, const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);

    QListView* m_list;
    QStringListModel* m_model;
    int m_column = -1;
};

} // namespace melovia::ui
