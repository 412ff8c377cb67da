/*
 * Presents a SongTable to Qt's views as a flat model and turns the table's observer calls into
 * Qt's begin and end calls. The rows stay in the table; the model keeps only its own m_rowCount,
 * so that views see a count matching what they have been told. Reads go through record, which puts
 * the edit buffer in place of the row being edited. Writes go from setData through editRow into
 * that buffer, and post stores it. The table must outlive the model, whose destructor still calls
 * it.
 */
#include "ui/song_table_model.h"

#include "core/catalogue/user_edit.h"
#include "ui/qt_text.h"

#include <optional>
#include <variant>

namespace melovia::ui {

using catalogue::SongColumn;

// A table with suspended updates counts as empty here; songTableReset reads the real count later.
SongTableModel::SongTableModel(catalogue::SongTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(&table),
      m_rowCount(table.updatesSuspended() ? 0 : table.rowCount()) {
    m_table->addObserver(this);
}

SongTableModel::~SongTableModel() {
    m_table->removeObserver(this);
}

// The observer changes over inside the reset, so views drop their indexes into the old table and
// its later calls no longer alter m_rowCount.
void SongTableModel::showTable(catalogue::SongTable& table) {
    if (&table == m_table)
        return;
    beginResetModel();
    m_table->removeObserver(this);
    m_table = &table;
    m_table->addObserver(this);
    m_rowCount = table.updatesSuspended() ? 0 : table.rowCount();
    endResetModel();
}

// Qt asks for a cell's children by passing it as parent; a flat table has to answer 0 there.
int SongTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int SongTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : catalogue::songColumnCount;
}

QVariant SongTableModel::rawValue(const catalogue::SongRecord& record, SongColumn column) {
    const catalogue::SongValue value = record.value(column);
    if (const auto* text = std::get_if<std::u16string>(&value))
        return fromU16(*text);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    return {};
}

QString SongTableModel::displayText(const catalogue::SongRecord& record, SongColumn column) {
    switch (catalogue::columnInfo(column).kind) {
    case catalogue::ColumnKind::Text:
    case catalogue::ColumnKind::Memo:
        return fromU16(record.text(column));
    case catalogue::ColumnKind::Boolean:
        return record.hasChords() ? tr("Yes") : tr("No");
    case catalogue::ColumnKind::Integer: {
        // A number without a value shows as empty text, not as 0.
        const QVariant value = rawValue(record, column);
        return value.isValid() ? QString::number(value.toInt()) : QString();
    }
    }
    return {};
}

namespace {

// The value a cell editor hands in, as the column's kind; nothing when it does not fit.
std::optional<catalogue::SongValue> toSongValue(SongColumn column, const QVariant& value) {
    switch (catalogue::columnInfo(column).kind) {
    case catalogue::ColumnKind::Text:
    case catalogue::ColumnKind::Memo:
        return toU16(value.toString());
    case catalogue::ColumnKind::Boolean:
        return value.toBool();
    case catalogue::ColumnKind::Integer: {
        // An emptied cell clears the number. For an integer column "" gives the empty value, "12"
        // gives 12, and "12a" gives nothing, so setData refuses it.
        if (!value.isValid() ||
            (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            return catalogue::emptyValue(column);
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            return std::nullopt;
        return std::int32_t{number};
    }
    }
    return std::nullopt;
}

} // namespace

// Typed values that are not yet posted show in the grid because the edited row is read from the
// buffer.
const catalogue::SongRecord& SongTableModel::record(int row) const {
    if (m_table->isEditing() && m_table->editingRow() == row)
        return m_table->editBuffer();
    return m_table->row(row);
}

QVariant SongTableModel::data(const QModelIndex& index, int role) const {
    // Tested against m_rowCount, not the table's count: during a reset it is 0, which keeps a
    // painting view away from rows still being filled.
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= columnCount())
        return {};
    const catalogue::SongRecord& record = this->record(index.row());
    const SongColumn column = catalogue::columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(record, column);
    case Qt::EditRole:
        return rawValue(record, column);
    default:
        return {};
    }
}

QVariant SongTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < catalogue::songColumnCount) {
        const std::string_view name = catalogue::columnInfo(catalogue::columnAt(section)).name;
        // The size is passed along because a string_view need not end in a null character.
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SongTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && catalogue::isUserSettable(catalogue::columnAt(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Refuses a column the user may not set, a value that does not fit, and any row while another is
// being edited. The new values reach only the edit buffer; the row is stored by post.
bool SongTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rowCount ||
        index.column() >= columnCount())
        return false;
    const SongColumn column = catalogue::columnAt(index.column());
    const std::optional<catalogue::SongValue> newValue = toSongValue(column, value);
    if (!catalogue::isUserSettable(column) || !newValue)
        return false;
    const auto changes = catalogue::storedChanges(record(index.row()), {{column, *newValue}});
    // Nothing would change, so the call succeeds without opening an edit.
    if (changes.empty())
        return true;
    if (!editRow(index.row()))
        return false;
    for (const catalogue::FieldEdit& change : changes)
        m_table->setEditValue(change.column, change.value);
    // Announces the whole row, since storedChanges can return edits for more than the one column.
    emitRowChanged(index.row());
    return true;
}

bool SongTableModel::markRowModified(int row) {
    if (row < 0 || row >= m_rowCount || !editRow(row))
        return false;
    m_table->markModified();
    return true;
}

// One row at a time can be edited. With row 3 open, row 5 is refused until that edit has ended,
// while row 3 is accepted again.
bool SongTableModel::editRow(int row) {
    if (m_table->isEditing() && m_table->editingRow() != row)
        return false;
    m_table->edit(row);
    return true;
}

void SongTableModel::post() {
    // The table announces the stored row itself (a move and a change).
    m_table->post();
}

void SongTableModel::emitRowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, catalogue::songColumnCount - 1));
}

