/*
 * Builds the column menu and keeps three things in step: the toggles, the columns' visibility
 * through the callback, and the list of hidden captions. A click runs through columnButtonClick,
 * which treats all columns of the same caption alike and then announces the new list. Loading a
 * list through applyHiddenColumns drives toggles and columns the other way, without announcing it.
 */
#include "ui/grid/column_chooser.h"

#include "ui/grid/grid_columns.h"

#include <QMenu>

namespace melovia::ui {

namespace {

bool sameCaption(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfCaption(const QStringList& list, const QString& caption) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (sameCaption(list[i], caption)) {
            return i;
        }
    }
    return -1;
}

} // namespace

ColumnChooser::ColumnChooser(QWidget* menuParent, VisibilitySetter setVisible)
    : QObject(menuParent), m_menu(new QMenu(menuParent)), m_print(nullptr),
      m_actions(gridColumnCount, nullptr), m_setVisible(std::move(setVisible)) {
    m_menu->setObjectName(QStringLiteral("columnMenu"));
    for (int column = 0; column < gridColumnCount; ++column) {
        // The skipped column keeps its nullptr in m_actions, so the vector can still be indexed by
        // column number; every user of it must check for null.
        if (column == alwaysHiddenGridColumn) {
            continue;
        }
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(gridColumnField(column));
        action->setCheckable(true);
        action->setChecked(true);
        action->setData(column);
        // triggered fires on a user's click but not on setChecked, so setting toggles from code
        // never re-enters the click handler.
        connect(action, &QAction::triggered, this, [this, action] { columnButtonClick(action); });
        m_actions[static_cast<std::size_t>(column)] = action;
    }
    m_menu->addSeparator();
    m_print = m_menu->addAction(QString());
    m_print->setObjectName(QStringLiteral("btnPrintVisibleColumns"));
    m_print->setCheckable(true);
    // toggled, unlike triggered, also fires when setPrintVisibleColumns changes the state.
    connect(m_print, &QAction::toggled, this, &ColumnChooser::printVisibleColumnsChanged);
    retranslate();
}

ColumnChooser::~ColumnChooser() = default;

void ColumnChooser::retranslate() {
    for (int column = 0; column < gridColumnCount; ++column) {
        if (QAction* action = m_actions[static_cast<std::size_t>(column)]) {
            // A caption is text, never a mnemonic.
            action->setText(gridColumnCaption(column).replace(QChar('&'), QLatin1String("&&")));
        }
    }
    m_print->setText(tr("Print selected columns only"));
}

// Returns nullptr for a number out of range as well as for the column without a toggle.
QAction* ColumnChooser::columnAction(int column) const {
    if (column < 0 || column >= gridColumnCount) {
        return nullptr;
    }
    return m_actions[static_cast<std::size_t>(column)];
}

void ColumnChooser::applyHiddenColumns(const QStringList& hiddenCaptions) {
    // The list is kept as given, including captions that match no column, so these are still in it
    // when the next click announces it.
    m_hidden = hiddenCaptions;
    for (int column = 0; column < gridColumnCount; ++column) {
        QAction* action = m_actions[static_cast<std::size_t>(column)];
        if (!action) {
            continue;
        }
        const bool visible = indexOfCaption(m_hidden, gridColumnCaption(column)) < 0;
        m_setVisible(column, visible);
        const QSignalBlocker blocker(action);
        action->setChecked(visible);
    }
}

// The clicked toggle has already changed its state.
void ColumnChooser::columnButtonClick(QAction* button) {
    const bool pressed = button->isChecked();
    const QString caption = gridColumnCaption(button->data().toInt());
    for (int column = 0; column < gridColumnCount; ++column) {
        const QString columnCaption = gridColumnCaption(column);
        // Captions are compared without regard to case. The column without a toggle is passed over
        // even if its caption matches, so a click cannot show it.
        if (column == alwaysHiddenGridColumn || !sameCaption(columnCaption, caption)) {
            continue;
        }
        m_setVisible(column, pressed);
        if (pressed) {
            // Two columns sharing a caption add it twice when hidden, and each takes one entry out
            // when shown. After loading a list that names it once, the second search finds nothing
            // and removes nothing.
            const qsizetype at = indexOfCaption(m_hidden, columnCaption);
            if (at >= 0) {
                m_hidden.removeAt(at);
            }
        } else {
            m_hidden.append(columnCaption);
        }
        // Keep the other toggles of a shared caption truthful, so that the list stays in step.
        if (QAction* other = m_actions[static_cast<std::size_t>(column)];
            other && other != button) {
            const QSignalBlocker blocker(other);
            other->setChecked(pressed);
        }
    }
    emit hiddenColumnsChanged(m_hidden);
}

// Changes the check mark only: the list of hidden captions stays as it was, and neither the
// callback nor a signal runs.
void ColumnChooser::setColumnChecked(int column, bool visible) {
    if (QAction* action = columnAction(column)) {
        const QSignalBlocker blocker(action);
        action->setChecked(visible);
    }
}

bool ColumnChooser::printVisibleColumns() const {
    return m_print->isChecked();
}

// Setting the state it already has emits nothing.
void ColumnChooser::setPrintVisibleColumns(bool on) {
    m_print->setChecked(on);
}

} // namespace melovia::ui
