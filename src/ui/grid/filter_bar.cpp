/*
 * Shows a filter's description between a remove button, a check box and the bar's edge, without
 * filtering anything itself. Clicks leave as activeToggled and clearRequested; the state to show
 * comes in through setFilter.
 */
#include "ui/grid/filter_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace melovia::ui {

FilterBar::FilterBar(QWidget* parent)
    : QFrame(parent), m_active(new QCheckBox(this)), m_text(new QLabel(this)),
      m_clear(new QToolButton(this)) {
    setObjectName(QStringLiteral("filterBar"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette tinted = palette();
    // This colour shows because autoFillBackground paints the frame with the Window role.
    tinted.setColor(QPalette::Window, QColor(236, 240, 246));
    setPalette(tinted);
    m_active->setObjectName(QStringLiteral("filterActive"));
    m_clear->setObjectName(QStringLiteral("filterClear"));
    m_clear->setText(QStringLiteral("\u2715"));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(tr("Remove the filter"));
    // A description containing "<" would otherwise be open to detection as rich text.
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(m_clear);
    layout->addWidget(m_active);
    layout->addWidget(m_text, 1);
    connect(m_active, &QCheckBox::toggled, this, &FilterBar::activeToggled);
    connect(m_clear, &QToolButton::clicked, this, &FilterBar::clearRequested);
}

void FilterBar::setFilter(const QString& description, bool active) {
    // Keeps setChecked from emitting activeToggled, so a state set by code is not reported as a
    // click.
    const QSignalBlocker blocker(m_active);
    m_active->setChecked(active);
    m_text->setText(description);
    m_text->setEnabled(active);
}

QString FilterBar::description() const {
    return m_text->text();
}

} // namespace melovia::ui
