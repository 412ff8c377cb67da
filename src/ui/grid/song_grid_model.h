#pragma once

#include "ui/grid/column_filter.h"
#include "ui/grid/group_tree.h"
#include "ui/grid/search_index.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace melovia::ui {

// What the grid shows of the song table: the grid's columns in designed order, the rows that
// pass the column filters, the instant search and an outside row filter, sorted by one or
// more columns and split into nested groups. Group rows sit above their songs.
//
// Every change of sorting, grouping or filtering rebuilds the rows as one model reset; the
// costly parts (sort ranks per column, folded search keys) are kept until the source changes.
// A row whose values change in place is repainted at once and put where its new values
// belong (order, filters, groups, search) when control returns to the event loop.
class SongGridModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct SortKey {
        int column;
        Qt::SortOrder order;
        bool operator==(const SortKey&) const = default;
    };

    // Extra roles for the views.
    enum Role {
        GroupRowRole = Qt::UserRole + 1, // bool: a group row
        GroupLevelRole,                  // int: nesting level of a group row
        SourceRowRole,                   // int: row of the source model, -1 for groups
    };

    explicit SongGridModel(QObject* parent = nullptr);
    ~SongGridModel() override;

    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const;
    int sourceColumn(int gridColumn) const;

    QList<SortKey> sortKeys() const { return m_sortKeys; }
    void setSortKeys(const QList<SortKey>& keys);
    void sort(int column, Qt::SortOrder order) override;

    QList<int> groupColumns() const { return m_groupColumns; }
    void setGroupColumns(const QList<int>& columns);

    std::optional<ColumnFilter> columnFilter(int column) const;
    void setColumnFilter(int column, const std::optional<ColumnFilter>& filter);
    QMap<int, ColumnFilter> columnFilters() const { return m_filters; }
    void clearColumnFilters();
    // This filter alone, active, in one step: the rows of no other filter show in between.
    void setOnlyColumnFilter(int column, const ColumnFilter& filter);
    // The filter bar switches the column filters off and on without forgetting them.
    bool columnFiltersActive() const { return m_filtersActive; }
    void setColumnFiltersActive(bool active);
    // The text a column filter compares: raw text, numbers as digits, "Yes"/"No" for check boxes.
    QString filterText(int sourceRow, int column) const;
    // Distinct filter texts of a column over all songs, letter case ignored, sorted.
    QStringList distinctFilterTexts(int column) const;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    // The folded search keys are complete (they are made in idle time after a change).
    bool searchIndexReady() const;
    // The columns the search looks at (the visible text columns).
    void setSearchColumns(const QList<int>& columns);

    // Where else a search word may be found (the lyrics); nullptr for nowhere.
    void setSearchAlsoFound(SearchIndex::AlsoFound alsoFound);
    // Narrows to the rows with a group (>= 0) and groups them outermost, each group under its
    // label (twin sets); empty for none.
    void setOuterGroups(std::vector<int> groupOfSourceRow, QStringList labels);
    bool hasOuterGroups() const { return !m_outerGroups.empty(); }

    // A filter of the window (folder pane, schedule); nullptr for none.
    void setRowFilter(std::function<bool(int sourceRow)> accepts);
    void invalidateRowFilter();

    void setEditMode(bool on);
    bool editMode() const { return m_editMode; }
    // Rows whose change is not stored yet (an edit under way) keep their place in the order
    // until it is; nullptr for none.
    void setHeldRows(std::function<bool(int sourceRow)> held) { m_heldRows = std::move(held); }

    int visibleSongCount() const { return static_cast<int>(m_visible.size()); }
    int sourceRow(const QModelIndex& index) const; // -1 for group rows
    QModelIndex indexOfSourceRow(int sourceRow, int column = 0) const;
    bool isGroupRow(const QModelIndex& index) const;
    // Every group row, outer levels first, for the view to expand them.
    QModelIndexList groupIndexes() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void visibleSongCountChanged(int count);
    void columnFiltersChanged();

private:
    void connectSource();
    void sourceAboutToChange();
    void sourceChanged();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void mapColumns();
    const std::vector<int>& ranks(int column) const;
    void sortRows();
    QString searchKey(int sourceRow) const;
    void restartSearchIndex();
    void buildSearchIndex(int budget);
    void filterRows();
    void rebuild(bool resort);
    QVariant groupData(int node, int column, int role) const;
    QVariant cellData(int sourceRow, int column, int role) const;
    QModelIndex nodeIndex(int node, int column) const;

    QAbstractItemModel* m_source = nullptr; // not owned; cleared when it is destroyed
    std::vector<int> m_sourceColumns;
    QList<SortKey> m_sortKeys;
    QList<int> m_groupColumns;
    QMap<int, ColumnFilter> m_filters;
    bool m_filtersActive = true;
    QString m_searchText;
    QList<int> m_searchColumns;
    std::function<bool(int)> m_rowFilter;
    std::function<bool(int)> m_heldRows;
    SearchIndex::AlsoFound m_searchAlsoFound;
    std::vector<int> m_outerGroups; // per source row, -1 for none
    QStringList m_outerGroupLabels;
    bool m_editMode = false;
    bool m_resetting = false;

    mutable std::vector<std::vector<int>> m_ranks; // per grid column, empty until needed
    SearchIndex m_searchIndex; // built in idle time after a change of the source
    QTimer* m_indexTimer;
    // Rows changed in place are sorted, filtered and grouped again once the event that
    // changed them is over, so that an open cell editor is closed before the rows move.
    QTimer* m_changedRowsTimer;
    std::vector<int> m_order;        // all source rows, sorted
    std::vector<int> m_groupedOrder; // m_order in group order while grouped, else empty
    std::vector<int> m_visible;      // the rows shown, sorted
    std::vector<int> m_leafPositionOfSourceRow;
    GroupTree m_groups;
};

} // namespace melovia::ui
