#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "core/catalogue/song_table.h"

namespace melovia::ui {

// A thin Qt model over one song table of the core: rows are read from the table on demand,
// never copied. Qt::EditRole is the raw value (QString, int, bool, or an invalid QVariant for
// null), Qt::DisplayRole the text a user reads; the horizontal header's DisplayRole is the
// column's field name. A load or any suspended update of the table arrives as one reset.
// The model can be switched to the other table of the data module (the schedule view);
// views see that as one reset.
class SongTableModel : public QAbstractTableModel, private catalogue::SongTableObserver {
    Q_OBJECT

public:
    explicit SongTableModel(catalogue::SongTable& table, QObject* parent = nullptr);
    ~SongTableModel() override;

    catalogue::SongTable& table() const { return *m_table; }
    // Switches to another table, as one reset; nothing happens when it is the table shown.
    void showTable(catalogue::SongTable& table);
    // Whether the rows are those of the schedule table ("tbAblaufplan"), not the catalogue.
    bool showsSchedule() const { return m_table->kind() == catalogue::SongTableKind::Schedule; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "AbsoluteFileName" of a row; empty for a row outside the table.
    QString absoluteFileName(int row) const;
    // The row whose "AbsoluteFileName" is exactly the name, or -1.
    int rowOf(const QString& absoluteFileName) const;

    static QVariant rawValue(const catalogue::SongRecord& record, catalogue::SongColumn column);
    static QString displayText(const catalogue::SongRecord& record, catalogue::SongColumn column);

private:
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
