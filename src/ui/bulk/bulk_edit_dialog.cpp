/*
 * Turns a picked grid column and a typed text into a catalogue value of the column's kind. The
 * combo box carries catalogue column indexes as item data, so a choice is read back through that
 * data and not through its position in the list. The Set button and the returned result use the
 * same parse of the same widgets, so the dialog is not accepted with a text that fails it. A
 * prepared answer, when there is one, fills these widgets and takes the same parse without running
 * the dialog.
 */
#include "ui/bulk/bulk_edit_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/edit/bulk_edit_plan.h"
#include "ui/grid/grid_columns.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

using catalogue::SongColumn;

// Field name and text waiting for the next ask(), which takes them out. Setting another pair
// before that replaces this one.
std::optional<std::pair<QString, QString>> nextAnswer;

// The value as the column's kind; an empty one clears the field.
std::optional<catalogue::SongValue> parseValue(SongColumn column, const QString& text) {
    // Any text, even an empty one, fits a column that is not Integer, so only the number parse
    // below can fail.
    if (catalogue::columnInfo(column).kind != catalogue::ColumnKind::Integer)
        return toU16(text);
    // A blank text counts as an answer, not an error: LangCount gets a default-constructed value,
    // the other integer columns get qaNotChecked.
    if (text.trimmed().isEmpty())
        return column == SongColumn::LangCount ? catalogue::SongValue{}
                                               : catalogue::SongValue{catalogue::qaNotChecked};
    // toInt() refuses trailing characters and numbers beyond the range of int: " 7 " gives 7,
    // while "7a", "1.5" and "3000000000" give nothing.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<catalogue::SongValue>(std::int32_t{number}) : std::nullopt;
}

// The grid's editable columns by their captions, in the grid's order; a caption two columns share
// ("Text") names its field too.
void fillColumns(QComboBox& box) {
    // All captions are gathered before the first item is added, so that the earlier of two equal
    // captions is seen as shared as well.
    QStringList captions;
    for (int column = 0; column < gridColumnCount; ++column)
        captions << gridColumnCaption(column);
    for (int column = 0; column < gridColumnCount; ++column) {
        const GridColumnInfo& info = gridColumns()[static_cast<std::size_t>(column)];
        // Only what a cell of the grid lets the user type.
        if (!info.editable || !edit::isBulkSettable(info.field) || column == alwaysHiddenGridColumn)
            continue;
        QString caption = captions[column];
        if (captions.count(caption) > 1)
            caption += QStringLiteral(" (%1)").arg(gridColumnField(column));
        box.addItem(caption, catalogue::columnIndex(info.field));
    }
}

} // namespace

BulkEditDialog::BulkEditDialog(int songCount, std::optional<SongColumn> preselected,
                               QWidget* parent)
    : QDialog(parent), m_column(new QComboBox(this)), m_value(new QLineEdit(this)),
      m_hint(new QLabel(this)) {
    setObjectName(QStringLiteral("BulkEditDialog"));
    setWindowTitle(tr("Set for selection"));
    m_column->setObjectName(QStringLiteral("cbBulkColumn"));
    m_value->setObjectName(QStringLiteral("edBulkValue"));
    fillColumns(*m_column);
    if (preselected) {
        // findData() gives -1 for a column that fillColumns() left out; the box then stays on its
        // first entry.
        const int index = m_column->findData(catalogue::columnIndex(*preselected));
        if (index >= 0)
            m_column->setCurrentIndex(index);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Set"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // Goes to tryAccept() and not straight to accept(), otherwise a text that does not parse would
    // close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &BulkEditDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(
        tr("Sets one column to one value in each of the %n selected songs.", nullptr, songCount),
        this));
    layout->addRow(tr("Column:"), m_column);
    layout->addRow(tr("Value:"), m_value);
    layout->addRow(m_hint);
    layout->addRow(buttons);
    m_hint->hide();
    setMinimumWidth(380);
}

std::optional<BulkEditDialog::Answer> BulkEditDialog::answer() const {
    const auto column = catalogue::columnAt(m_column->currentData().toInt());
    if (const auto value = parseValue(column, m_value->text()))
        return Answer{column, *value};
    return std::nullopt;
}

void BulkEditDialog::tryAccept() {
    // The parsed value is only tested here; ask() parses the unchanged widgets again once the
    // dialog has closed.
    if (answer()) {
        accept();
        return;
    }
    // parseValue() fails for Integer columns only, so this one hint fits each refusal.
    m_hint->setText(tr("This column takes a whole number."));
    m_hint->show();
}

std::optional<BulkEditDialog::Answer>
BulkEditDialog::ask(int songCount, std::optional<SongColumn> preselected, QWidget* parent) {
    BulkEditDialog dialog(songCount, preselected, parent);
    // The exchange empties the slot in the same step, so a prepared answer serves one call and the
    // one after it shows the dialog again.
    if (auto answer = std::exchange(nextAnswer, std::nullopt)) {
        // The prepared field has to name a grid column, because the position found is used as an
        // index directly.
        const int column = gridColumnByField(answer->first);
        const auto field = gridColumns()[static_cast<std::size_t>(column)].field;
        dialog.m_column->setCurrentIndex(dialog.m_column->findData(catalogue::columnIndex(field)));
        dialog.m_value->setText(answer->second);
        // tryAccept() is not involved on this path: a prepared text that does not parse comes back
        // as no answer, which looks like a cancel to the caller.
        return dialog.answer();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

void BulkEditDialog::setNextAnswer(const QString& field, const QString& value) {
    nextAnswer = std::make_pair(field, value);
}

} // namespace melovia::ui
