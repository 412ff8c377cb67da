/*
 * Checks the message box helper without a person clicking: a data-driven test pins how an error
 * text is completed with a full stop, and a second test drives showError with an answer set
 * beforehand, then reads back the count and the text.
 */
#include <QTest>

#include "ui/message_box.h"

using melovia::ui::MessageBox;

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void errorTextEndsInAFullStop_data();
    void errorTextEndsInAFullStop();
    void nextAnswerStandsInForThePerson();
};

void MessageBoxTest::errorTextEndsInAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop follows any last character above "." (code 46).
    QTest::newRow("letter") << "Cannot open file"
                            << "Cannot open file.";
    QTest::newRow("full stop") << "Saved."
                               << "Saved.";
    // "!" is code 33 and the quote in the next row is 34, both below 46, so neither gets a full
    // stop.
    QTest::newRow("exclamation mark") << "Careful!"
                                      << "Careful!";
    QTest::newRow("closing quote") << "Cannot open \"a.sng\""
                                   << "Cannot open \"a.sng\"";
    QTest::newRow("colon") << "Reason:"
                           << "Reason:.";
    QTest::newRow("umlaut") << "Größe"
                            << "Größe.";
    QTest::newRow("empty") << ""
                           << "";
}

void MessageBoxTest::errorTextEndsInAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(MessageBox::errorText(message), shown);
}

void MessageBoxTest::nextAnswerStandsInForThePerson() {
    const int before = MessageBox::shownCount();
    // Set first, so that showError finds an answer instead of waiting for a click.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    MessageBox::showError(nullptr, QStringLiteral("Kaputt"));
    QCOMPARE(MessageBox::shownCount(), before + 1);
    QCOMPARE(MessageBox::takeLastText(), QStringLiteral("Kaputt."));
    // Taking the text also clears it, so a second take gives an empty string.
    QCOMPARE(MessageBox::takeLastText(), QString());
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