QString SongTableModel::absoluteFileName(int row) const {
    if (row < 0 || row >= m_rowCount)
        return {};
    return fromU16(record(row).text(SongColumn::AbsoluteFileName));
}

int SongTableModel::rowOf(const QString& absoluteFileName) const {
    // The counts differ while the table is being reset or its updates are suspended. A row found
    // then would mean nothing to the views, so the answer is -1.
    if (m_rowCount != m_table->rowCount())
        return -1;
    // QString holds UTF-16, so its buffer is viewed in place without a copy; the view is good only
    // for this call.
    return m_table->findRow(
        std::u16string_view(reinterpret_cast<const char16_t*>(absoluteFileName.utf16()),
                            static_cast<std::size_t>(absoluteFileName.size())));
}

void SongTableModel::songTableAboutToBeReset() {
    beginResetModel();
    // Views may paint while a load runs (the wait window keeps events flowing); they see
    // no rows until the table is settled.
    m_rowCount = 0;
}

void SongTableModel::songTableReset() {
    // Set before endResetModel, because views ask for the count as soon as that is called.
    m_rowCount = m_table->rowCount();
    endResetModel();
}

void SongTableModel::songRowsAboutToBeInserted(int first, int last) {
    beginInsertRows({}, first, last);
}

// Both ends are included: rows 4 to 6 add 6 - 4 + 1 = 3. The count must be right before
// endInsertRows tells the views.
void SongTableModel::songRowsInserted(int first, int last) {
    m_rowCount += last - first + 1;
    endInsertRows();
}

void SongTableModel::songRowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows({}, first, last);
}

void SongTableModel::songRowsRemoved(int first, int last) {
    m_rowCount -= last - first + 1;
    endRemoveRows();
}

// Qt names the row before which the moved one lands, counted while it is still in its old place. A
// move from 2 to 5 therefore passes 6, and one from 5 to 2 passes 2.
void SongTableModel::songRowAboutToBeMoved(int from, int to) {
    // Qt refuses a move onto the row's own place.
    if (from != to)
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
}

// Needs the same test as above: endMoveRows without its beginMoveRows would upset the model's
// bookkeeping.
void SongTableModel::songRowMoved(int from, int to) {
    if (from != to)
        endMoveRows();
}

void SongTableModel::songRowChanged(int row) {
    emitRowChanged(row);
}

} // namespace melovia::ui
