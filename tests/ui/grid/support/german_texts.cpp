/*
 * Serves the German texts to the tests straight from the XML translation source, so no compiled
 * catalogue is needed. The constructor reads the whole file into m_texts, and translate() then
 * only looks up keys built the same way by keyOf(). A catalogue that cannot be read or holds no
 * message ends the test program.
 */
#include "support/german_texts.h"

#include <QFile>
#include <QXmlStreamReader>

namespace melovia::ui::testing {

namespace {

// A message without a comment ends in a bare bar, as in "Context|Text|".
QString keyOf(const QString& context, const QString& source, const QString& comment) {
    return context + QLatin1Char('|') + source + QLatin1Char('|') + comment;
}

} // namespace

GermanGridTexts::GermanGridTexts() {
    QFile file(QStringLiteral(MELOVIA_TESTS_DIR "/../translations/melovia_de.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read the German catalogue %s", qPrintable(file.fileName()));
    }
    QXmlStreamReader xml(&file);
    QString context, source, comment, translation;
    while (!xml.atEnd()) {
        xml.readNext();
        // Stored at the end tag, once all parts are known. The context is not cleared, as it holds
        // for all messages that follow its name.
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            m_texts.insert(keyOf(context, source, comment), translation);
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QString name = xml.name().toString();
        if (name == QLatin1String("message")) {
            source.clear();
            comment.clear();
            translation.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            comment = xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            // Plural forms: the first one serves the tests.
            if (translation.isEmpty()) {
                translation = xml.readElementText();
            }
        } else if (name == QLatin1String("translation")) {
            const bool plural =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Reading a plural element as text would swallow its forms, so they are left to the
            // loop.
            if (!plural) {
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
    }
    // atEnd() is also true after an error, hence this check.
    if (xml.hasError() || m_texts.isEmpty()) {
        qFatal("cannot parse the German catalogue: %s", qPrintable(xml.errorString()));
    }
}

QString GermanGridTexts::translate(const char* context, const char* sourceText,
                                   const char* disambiguation, int) const {
    // A null disambiguation must give the same key as a message without a comment. The plural
    // number is ignored.
    return m_texts.value(keyOf(QString::fromUtf8(context), QString::fromUtf8(sourceText),
                               QString::fromUtf8(disambiguation ? disambiguation : "")));
}

} // namespace melovia::ui::testing
