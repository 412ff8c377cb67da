// The core's sentences as the window shows them: in the window's language, with the system's
// reason after them as the system gives it.

#include <QTest>

#include "ui/core_message.h"
#include "ui/ui_language.h"

using melovia::ui::translatedCoreMessage;

// Each data row pairs a core sentence with the German text the window should show. The one test
// function checks it in both languages, so a new sentence needs only a new row.
class CoreMessageTest : public QObject {
    Q_OBJECT

private slots:
    void sentencesInGerman_data() {
        QTest::addColumn<QString>("core");
        QTest::addColumn<QString>("shown");
        // Both paths must come through untouched and in their order, while the sentence around
        // them and the one after it change language.
        QTest::newRow("rename collision")
            << QStringLiteral("Cannot rename \"/s/A.sng\" to \"/s/B.sng\". A different file with "
                              "that name already exists.")
            << QStringLiteral("\"/s/A.sng\" kann nicht in \"/s/B.sng\" umbenannt werden. Eine "
                              "andere Datei mit diesem Namen gibt es schon.");
        QTest::newRow("system reason stays")
            << QStringLiteral("Cannot write file \"/s/A.sng\". Permission denied")
            << QStringLiteral("Die Datei \"/s/A.sng\" kann nicht geschrieben werden. Permission "
                              "denied");
        // Three sentences in a row, with the path only in the first. All three have to be turned
        // into German, not just the one that leads the text.
        QTest::newRow("two sentences of ours")
            << QStringLiteral("Cannot write file \"/s/A.sng\" without losing part of it. It holds "
                              "bytes that are not valid UTF-8. The file was left as it is.")
            << QStringLiteral("Die Datei \"/s/A.sng\" kann nicht geschrieben werden, ohne einen "
                              "Teil von ihr zu verlieren. Sie enthält Bytes, die kein gültiges "
                              "UTF-8 sind. Die Datei blieb, wie sie war.");
        QTest::newRow("missing file")
            << QStringLiteral("Cannot open file \"/s/x.sng\". No such file or directory")
            << QStringLiteral("Die Datei \"/s/x.sng\" kann nicht geöffnet werden. No such file or "
                              "directory");
        // A text that is not one of the core's sentences comes back as it went in, even while
        // German is active.
        QTest::newRow("not ours") << QStringLiteral("Error while calculating streamlength")
                                  << QStringLiteral("Error while calculating streamlength");
    }
    void sentencesInGerman() {
        QFETCH(QString, core);
        QFETCH(QString, shown);
        // True selects German. Each row sets the language itself, because a failed compare leaves
        // the function before the switch below.
        melovia::ui::activateLanguage(true);
        QCOMPARE(translatedCoreMessage(core.toStdString()), shown);
        // With German off, the core's own text must come back unchanged.
        melovia::ui::activateLanguage(false);
        QCOMPARE(translatedCoreMessage(core.toStdString()), core);
    }
};

QTEST_MAIN(CoreMessageTest)
#include "core_message_test.moc"
