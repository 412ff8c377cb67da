/*
 * Shows a list of filter choices below a column: two fixed entries, then the column's values.
 * popup fills, sizes and places the list and remembers the column; a click or the Return key leads
 * to choose, which hides the popup and emits the signal that fits the row, together with that
 * column.
 */
#include "ui/grid/column_filter_popup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStringListModel>
#include <QVBoxLayout>

namespace melovia::ui {

namespace {

constexpr int visibleEntries = 16;

} // namespace

ColumnFilterPopup::ColumnFilterPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup), m_list(new QListView(this)), m_model(new QStringListModel(this)) {
    setObjectName(QStringLiteral("columnFilterPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMouseTracking(true);
    // The list holds the keyboard focus, so Return has to be caught on its way there.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, &ColumnFilterPopup::choose);
    // With mouse tracking on, entered fires without a pressed button, and the current row follows
    // the pointer.
    connect(m_list, &QListView::entered, this,
            [this](const QModelIndex& index) { m_list->setCurrentIndex(index); });
}

void ColumnFilterPopup::popup(int column, const QStringList& values, const QPoint& globalPos,
                              int minimumWidth) {
    m_column = column;
    // These two must stay in the order of AllEntry and CustomEntry, because choose goes by row
    // number. A column value that reads "(All)" is still taken as a value.
    QStringList entries{tr("(All)"), tr("(Custom...)")};
    entries.append(values);
    m_model->setStringList(entries);
    const int rowHeight = m_list->sizeHintForRow(0);
    // Three values make 5 entries and 5 rows; 30 values make 32 entries, of which 16 show and the
    // rest scroll.
    const int rows = std::min<int>(visibleEntries, static_cast<int>(entries.size()));
    int width = std::max(minimumWidth, 160);
    // Only the first 200 entries are measured, which bounds the work for long lists; a longer text
    // further down does not widen the popup.
    for (int i = 0; i < std::min<int>(200, static_cast<int>(entries.size())); ++i) {
        width = std::max(width, m_list->fontMetrics().horizontalAdvance(entries[i]) + 40);
    }
    resize(std::min(width, 480), rowHeight * rows + 4);
    QPoint pos = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        pos.setX(
            std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - this->width())));
        pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(pos);
    m_list->setCurrentIndex(m_model->index(0));
    show();
    m_list->setFocus();
}

void ColumnFilterPopup::choose(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    // Hidden before the signal goes out, so a receiver runs with the popup already closed.
    hide();
    if (index.row() == AllEntry) {
        emit allChosen(m_column);
    } else if (index.row() == CustomEntry) {
        emit customChosen(m_column);
    } else {
        emit valueChosen(m_column, index.data().toString());
    }
}

bool ColumnFilterPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_list->currentIndex());
            // The key is used up here; the list does not see it as well.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace melovia::ui
