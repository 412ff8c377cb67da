/*
 * Presents a flat source table as a tree of group rows and songs, caching only what it derives
 * from the source, such as sort ranks and folded search keys. Rows run through one pipeline in
 * rebuild(): sortRows() fills m_order, grouping rearranges it into m_groupedOrder, filterRows()
 * picks m_visible, and the group tree built from that supplies the leaves that index() and data()
 * read. Source signals come in pairs: sourceAboutToChange() opens a model reset, and
 * sourceChanged() renews the column map and closes the reset through rebuild(), with m_resetting
 * telling rebuild() that one is already open. Two zero-interval timers put off slower work to the
 * event loop.
 */
#include "ui/grid/song_grid_model.h"

#include "ui/grid/column_ranks.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/search_folding.h"
#include "ui/qt_text.h"

#include "core/search/song_search.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFont>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace melovia::ui {

namespace {

// Lowest bit of an index's internal id, which tells group rows from songs. A group row of node n
// has id 2 * n + 1; a song has 2 * (n + 1), where n is the node it lies in, or 0 when there are no
// groups. For node 3 the group row has id 7 and its songs have id 8, and 8 / 2 - 1 gives 3 again.
constexpr quintptr groupTag = 1;

const GridColumnInfo& info(int column) {
    return gridColumns().at(static_cast<std::size_t>(column));
}

// Looked up at each call, so the text follows the translator installed at that moment. The context
// is spelled out because a free function has no tr() of its own.
QString yesText() {
    return QCoreApplication::translate("melovia::ui::SongGridModel", "Yes");
}

QString noText() {
    return QCoreApplication::translate("melovia::ui::SongGridModel", "No");
}

// The pair "\r\n" goes first so that it becomes one space; replacing the single characters first
// would leave two.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QChar('\r'), QChar(' '));
    line.replace(QChar('\n'), QChar(' '));
    return line;
}

} // namespace

// Rows whose search keys are folded per pass of the event loop: a few milliseconds each.
constexpr int searchIndexSlice = 1000;

// Both timers are children of the model and go with it. A source column of -1 means that the
// source has no such field, which holds for all columns until mapColumns() has run.
SongGridModel::SongGridModel(QObject* parent)
    : QAbstractItemModel(parent), m_sourceColumns(gridColumnCount, -1), m_ranks(gridColumnCount),
      m_indexTimer(new QTimer(this)), m_changedRowsTimer(new QTimer(this)) {
    m_sortKeys = {{gridColumnOf(catalogue::SongColumn::Title), Qt::AscendingOrder}};
    // The keys are folded while the user looks, so that the first keystroke answers at once.
    m_indexTimer->setSingleShot(true);
    m_indexTimer->setInterval(0);
    connect(m_indexTimer, &QTimer::timeout, this, [this] { buildSearchIndex(searchIndexSlice); });
    m_changedRowsTimer->setSingleShot(true);
    // With an interval of 0 the timeout waits for the event loop, and start() on a running timer
    // only restarts it. Many changed cells within one event therefore cost a single rebuild.
    m_changedRowsTimer->setInterval(0);
    connect(m_changedRowsTimer, &QTimer::timeout, this, [this] {
        // A reset of the source under way rebuilds everything when it ends.
        if (!m_resetting) {
            rebuild(true);
        }
    });
}

// Needed whenever the rows or the searched columns change, since the folded keys depend on both.
// With nothing to fold the timer is stopped, so that a slice scheduled earlier does not run.
void SongGridModel::restartSearchIndex() {
    m_searchIndex.clear();
    if (m_source && m_source->rowCount() > 0 && !m_searchColumns.isEmpty()) {
        m_indexTimer->start();
    } else {
        m_indexTimer->stop();
    }
}

bool SongGridModel::searchIndexReady() const {
    return m_searchIndex.isBuilt(m_source ? m_source->rowCount() : 0);
}

