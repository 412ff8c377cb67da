#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "core/catalogue/song_record.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace melovia::ui {

// "Set for selection…": asks for one column and the value it gets in every selected song.
class BulkEditDialog : public QDialog {
    Q_OBJECT

public:
    struct Answer {
        catalogue::SongColumn column;
        catalogue::SongValue value;
    };

    BulkEditDialog(int songCount, std::optional<catalogue::SongColumn> preselected,
                   QWidget* parent);

    // The column and value chosen, or nothing when the user cancelled. A value that does not
    // fit the column's kind keeps the dialog open with a hint.
    static std::optional<Answer>
    ask(int songCount, std::optional<catalogue::SongColumn> preselected, QWidget* parent);

    // Tests answer the next dialog without showing it: the field name ("Author") and the text.
    static void setNextAnswer(const QString& field, const QString& value);

private:
    std::optional<Answer> answer() const;
    void tryAccept();

    QComboBox* m_column;
    QLineEdit* m_value;
    QLabel* m_hint;
};

} // namespace melovia::ui
