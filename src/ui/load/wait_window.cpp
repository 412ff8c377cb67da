#include "ui/load/wait_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace melovia::ui {

namespace {

constexpr int clientWidth = 250;
constexpr int initialClientHeight = 100;
constexpr int margin = 8;
constexpr int cancelButtonWidth = 89;
constexpr int cancelButtonHeight = 25;
constexpr int progressBarHeight = 17;
// The form's font: the default font at a height of 11 pixels.
constexpr int fontPixelHeight = 11;
constexpr int titleButtonsRoom = 3;

QScreen* screenOfMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window &&
            widget->screen() != nullptr)
            return widget->screen();
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

WaitWindow::WaitWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_cancelCaption(QStringLiteral("Abbrechen")), m_label(new QLabel(this)),
      m_bar(new QProgressBar(this)), m_cancelButton(new QPushButton(this)) {
    setObjectName(QStringLiteral("PrintProgressForm"));
    setWindowTitle(QStringLiteral("Drucken"));
    QFont formFont = font();
    formFont.setPixelSize(fontPixelHeight);
    setFont(formFont);
    resize(clientWidth, initialClientHeight);

    m_label->setObjectName(QStringLiteral("messageLabel"));
    m_label->setGeometry(margin, margin, clientWidth - 2 * margin, labelHeight());
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->hide();

    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setGeometry(margin, 0, clientWidth - 2 * margin, progressBarHeight);
    m_bar->setMinimum(0);
    m_bar->setTextVisible(false);
    m_bar->hide();

    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setText(m_cancelCaption);
    m_cancelButton->setGeometry(clientWidth / 2 - cancelButtonWidth / 2, 0, cancelButtonWidth,
                                cancelButtonHeight);
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &WaitWindow::cancel);
}

WaitWindow::~WaitWindow() = default;

void WaitWindow::setMessageText(const QString& text) {
    m_messageText = text;
    m_label->setText(text);
    if (isVisible())
        arrangeControls();
    repaint();
}

void WaitWindow::setProgressPosition(int position) {
    m_bar->setValue(position);
}

void WaitWindow::setShowCancel(bool show) {
    m_showCancel = show;
    m_cancelButton->setVisible(show);
    // The close box appears with the button it stands for.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, show);
    if (visible)
        this->show();
}

void WaitWindow::setCancelCaption(const QString& caption) {
    m_cancelCaption = caption;
    m_cancelButton->setText(caption);
}

void WaitWindow::showEvent(QShowEvent* event) {
    layoutControls();
    if (QScreen* screen = screenOfMainWindow()) {
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

void WaitWindow::closeEvent(QCloseEvent* event) {
    // The close box is the Cancel button: the window stays until the caller has stopped its
    // work and releases it. Without a Cancel button the work cannot stop, so neither does
    // the window vanish.
    event->ignore();
    if (m_showCancel)
        cancel();
}

void WaitWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_showCancel) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WaitWindow::layoutControls() {
    if (!m_messageText.isEmpty()) {
        m_label->setText(m_messageText);
        m_label->show();
    }
    if (m_showProgress) {
        m_bar->setValue(0);
        m_bar->setMaximum(m_progressMax);
        m_bar->show();
    }
    if (m_showCancel)
        m_cancelButton->show();
    arrangeControls();
}

// The window is at least as wide as designed, wider where its title, its message or its
// button would be cut otherwise: other languages and larger fonts need the room.
int WaitWindow::neededWidth() const {
    int width = clientWidth;
    if (!m_messageText.isEmpty()) {
        const QSize text = m_label->fontMetrics().size(0, m_messageText);
        width = std::max(width, text.width() + 2 * margin);
    }
    if (m_showCancel)
        width = std::max(width, m_cancelButton->sizeHint().width() + 2 * margin);
    // The title bar's font is the system's, in bold, and its buttons take about three of
    // its lines' height.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    return std::max(width,
                    title.horizontalAdvance(windowTitle()) + titleButtonsRoom * title.height());
}

int WaitWindow::labelHeight() const {
    // At least two lines, each as high as the font needs, descenders included.
    const int lines = std::max<int>(2, static_cast<int>(m_messageText.count(u'\n')) + 1);
    return std::max(lines * m_label->fontMetrics().lineSpacing(),
                    m_label->fontMetrics().size(0, m_messageText).height()) +
           2;
}

void WaitWindow::arrangeControls() {
    const int width = neededWidth();
    int y = margin;
    if (!m_messageText.isEmpty()) {
        m_label->setGeometry(margin, margin, width - 2 * margin, labelHeight());
        y = m_label->height() + 2 * margin;
    }
    if (m_showProgress) {
        m_bar->setGeometry(margin, y, width - 2 * margin, progressBarHeight);
        y += m_bar->height() + margin;
    }
    if (m_showCancel) {
        const int buttonWidth = std::max(cancelButtonWidth, m_cancelButton->sizeHint().width());
        const int buttonHeight = std::max(cancelButtonHeight, m_cancelButton->sizeHint().height());
        m_cancelButton->setGeometry(width / 2 - buttonWidth / 2, y, buttonWidth, buttonHeight);
        y += m_cancelButton->height() + margin;
    }
    // A window that grows while shown stays centred where it was.
    const int grownBy = width - this->width();
    setFixedSize(width, y);
    if (isVisible() && grownBy != 0)
        move(x() - grownBy / 2, this->y());
}

void WaitWindow::cancel() {
    m_cancelled = true;
    emit cancelRequested();
}

} // namespace melovia::ui