// Folds at most the budgeted number of rows and starts the timer again while some are left. With
// 2500 rows and slices of 1000 that takes three passes. filterRows() passes the full row count
// instead, to finish at once when a search cannot wait.
void SongGridModel::buildSearchIndex(int budget) {
    const int rows = m_source ? m_source->rowCount() : 0;
    if (!m_searchIndex.buildMore(rows, budget, [this](int row) { return searchKey(row); })) {
        m_indexTimer->start();
    }
}

SongGridModel::~SongGridModel() = default;

QAbstractItemModel* SongGridModel::sourceModel() const {
    return m_source;
}

void SongGridModel::setSourceModel(QAbstractItemModel* model) {
    beginResetModel();
    // Tells rebuild(), reached through sourceChanged(), that the reset is already open; it ends
    // that one instead of beginning another.
    m_resetting = true;
    if (m_source) {
        disconnect(m_source, nullptr, this, nullptr);
    }
    m_source = model;
    connectSource();
    sourceChanged();
}

void SongGridModel::connectSource() {
    if (!m_source) {
        return;
    }
    QAbstractItemModel* source = m_source;
    // Drops the pointer as soon as the source dies and leaves an empty grid, so m_source never
    // dangles.
    connect(source, &QObject::destroyed, this, [this] { setSourceModel(nullptr); });
    // Each signal that announces a change is tied to sourceAboutToChange() and its counterpart to
    // sourceChanged(). A pair must stay complete: without the second half the model would remain
    // in an open reset with no rows.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
            &SongGridModel::sourceAboutToChange);
    connect(source, &QAbstractItemModel::modelReset, this, &SongGridModel::sourceChanged);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &SongGridModel::sourceAboutToChange);
    connect(source, &QAbstractItemModel::rowsInserted, this, &SongGridModel::sourceChanged);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &SongGridModel::sourceAboutToChange);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &SongGridModel::sourceChanged);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &SongGridModel::sourceAboutToChange);
    connect(source, &QAbstractItemModel::rowsMoved, this, &SongGridModel::sourceChanged);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &SongGridModel::sourceAboutToChange);
    connect(source, &QAbstractItemModel::layoutChanged, this, &SongGridModel::sourceChanged);
    connect(source, &QAbstractItemModel::dataChanged, this, &SongGridModel::sourceDataChanged);
}

// The rows are about to change under us: show none until they have.
void SongGridModel::sourceAboutToChange() {
    if (!m_resetting) {
        beginResetModel();
        m_resetting = true;
    }
    // m_order has to go too: rebuild() takes an empty order as a reason to sort again, and old row
    // numbers may no longer exist in the source.
    m_groups.clear();
    m_visible.clear();
    m_order.clear();
    m_groupedOrder.clear();
}

void SongGridModel::sourceChanged() {
    // ranks() notices a stale cache only by its size, so a change that keeps the row count, such
    // as a move or a re-layout, would go unseen without this.
    for (std::vector<int>& rank : m_ranks) {
        rank.clear();
    }
    // The map comes first, because the search keys and the sort ranks find their values through
    // sourceColumn().
    mapColumns();
    restartSearchIndex();
    rebuild(true);
}

// Matches columns by the field name in the source's header, so the source may have them in another
// order. Fields that the grid does not know are passed over.
void SongGridModel::mapColumns() {
    std::fill(m_sourceColumns.begin(), m_sourceColumns.end(), -1);
    if (!m_source) {
        return;
    }
    for (int column = 0; column < m_source->columnCount(); ++column) {
        const QString field = m_source->headerData(column, Qt::Horizontal).toString();
        const int gridColumn = gridColumnByField(field);
        if (gridColumn >= 0) {
            m_sourceColumns[static_cast<std::size_t>(gridColumn)] = column;
        }
    }
}

// Also the range check for column numbers from outside: a number that is no grid column gives -1,
// just like a field missing from the source.
int SongGridModel::sourceColumn(int gridColumn) const {
    if (gridColumn < 0 || gridColumn >= gridColumnCount) {
        return -1;
    }
    return m_sourceColumns[static_cast<std::size_t>(gridColumn)];
}

void SongGridModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // During a reset the row maps are empty or out of date, and the rebuild that ends it reads the
    // new values anyway.
    if (m_resetting || !topLeft.isValid()) {
        return;
    }
    for (int gridColumn = 0; gridColumn < gridColumnCount; ++gridColumn) {
        const int column = sourceColumn(gridColumn);
        // Only ranks of columns inside the changed range are dropped. An unmapped column is -1 and
        // so lies below any valid topLeft.column().
        if (column >= topLeft.column() && column <= bottomRight.column()) {
            m_ranks[static_cast<std::size_t>(gridColumn)].clear();
        }
    }
    bool moves = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        m_searchIndex.update(row, searchKey(row));
        const QModelIndex first = indexOfSourceRow(row, 0);
        // The whole grid row is reported, since neighbouring source columns need not be neighbours
        // in the grid. A row that is filtered out has no index and needs no repaint, but its
        // search key was still updated above.
        if (first.isValid()) {
            emit dataChanged(first, first.siblingAtColumn(gridColumnCount - 1));
        }
        // One row that is not held is enough to start the timer; without a m_heldRows function
        // every row counts as not held.
        moves = moves || !m_heldRows || !m_heldRows(row);
    }
    // A held row moves with the change that stores it.
    if (moves) {
        m_changedRowsTimer->start();
    }
}

// Computes the ranks on first use and keeps them. The reference points into m_ranks, whose outer
// vector keeps its size, so sortRows() and rebuild() can hold several of them while others are
// being filled.
const std::vector<int>& SongGridModel::ranks(int column) const {
    std::vector<int>& rank = m_ranks[static_cast<std::size_t>(column)];
    const auto rows = static_cast<std::size_t>(m_source ? m_source->rowCount() : 0);
    if (rank.size() != rows) {
        rank = m_source ? rankColumn(*m_source, sourceColumn(column), info(column).kind)
                        : std::vector<int>{};
    }
    return rank;
}

void SongGridModel::sortRows() {
    const int rows = m_source ? m_source->rowCount() : 0;
    m_order.resize(static_cast<std::size_t>(rows));
    // Starting from source order each time makes the result independent of the previous sort:
    // together with the stable sort, rows equal in every key stay in source order, also when
    // descending.
    std::iota(m_order.begin(), m_order.end(), 0);
    std::vector<std::pair<const std::vector<int>*, bool>> keys;
    for (const SortKey& key : m_sortKeys) {
        keys.emplace_back(&ranks(key.column), key.order == Qt::DescendingOrder);
    }
    if (keys.empty()) {
        return;
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&keys](int a, int b) {
        // The first key whose ranks differ decides. With Title ranks 4 and 4 and second-key ranks
        // 2 and 7, the row with 2 comes first, or last if that key is descending.
        for (const auto& [rank, descending] : keys) {
            const int ra = (*rank)[static_cast<std::size_t>(a)];
            const int rb = (*rank)[static_cast<std::size_t>(b)];
            if (ra != rb) {
                return descending ? rb < ra : ra < rb;
            }
        }
        return false;
    });
}

QString SongGridModel::searchKey(int sourceRow) const {
    QStringList texts;
    for (const int column : m_searchColumns) {
        const int source = sourceColumn(column);
        if (source >= 0) {
            texts.append(m_source->index(sourceRow, source).data(Qt::EditRole).toString());
        }
    }
    // The views point into the strings held by texts, so that list must be complete before they
    // are taken and must outlive the call below.
    std::vector<std::u16string_view> views;
    views.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        views.emplace_back(reinterpret_cast<const char16_t*>(text.utf16()),
                           static_cast<std::size_t>(text.size()));
    }
    return fromU16(search::searchKey(views));
}

QString SongGridModel::filterText(int sourceRow, int column) const {
    const int source = sourceColumn(column);
    // An out-of-range column ends here as well, before info() is asked about it.
    if (!m_source || source < 0) {
        return {};
    }
    const QVariant value = m_source->index(sourceRow, source).data(Qt::EditRole);
    // A null check box is neither "Yes" nor "No": it falls through to an empty text, which
    // distinctFilterTexts() leaves out.
    if (info(column).kind == CellKind::CheckBox && value.isValid()) {
        return value.toBool() ? yesText() : noText();
    }
    return value.toString();
}

