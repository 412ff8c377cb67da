#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace melovia::ui {

// The plug-in's message boxes. Tests answer them through setNextAnswer instead of a person:
// the next box is then not shown, its text is remembered and the given button is returned.
class MessageBox {
public:
    // An error box with the message, the application's title and one OK button. A full stop is
    // appended when the message does not end in one (or another sign below it).
    static void showError(QWidget* parent, const QString& message);

    // A question with Yes and No (No is the default); true for Yes.
    static bool confirm(QWidget* parent, const QString& question);

    // A question whose two answers carry their own captions (Yes is the first, No the second
    // and default, also for setNextAnswer); true for the first.
    static bool choose(QWidget* parent, const QString& question, const QString& first,
                       const QString& second);

    enum class Choice { First, Second, Neither };
    // The same with a third button, "Cancel", that chooses neither; Escape and the close
    // box choose it too (for setNextAnswer: Yes, No, Cancel).
    static Choice chooseOrNeither(QWidget* parent, const QString& question, const QString& first,
                                  const QString& second, const QString& neither);

    // The error text as the error box shows it.
    static QString errorText(const QString& message);

    static void setNextAnswer(QMessageBox::StandardButton answer);
    // The text of the last box answered through setNextAnswer; cleared by takeLastText.
    static QString takeLastText();
    static int shownCount();

private:
    static QMessageBox::StandardButton
    show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
         const QString& yesCaption = {}, const QString& noCaption = {},
         const QString& cancelCaption = {});
};

} // namespace melovia::ui
