#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace melovia::ui {

// What a bulk edit did, song by song: written, unchanged (held the value already), refused
// with the reason, or not reached because the user cancelled.
struct BulkEditOutcome {
    QStringList written;
    QStringList unchanged;
    QStringList refused; // "song: reason"
    QStringList cancelled;
};

// The one summary at the end of a bulk edit: counts on top, every song below.
class BulkEditSummary : public QDialog {
    Q_OBJECT

public:
    BulkEditSummary(const BulkEditOutcome& outcome, QWidget* parent);

    static void present(const BulkEditOutcome& outcome, QWidget* parent);
    // Tests take the summary's text instead of a dialog to close: the next ones are not shown.
    static void setRecordOnly(bool on);
    static QString takeLastText();

    static QString headline(const BulkEditOutcome& outcome);
    static QString details(const BulkEditOutcome& outcome);
};

} // namespace melovia::ui
