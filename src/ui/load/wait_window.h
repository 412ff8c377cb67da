#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace melovia::ui {

// A small tool window that stacks a message, a progress bar and a cancel button in a column
// whose height follows what is shown. Built in code; the window never runs a loop of its own.
class WaitWindow : public QWidget {
    Q_OBJECT

public:
    explicit WaitWindow(QWidget* owner = nullptr);
    ~WaitWindow() override;

    QString messageText() const { return m_messageText; }
    // Repaints at once: callers work without handling events in between.
    void setMessageText(const QString& text);

    bool showProgress() const { return m_showProgress; }
    void setShowProgress(bool show) { m_showProgress = show; }
    int progressMax() const { return m_progressMax; }
    void setProgressMax(int max) { m_progressMax = max; }
    void setProgressPosition(int position);

    bool showCancel() const { return m_showCancel; }
    void setShowCancel(bool show);
    QString cancelCaption() const { return m_cancelCaption; }
    void setCancelCaption(const QString& caption);

    bool cancelled() const { return m_cancelled; }

    QLabel* messageLabel() const { return m_label; }
    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void cancelRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutControls();
    void arrangeControls();
    int neededWidth() const;
    int labelHeight() const;
    void cancel();

    QString m_messageText;
    bool m_showProgress = false;
    int m_progressMax = 0;
    bool m_showCancel = false;
    QString m_cancelCaption;
    bool m_cancelled = false;

    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
};

} // namespace melovia::ui
