/*
 * Funnels the error, yes/no and choice boxes through one show function, which either runs a modal
 * QMessageBox or returns an answer set in advance without opening anything. The callers translate
 * the standard button that comes back into a bool or a Choice. The prepared answer, the recorded
 * text and the counter are shared by all callers in the process.
 */
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace melovia::ui {

namespace {

// NoButton means that no answer is prepared, so the next box really opens.
QMessageBox::StandardButton nextAnswer = QMessageBox::NoButton;
QString lastText;
int boxCount = 0;

QString applicationTitle() {
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

} // namespace

// The comparison goes by character code: a message ending in a letter or digit gets a full stop,
// while one ending in ".", "!" or a straight double quote stays as it is. The empty check must
// come first, since back() needs a character.
QString MessageBox::errorText(const QString& message) {
    // A message ending in a sign above "." gets its full stop.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void MessageBox::showError(QWidget* parent, const QString& message) {
    show(parent, QMessageBox::Critical, errorText(message));
}

// No is the default button, so pressing Enter at once does not confirm.
bool MessageBox::confirm(QWidget* parent, const QString& question) {
    return show(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

// The captions only relabel Yes and No, so a prepared answer of Yes still stands for the first
// choice.
bool MessageBox::choose(QWidget* parent, const QString& question, const QString& first,
                        const QString& second) {
    return show(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No, first, second) == QMessageBox::Yes;
}

MessageBox::Choice MessageBox::chooseOrNeither(QWidget* parent, const QString& question,
                                               const QString& first, const QString& second,
                                               const QString& neither) {
    switch (show(parent, QMessageBox::Question, question,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
                 first, second, neither)) {
    case QMessageBox::Yes:
        return Choice::First;
    case QMessageBox::No:
        return Choice::Second;
    // Cancel ends here, and so does a prepared answer that is neither Yes nor No.
    default:
        return Choice::Neither;
    }
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) {
    nextAnswer = answer;
}

// Reading clears the text, so a second call returns an empty string until another prepared answer
// is used.
QString MessageBox::takeLastText() {
    QString text = lastText;
    lastText.clear();
    return text;
}

int MessageBox::shownCount() {
    return boxCount;
}

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton,
                                             const QString& yesCaption, const QString& noCaption,
                                             const QString& cancelCaption) {
    // Counts boxes answered in advance as well as those really opened.
    ++boxCount;
    if (nextAnswer != QMessageBox::NoButton) {
        const QMessageBox::StandardButton answer = nextAnswer;
        // Each prepared answer is used up by one box; the text is recorded on this path only.
        nextAnswer = QMessageBox::NoButton;
        lastText = text;
        return answer;
    }
    QMessageBox box(icon, applicationTitle(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // An empty caption keeps the standard label. button() returns null for a button the box lacks,
    // so pass a caption only together with its button, as choose and chooseOrNeither do.
    if (!yesCaption.isEmpty())
        box.button(QMessageBox::Yes)->setText(yesCaption);
    if (!noCaption.isEmpty())
        box.button(QMessageBox::No)->setText(noCaption);
    if (!cancelCaption.isEmpty())
        box.button(QMessageBox::Cancel)->setText(cancelCaption);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace melovia::ui
