/*
 * Turns the song lists of a finished bulk edit into a headline and a sectioned list, and shows
 * both in a modal dialog. The dialog and the recorded text are built from the same two functions,
 * so they agree. present() records the text first and then shows the dialog or returns, depending
 * on a switch that holds for later calls until it is set again.
 */
#include "ui/bulk/bulk_edit_summary.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace melovia::ui {

namespace {

bool recordOnly = false;
// Holds the latest summary only: present() overwrites it and takeLastText() empties it.
QString lastText;

void appendSection(QStringList& lines, const QString& title, const QStringList& songs) {
    if (songs.isEmpty())
        return;
    // The blank line goes in front of a section only when another precedes it, so the text starts
    // with a title whichever sections are empty.
    if (!lines.isEmpty())
        lines << QString();
    lines << title;
    for (const QString& song : songs)
        lines << QStringLiteral("    ") + song;
}

} // namespace

QString BulkEditSummary::headline(const BulkEditOutcome& outcome) {
    // Each arg() fills the lowest placeholder left, so these calls must keep the order of %1, %2
    // and %3.
    QString text = tr("Written: %1, unchanged: %2, refused: %3")
                       .arg(outcome.written.size())
                       .arg(outcome.unchanged.size())
                       .arg(outcome.refused.size());
    // With 3 written, 1 unchanged, 0 refused and 2 cancelled the text ends in "refused: 0, not
    // done (cancelled): 2"; without cancelled songs that last part is absent.
    if (!outcome.cancelled.isEmpty())
        text += tr(", not done (cancelled): %1").arg(outcome.cancelled.size());
    return text;
}

QString BulkEditSummary::details(const BulkEditOutcome& outcome) {
    QStringList lines;
    appendSection(lines, tr("Refused:"), outcome.refused);
    appendSection(lines, tr("Not done, cancelled:"), outcome.cancelled);
    appendSection(lines, tr("Written:"), outcome.written);
    appendSection(lines, tr("Unchanged, they held the value already:"), outcome.unchanged);
    return lines.join(u'\n');
}

BulkEditSummary::BulkEditSummary(const BulkEditOutcome& outcome, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("BulkEditSummary"));
    setWindowTitle(tr("Set for selection"));
    auto* headlineLabel = new QLabel(headline(outcome), this);
    headlineLabel->setObjectName(QStringLiteral("lblBulkHeadline"));
    auto* list = new QPlainTextEdit(details(outcome), this);
    list->setObjectName(QStringLiteral("BulkSongList"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headlineLabel);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

void BulkEditSummary::present(const BulkEditOutcome& outcome, QWidget* parent) {
    // Recorded before the switch is looked at, so the text can also be taken after a dialog that
    // was shown.
    lastText = headline(outcome) + QStringLiteral("\n\n") + details(outcome);
    if (recordOnly)
        return;
    BulkEditSummary summary(outcome, parent);
    summary.exec();
}

void BulkEditSummary::setRecordOnly(bool on) {
    recordOnly = on;
}

QString BulkEditSummary::takeLastText() {
    // Taking the text clears it, so a second call gives an empty string until present() runs
    // again.
    return std::exchange(lastText, QString());
}

} // namespace melovia::ui
