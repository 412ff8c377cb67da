/*
 * Translates an English message sentence by sentence. A leading sentence with quoted names is
 * matched by pattern and refilled in the window's language; what follows it is then stripped of
 * known sentences from the front, and the remainder is passed on as it came. The English wording
 * is both what is matched and the key of the translation, so a sentence reworded where it is
 * produced has to be reworded here too, or it stays untranslated.
 */
#include "ui/core_message.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace melovia::ui {

namespace {

// Must equal the literal in each QT_TRANSLATE_NOOP below: a translation is looked up by context
// and source text together, and the macro needs the context written out for the extraction tool.
const char* const context = "melovia::ui::CoreMessage";

// A leading sentence with the paths it names; what follows it is the reason.
struct LeadingSentence {
    // Anchored at the start of the message; its captures become %1 and %2 of the translation in
    // that order.
    QRegularExpression pattern;
    // Needs as many placeholders as the pattern has captures.
    const char* translatable;
};

// Sentences that name no path and may stand as a reason on their own.
constexpr std::array reasons{
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "A different file with that name already exists."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "A file name must not contain a folder or a control character, nor begin "
                      "with a blank."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "The new path is longer than the song table can hold."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "It is not a regular file (a pipe, socket or device)."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "It holds a NUL character (is it UTF-16 without a byte-order mark?), so "
                      "only the text before it can be read."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "It holds bytes the ANSI code page has no character for."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "It holds bytes that are not valid UTF-8."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "Its last byte is half a UTF-16 character."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                      "The lyrics hold a NUL character, which would cut the song short."),
    QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "The file was left as it is."),
};

// Built once, on the first call. Each name is captured lazily up to the first quote followed by
// the rest of the sentence, so a quote inside a name does not end it: "a"b.txt". yields a"b.txt.
// The closing optional blank is part of the match, which lets the remainder begin directly with
// the next sentence.
const std::array<LeadingSentence, 6>& leadingSentences() {
    static const std::array<LeadingSentence, 6> sentences{{
        {QRegularExpression(QStringLiteral(R"re(^Cannot open file "(.*?)"\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "Cannot open file \"%1\".")},
        {QRegularExpression(QStringLiteral(R"re(^Cannot create file "(.*?)"\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "Cannot create file \"%1\".")},
        {QRegularExpression(
             QStringLiteral(R"re(^Cannot write file "(.*?)" without losing part of it\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                           "Cannot write file \"%1\" without losing part of it.")},
        {QRegularExpression(QStringLiteral(R"re(^Cannot write file "(.*?)"\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "Cannot write file \"%1\".")},
        {QRegularExpression(QStringLiteral(R"re(^Cannot rename "(.*?)" to "(.*?)"\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage", "Cannot rename \"%1\" to \"%2\".")},
        {QRegularExpression(QStringLiteral(
             R"re(^The field "(.*?)" holds a line break, which a song file header cannot keep\. ?)re")),
         QT_TRANSLATE_NOOP("melovia::ui::CoreMessage",
                           "The field \"%1\" holds a line break, which a song file header cannot "
                           "keep.")},
    }};
    return sentences;
}

// These are free functions without a class context, so the context is passed by hand. Without a
// matching translation Qt returns the source, which leaves the English sentence.
QString tr(const char* source) {
    return QCoreApplication::translate(context, source);
}

// Our sentences at the start of `text` in the window's language, up to the first that is
// not ours: from there on the text is the system's.
QString translatedReasons(QString text) {
    QString out;
    // Each round removes one known sentence and starts again at the top of the table, so the
    // sentences may come in any order. "Its last byte is half a UTF-16 character. The file was
    // left as it is. Access denied" takes two rounds that find something and a third that does
    // not, leaving "Access denied".
    for (bool found = true; found && !text.isEmpty();) {
        found = false;
        for (const char* reason : reasons) {
            const QString source = QString::fromUtf8(reason);
            if (text.startsWith(source)) {
                out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + tr(reason);
                // Trimming removes the blank between two sentences; with it in place the next
                // startsWith() would fail.
                text = text.mid(source.size()).trimmed();
                found = true;
                break;
            }
        }
    }
    if (!text.isEmpty())
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + text;
    return out;
}

} // namespace

QString translatedCoreMessage(std::string_view utf8Message) {
    // The length is passed along because a string_view need not end in a NUL.
    const QString message =
        QString::fromUtf8(utf8Message.data(), static_cast<qsizetype>(utf8Message.size()));
    for (const LeadingSentence& sentence : leadingSentences()) {
        const QRegularExpressionMatch match = sentence.pattern.match(message);
        if (!match.hasMatch())
            continue;
        // The arg() with two arguments replaces both placeholders in one pass, so a first path
        // that itself contains "%2" is not filled in by the second.
        const QString lead =
            sentence.pattern.captureCount() == 2
                ? tr(sentence.translatable).arg(match.captured(1), match.captured(2))
                : tr(sentence.translatable).arg(match.captured(1));
        const QString rest = translatedReasons(message.mid(match.capturedEnd()));
        return rest.isEmpty() ? lead : lead + u' ' + rest;
    }
    // No sentence with a name leads the message, but it may still begin with one of the reasons.
    return translatedReasons(message);
}

} // namespace melovia::ui