QStringList SongGridModel::distinctFilterTexts(int column) const {
    QStringList texts;
    QSet<QString> seen;
    const int rows = m_source ? m_source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        QString text = filterText(row, column);
        if (text.isEmpty()) {
            continue;
        }
        // Spellings that differ only in case count as one, and the first met in source order is
        // kept: "Rock" followed by "rock" lists "Rock".
        QString folded = text.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(std::move(folded));
            texts.append(std::move(text));
        }
    }
    QCollator collator = gridCollator();
    // Columns that are not plain text compare digits as numbers, so that 2 comes before 10.
    collator.setNumericMode(info(column).kind != CellKind::Text);
    std::sort(texts.begin(), texts.end(), collator);
    return texts;
}

void SongGridModel::filterRows() {
    const QStringList words = searchWords(m_searchText);
    const int rows = m_source ? m_source->rowCount() : 0;
    std::vector<char> found;
    if (!words.isEmpty()) {
        // The idle-time folding may not have finished when the user types; the rest is done here,
        // because match() needs a key for each row.
        if (!m_searchIndex.isBuilt(rows)) {
            buildSearchIndex(rows);
        }
        found = m_searchIndex.match(words, m_searchAlsoFound);
    }
    m_visible.clear();
    m_visible.reserve(m_order.size());
    // Walks the rows in their final order, so m_visible needs no sorting afterwards. A row must
    // pass the search, the window's filter, the outer groups and the column filters; the column
    // filters come last, as they fetch texts from the source.
    for (const int row : m_groupedOrder.empty() ? m_order : m_groupedOrder) {
        if (!found.empty() && found[static_cast<std::size_t>(row)] == 0) {
            continue;
        }
        if (m_rowFilter && !m_rowFilter(row)) {
            continue;
        }
        if (!m_outerGroups.empty() && (static_cast<std::size_t>(row) >= m_outerGroups.size() ||
                                       m_outerGroups[static_cast<std::size_t>(row)] < 0)) {
            continue;
        }
        if (m_filtersActive) {
            bool accepted = true;
            for (auto it = m_filters.cbegin(); accepted && it != m_filters.cend(); ++it) {
                accepted = it.value().matches(filterText(row, it.key()));
            }
            if (!accepted) {
                continue;
            }
        }
        m_visible.push_back(row);
    }
}

// Runs the steps from sorting to the group tree inside one model reset. Without resort the
// existing order is reused, which is enough when only filters, search or grouping changed.
void SongGridModel::rebuild(bool resort) {
    if (!m_resetting) {
        beginResetModel();
    }
    const int before = static_cast<int>(m_visible.size());
    if (resort || m_order.empty()) {
        sortRows();
        m_groupedOrder.clear();
    }
    std::vector<const std::vector<int>*> groupRanks;
    if (!m_outerGroups.empty()) {
        // Source rows added since the groups were set get -1 and are therefore hidden. The outer
        // groups go in before the group columns, which makes them the outermost level.
        m_outerGroups.resize(m_order.size(), -1);
        groupRanks.push_back(&m_outerGroups);
    }
    for (const int column : m_groupColumns) {
        groupRanks.push_back(&ranks(column));
    }
    // Grouped, the rows are put in group order once, so that a keystroke's rows come in it.
    if (groupRanks.empty()) {
        m_groupedOrder.clear();
    } else if (m_groupedOrder.size() != m_order.size()) {
        m_groupedOrder = m_order;
        GroupTree::sortByGroups(m_groupedOrder, groupRanks);
    }
    filterRows();
    m_groups.build(m_visible, groupRanks);
    // The inverse of the leaves, for indexOfSourceRow(). With five source rows and leaves {4, 1}
    // it becomes {-1, 1, -1, -1, 0}, where -1 marks a row that is not shown.
    m_leafPositionOfSourceRow.assign(m_order.size(), -1);
    const std::vector<int>& leaves = m_groups.leaves();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        m_leafPositionOfSourceRow[static_cast<std::size_t>(leaves[i])] = static_cast<int>(i);
    }
    // Cleared before the reset ends, because views and other listeners react inside
    // endResetModel(), and a setter called from there has to open a reset of its own.
    m_resetting = false;
    endResetModel();
    if (before != visibleSongCount()) {
        emit visibleSongCountChanged(visibleSongCount());
    }
}

