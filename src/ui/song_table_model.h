#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "core/catalogue/song_table.h"

namespace melovia::ui {

// A thin Qt model over one song table of the core: rows are read from the table on demand,
// never copied. Qt::EditRole is the raw value (QString, int, bool, or an invalid QVariant for
// null), Qt::DisplayRole the text a user reads; the horizontal header's DisplayRole is the
// column's field name. A load or any suspended update of the table arrives as one reset.
// The model can be switched to the other table of the catalogue (the schedule view);
// views see that as one reset.
//
// setData() is the table's edit path: it puts the row into editing and changes the edit
// buffer, which data() then shows; post() stores it through the table's before-post hook.
// A change of a copyright-relevant column clears "SongQACopyright" in the same pending edit.
class SongTableModel : public QAbstractTableModel, private catalogue::SongTableObserver {
    Q_OBJECT

public:
    explicit SongTableModel(catalogue::SongTable& table, QObject* parent = nullptr);
    ~SongTableModel() override;

    catalogue::SongTable& table() const { return *m_table; }
    // Switches to another table, as one reset; nothing happens when it is the table shown.
    void showTable(catalogue::SongTable& table);
    // Whether the rows are those of the schedule table ("tbAblaufplan"), not the catalogue;
    // edits then stay in that table and no song file is written for them.
    bool showsSchedule() const { return m_table->kind() == catalogue::SongTableKind::Schedule; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row as the user sees it: the edit buffer while it is in editing.
    const catalogue::SongRecord& record(int row) const;
    bool isEditing() const { return m_table->isEditing(); }
    int editingRow() const { return m_table->editingRow(); }
    // Puts the row into editing and marks it modified without changing a value, so that its
    // next post stores it (the lyrics in the preview changed). False while another row is in
    // editing.
    bool markRowModified(int row);
    // Stores the row in editing; throws what the before-post hook throws, and the row then
    // stays in editing with the user's values.
    void post();

    // "AbsoluteFileName" of a row; empty for a row outside the table.
    QString absoluteFileName(int row) const;
    // The row whose "AbsoluteFileName" is exactly the name, or -1.
    int rowOf(const QString& absoluteFileName) const;

    static QVariant rawValue(const catalogue::SongRecord& record, catalogue::SongColumn column);
    static QString displayText(const catalogue::SongRecord& record, catalogue::SongColumn column);

private:
    bool editRow(int row);
    void emitRowChanged(int row);

    void songTableAboutToBeReset() override;
    void songTableReset() override;
    void songRowsAboutToBeInserted(int first, int last) override;
    void songRowsInserted(int first, int last) override;
    void songRowsAboutToBeRemoved(int first, int last) override;
    void songRowsRemoved(int first, int last) override;
    void songRowAboutToBeMoved(int from, int to) override;
    void songRowMoved(int from, int to) override;
    void songRowChanged(int row) override;

    catalogue::SongTable* m_table;
    // The row count the views know; the table may hold more while a load runs.
    int m_rowCount;
};

} // namespace melovia::ui