void SongGridModel::setSortKeys(const QList<SortKey>& keys) {
    m_sortKeys = keys;
    rebuild(true);
}

void SongGridModel::sort(int column, Qt::SortOrder order) {
    // A column outside the grid, such as -1, is ignored and leaves the present order.
    if (column >= 0 && column < gridColumnCount) {
        setSortKeys({{column, order}});
    }
}

void SongGridModel::setGroupColumns(const QList<int>& columns) {
    m_groupColumns = columns;
    m_groupedOrder.clear();
    rebuild(false);
}

std::optional<ColumnFilter> SongGridModel::columnFilter(int column) const {
    const auto it = m_filters.constFind(column);
    if (it == m_filters.cend()) {
        return std::nullopt;
    }
    return it.value();
}

void SongGridModel::setColumnFilter(int column, const std::optional<ColumnFilter>& filter) {
    if (filter) {
        m_filters.insert(column, *filter);
        // Setting a filter also switches filtering back on, or the new filter would have no
        // effect. Removing one leaves the switch as it is.
        m_filtersActive = true;
    } else {
        m_filters.remove(column);
    }
    rebuild(false);
    emit columnFiltersChanged();
}

void SongGridModel::clearColumnFilters() {
    m_filters.clear();
    m_filtersActive = true;
    rebuild(false);
    emit columnFiltersChanged();
}

void SongGridModel::setOnlyColumnFilter(int column, const ColumnFilter& filter) {
    m_filters.clear();
    m_filters.insert(column, filter);
    m_filtersActive = true;
    rebuild(false);
    emit columnFiltersChanged();
}

void SongGridModel::setColumnFiltersActive(bool active) {
    if (m_filtersActive == active) {
        return;
    }
    m_filtersActive = active;
    rebuild(false);
    emit columnFiltersChanged();
}

void SongGridModel::setSearchText(const QString& text) {
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    rebuild(false);
}

void SongGridModel::setSearchColumns(const QList<int>& columns) {
    if (columns == m_searchColumns) {
        return;
    }
    m_searchColumns = columns;
    // The old keys were folded from other columns, so they must go before rebuild() searches
    // again. Without a search text the rows cannot change and the rebuild is spared.
    restartSearchIndex();
    if (!searchWords(m_searchText).isEmpty()) {
        rebuild(false);
    }
}

void SongGridModel::setRowFilter(std::function<bool(int)> accepts) {
    // Functions cannot be compared, so the rows are rebuilt even if the same filter is set again.
    m_rowFilter = std::move(accepts);
    rebuild(false);
}

void SongGridModel::setSearchAlsoFound(SearchIndex::AlsoFound alsoFound) {
    m_searchAlsoFound = std::move(alsoFound);
    if (!searchWords(m_searchText).isEmpty()) {
        rebuild(false);
    }
}

void SongGridModel::setOuterGroups(std::vector<int> groupOfSourceRow, QStringList labels) {
    m_outerGroups = std::move(groupOfSourceRow);
    m_outerGroupLabels = std::move(labels);
    m_groupedOrder.clear();
    rebuild(false);
}

// For when the filter function stays the same but its answers have changed.
void SongGridModel::invalidateRowFilter() {
    rebuild(false);
}

void SongGridModel::setEditMode(bool on) {
    if (m_editMode == on) {
        return;
    }
    m_editMode = on;
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, gridColumnCount - 1));
    }
}

int SongGridModel::sourceRow(const QModelIndex& index) const {
    // The model is compared before the id is read, since another model's internal id means
    // something else.
    if (!index.isValid() || index.model() != this || (index.internalId() & groupTag) != 0) {
        return -1;
    }
    const int node = static_cast<int>(index.internalId() / 2) - 1;
    // index.row() counts within the song's own group, so the group's first leaf is added. Row 2 in
    // a node whose songs start at leaf 5 is leaf 7.
    const int first = node < 0 ? 0 : m_groups.nodes()[static_cast<std::size_t>(node)].firstLeaf;
    return m_groups.leaves()[static_cast<std::size_t>(first + index.row())];
}

QModelIndex SongGridModel::indexOfSourceRow(int sourceRow, int column) const {
    if (sourceRow < 0 || sourceRow >= static_cast<int>(m_leafPositionOfSourceRow.size())) {
        return {};
    }
    const int position = m_leafPositionOfSourceRow[static_cast<std::size_t>(sourceRow)];
    if (position < 0) {
        return {};
    }
    const int node = m_groups.nodeOfLeaf(position);
    const int first = node < 0 ? 0 : m_groups.nodes()[static_cast<std::size_t>(node)].firstLeaf;
    // The reverse of sourceRow(): leaf 7 in node 2, whose songs start at leaf 5, becomes row 2
    // with id 6.
    return createIndex(position - first, column, static_cast<quintptr>(2 * (node + 1)));
}

bool SongGridModel::isGroupRow(const QModelIndex& index) const {
    return index.isValid() && (index.internalId() & groupTag) != 0;
}

QModelIndex SongGridModel::nodeIndex(int node, int column) const {
    const GroupTree::Node& n = m_groups.nodes()[static_cast<std::size_t>(node)];
    return createIndex(n.row, column, static_cast<quintptr>(2 * node) + groupTag);
}

QModelIndexList SongGridModel::groupIndexes() const {
    QModelIndexList indexes;
    const auto count = static_cast<int>(m_groups.nodes().size());
    indexes.reserve(count);
    for (int node = 0; node < count; ++node) {
        indexes.append(nodeIndex(node, 0));
    }
    return indexes;
}

QModelIndex SongGridModel::index(int row, int column, const QModelIndex& parent) const {
    // rowCount() is 0 for a song and for a parent outside column 0, so past this check a valid
    // parent is a group row and half its id is its node.
    if (row < 0 || column < 0 || column >= gridColumnCount || row >= rowCount(parent)) {
        return {};
    }
    if (!parent.isValid()) {
        if (m_groups.levelCount() > 0) {
            return nodeIndex(m_groups.topNodes()[static_cast<std::size_t>(row)], column);
        }
        return createIndex(row, column, quintptr{0});
    }
    const int node = static_cast<int>(parent.internalId() / 2);
    const GroupTree::Node& n = m_groups.nodes()[static_cast<std::size_t>(node)];
    // A node holds either further groups or songs; only a node without child groups has songs
    // directly below it.
    if (!n.children.empty()) {
        return nodeIndex(n.children[static_cast<std::size_t>(row)], column);
    }
    return createIndex(row, column, static_cast<quintptr>(2 * (node + 1)));
}

QModelIndex SongGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    const quintptr id = child.internalId();
    // A group row looks up its parent in the tree, while a song carries its node in the id. Songs
    // without groups have id 0, which gives -1, no parent.
    const int parentNode = (id & groupTag) != 0
                               ? m_groups.nodes()[static_cast<std::size_t>(id / 2)].parent
                               : static_cast<int>(id / 2) - 1;
    return parentNode < 0 ? QModelIndex() : nodeIndex(parentNode, 0);
}

int SongGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return m_groups.levelCount() > 0 ? static_cast<int>(m_groups.topNodes().size())
                                         : static_cast<int>(m_groups.leaves().size());
    }
    // Following the Qt convention, only column 0 has children.
    if (parent.column() != 0 || !isGroupRow(parent)) {
        return 0;
    }
    const GroupTree::Node& n = m_groups.nodes()[static_cast<std::size_t>(parent.internalId() / 2)];
    return n.children.empty() ? n.leafCount : static_cast<int>(n.children.size());
}

int SongGridModel::columnCount(const QModelIndex&) const {
    return gridColumnCount;
}

bool SongGridModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant SongGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_source) {
        return {};
    }
    if (isGroupRow(index)) {
        return groupData(static_cast<int>(index.internalId() / 2), index.column(), role);
    }
    return cellData(sourceRow(index), index.column(), role);
}

QVariant SongGridModel::groupData(int node, int column, int role) const {
    const GroupTree::Node& n = m_groups.nodes()[static_cast<std::size_t>(node)];
    const int outerLevels = m_outerGroups.empty() ? 0 : 1;
    // The outer groups take level 0 when present, which shifts the group columns down by one. At
    // the outer level itself the position is -1 and value() returns a default that is not used.
    const int groupColumn = m_groupColumns.value(n.level - outerLevels);
    switch (role) {
    case Qt::DisplayRole: {
        // The songs of a node share its group, so the first one can supply the label for all.
        const int firstRow = m_groups.leaves()[static_cast<std::size_t>(n.firstLeaf)];
        if (n.level < outerLevels) {
            const int group = m_outerGroups[static_cast<std::size_t>(firstRow)];
            return QStringLiteral("%1 (%2)").arg(m_outerGroupLabels.value(group)).arg(n.leafCount);
        }
        return QStringLiteral("%1: %2 (%3)")
            .arg(gridColumnCaption(groupColumn), oneLine(filterText(firstRow, groupColumn)))
            .arg(n.leafCount);
    }
    case GroupRowRole:
        return true;
    case GroupLevelRole:
        return n.level;
    case SourceRowRole:
        return -1;
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        Q_UNUSED(column);
        return {};
    }
}

QVariant SongGridModel::cellData(int sourceRow, int column, int role) const {
    const CellKind kind = info(column).kind;
    const int source = sourceColumn(column);
    // The two row roles are answered before the source column is checked, so they also work in
    // columns that the source lacks.
    if (role == SourceRowRole) {
        return sourceRow;
    }
    if (role == GroupRowRole) {
        return false;
    }
    if (source < 0) {
        return {};
    }
    const QModelIndex cell = m_source->index(sourceRow, source);
    switch (role) {
    case Qt::DisplayRole:
        // No text for these kinds, whose values are shown as a check state or a glyph; the raw
        // value remains available under Qt::EditRole.
        if (kind == CellKind::CheckBox || kind == CellKind::QualityCheck) {
            return {};
        }
        return kind == CellKind::Memo ? QVariant(oneLine(cell.data(Qt::DisplayRole).toString()))
                                      : cell.data(Qt::DisplayRole);
    case Qt::EditRole:
        return cell.data(Qt::EditRole);
    case Qt::CheckStateRole:
        if (kind == CellKind::CheckBox) {
            return cell.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::ToolTipRole:
        // The cell shows a memo on one line, so the tool tip gives it with its line breaks.
        return kind == CellKind::Memo ? cell.data(Qt::EditRole) : QVariant();
    default:
        return {};
    }
}

bool SongGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() keeps out invalid indexes, group rows, unmapped columns and anything outside edit
    // mode, so a source and a source column exist below. No dataChanged is emitted here; the grid
    // is updated when the source reports its change to sourceDataChanged().
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const int source = sourceColumn(index.column());
    return m_source->setData(m_source->index(sourceRow(index), source), value, Qt::EditRole);
}

Qt::ItemFlags SongGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (isGroupRow(index)) {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    // Qt::ItemNeverHasChildren spares views from asking songs for child rows.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_editMode && info(index.column()).editable && sourceColumn(index.column()) >= 0) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant SongGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= gridColumnCount) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return gridColumnCaption(section);
    // The field name does not depend on the language, unlike the caption, so it can identify a
    // column.
    case Qt::UserRole:
        return gridColumnField(section);
    default:
        return {};
    }
}

} // namespace melovia::ui
