/*
 * Wires one grid together from a header, a tree, a group-by box, a search field and filter widgets
 * around a single grid model. User gestures arrive as signals, become column numbers, sort keys,
 * groups or filters, and are handed to the model, whose own signals then refresh the widgets. When
 * the model resets, the focused song is remembered as a source row beforehand and focused again
 * afterwards. Callers name columns by field and songs by source row. The header and model must be
 * attached to the tree before widths are set or the selection model is connected.
 */
#include "ui/grid/song_grid_view.h"

#include "ui/font_family.h"
#include "ui/grid/column_chooser.h"
#include "ui/grid/column_filter_popup.h"
#include "ui/grid/custom_filter_dialog.h"
#include "ui/grid/filter_bar.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_header_view.h"
#include "ui/grid/group_by_box.h"
#include "ui/grid/song_grid_delegate.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_tree_view.h"

#include "core/search/song_search.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <array>

namespace melovia::ui {

namespace {

constexpr int scheduleIndexGridColumn = gridColumnOf(catalogue::SongColumn::AblaufplanIndex);
constexpr int gridFontPixels = 11;

} // namespace

// Holds the widgets and the state they share. Methods here work with grid column numbers, which
// are the logical sections of the header; field names are translated in the public methods of
// SongGridView.
class SongGridView::Private {
public:
    SongGridView* q;
    SongGridModel* model;
    SongTreeView* tree;
    GridHeaderView* header;
    GroupByBox* groupBox;
    FilterBar* filterBar;
    ColumnFilterPopup* popup;
    // A guarded pointer, because a window that takes the field into its toolbar may destroy it
    // before the grid goes. It then reads as null and the destructor leaves it alone.
    QPointer<QLineEdit> search;
    // Null until the constructor has run buildColumns(), which is why retranslate() checks it.
    ColumnChooser* chooser = nullptr;
    // What was chosen for each column, apart from any hiding done by grouping. Keeping the two
    // separate lets a column come back in its former state when it is ungrouped.
    std::array<bool, gridColumnCount> hidden{};
    bool german = false;
    // Source row and column that had the focus when a reset began; followSourceMove() may correct
    // the row before afterReset() uses it. -1 stands for none.
    int pendingCurrent = -1;
    int pendingColumn = -1;
    // The source row last announced by currentSourceRowChanged, so that the same row is not
    // announced twice in succession.
    int lastCurrent = -1;

    explicit Private(SongGridView* view);

    void buildColumns();
    void applyVisibility();
    void setVisible(int column, bool visible);
    void updateSearchColumns();
    void retranslate();
    void setGroups(const QList<int>& columns);
    void sortClicked(int column, Qt::KeyboardModifiers modifiers);
    void showSortArrows();
    void columnDropped(int column, int visual, bool fromGroupBox);
    void openFilter(int column);
    void openCustomFilter(int column);
    void updateFilterBar();
    void beforeReset();
    void afterReset();
    void followSourceMove(int from, int destination);
    void emitCurrent();
    QModelIndex firstSong() const;
    void focus(const QModelIndex& index, int column = -1);
};

// Members are initialised in the order they are declared, so tree must stay declared above header,
// which takes it as its parent.
SongGridView::Private::Private(SongGridView* view)
    : q(view), model(new SongGridModel(view)), tree(new SongTreeView(view)),
      header(new GridHeaderView(tree)), groupBox(new GroupByBox(view)),
      filterBar(new FilterBar(view)), popup(new ColumnFilterPopup(view)),
      // Without a parent until the window puts it into its toolbar; deleted with the grid.
      search(new QLineEdit) {}

// Must run before anything touches the sections or the selection model: both come into being when
// the tree gets its model.
void SongGridView::Private::buildColumns() {
    tree->setHeader(header);
    tree->setModel(model);
    // The tree view keeps its first column in place; every column of the grid can move.
    header->setFirstSectionMovable(true);
    tree->setItemDelegate(new SongGridDelegate(tree));
    // A header ignores resizeSection() for sections it does not have, so the widths can only be
    // set after setModel().
    for (int column = 0; column < gridColumnCount; ++column) {
        header->resizeSection(column, gridColumns()[static_cast<std::size_t>(column)].width);
    }
    // Hidden in the form's design until the column settings are applied.
    hidden[scheduleIndexGridColumn] = true;
    // The tree's own family stays in the list as the second choice, for systems that lack the
    // first.
    QFont font = tree->font();
    font.setFamilies({fontFamily("Tahoma"), font.family()});
    font.setPixelSize(gridFontPixels);
    tree->setFont(font);
}

// Recomputes every section from scratch, so it can be called after any change of the choice or the
// grouping. For example, a column with hidden false disappears while it is grouped and shows again
// once it leaves the groups, with nothing to restore by hand.
void SongGridView::Private::applyVisibility() {
    const QList<int> grouped = model->groupColumns();
    for (int column = 0; column < gridColumnCount; ++column) {
        const bool off = hidden[static_cast<std::size_t>(column)] ||
                         column == alwaysHiddenGridColumn || grouped.contains(column);
        header->setSectionHidden(column, off);
    }
    updateSearchColumns();
}

// Records the choice and reapplies everything. The column that is hidden for good is refused here,
// so its entry in the array never changes through this path.
void SongGridView::Private::setVisible(int column, bool visible) {
    if (column == alwaysHiddenGridColumn) {
        return;
    }
    hidden[static_cast<std::size_t>(column)] = !visible;
    applyVisibility();
}

// Grouping is deliberately not consulted: a column that is off the screen only because the songs
// are grouped by it is still offered to the search. The order of the result is that of
// searchedColumns().
void SongGridView::Private::updateSearchColumns() {
    std::vector<catalogue::SongColumn> shown;
    for (int column = 0; column < gridColumnCount; ++column) {
        if (!hidden[static_cast<std::size_t>(column)] && column != alwaysHiddenGridColumn) {
            shown.push_back(gridColumns()[static_cast<std::size_t>(column)].field);
        }
    }
    QList<int> columns;
    // The name before :: is looked up among namespaces and types only, so the member called search
    // does not get in the way of the namespace.
    for (const catalogue::SongColumn column : search::searchedColumns(shown)) {
        columns.append(gridColumnOf(column));
    }
    model->setSearchColumns(columns);
}

void SongGridView::Private::retranslate() {
    // Emitted on the model's behalf: the captions changed with the language, not with the data,
    // and the header rereads them only when told.
    emit model->headerDataChanged(Qt::Horizontal, 0, gridColumnCount - 1);
    groupBox->setHint(SongGridView::tr("Drag a column header here to group by that column"));
    search->setPlaceholderText(SongGridView::tr("Search"));
    search->setToolTip(SongGridView::tr("Shows the songs that contain every word typed here"));
    if (chooser) {
        chooser->retranslate();
    }
    // Passes the groups back unchanged. The box gets fresh captions, while the comparison in
    // setGroups() keeps the model from being regrouped.
    setGroups(model->groupColumns());
    updateFilterBar();
}

// Single entry for grouping changes, whether from the box, a column dragged out of it, or the
// window. The box is refreshed each time, the model only when the list or its order differs.
// Visibility comes last because applyVisibility() reads the groups back from the model.
void SongGridView::Private::setGroups(const QList<int>& columns) {
    QStringList captions;
    for (const int column : columns) {
        captions.append(gridColumnCaption(column));
    }
    groupBox->setGroups(columns, captions);
    if (columns != model->groupColumns()) {
        tree->setRootIsDecorated(!columns.isEmpty());
        model->setGroupColumns(columns);
    }
    applyVisibility();
}

// A plain click sorts by that column alone; with Shift the other keys stay. Starting from Title
// ascending, a click on Title gives Title descending, a click on another column gives that column
// ascending, and a Shift click on it gives Title ascending, then that column ascending. A Shift
// click on a column already among the keys turns its order and keeps its rank.
void SongGridView::Private::sortClicked(int column, Qt::KeyboardModifiers modifiers) {
    QList<SongGridModel::SortKey> keys = model->sortKeys();
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [column](const auto& key) { return key.column == column; });
    const bool sorted = it != keys.end();
    // Worked out before the list is replaced below, since the iterator points into that list.
    const Qt::SortOrder order =
        sorted && it->order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (modifiers & Qt::ShiftModifier) {
        if (sorted) {
            it->order = order;
        } else {
            keys.append({column, Qt::AscendingOrder});
        }
    } else {
        keys = {{column, order}};
    }
    model->setSortKeys(keys);
    showSortArrows();
}

// The header does not follow the sort keys by itself, so each setSortKeys() in this class is
// followed by a call to this.
void SongGridView::Private::showSortArrows() {
    QList<std::pair<int, Qt::SortOrder>> arrows;
    for (const auto& key : model->sortKeys()) {
        arrows.append({key.column, key.order});
    }
    header->setSortArrows(arrows);
}

// Handles a column dropped on the header, either moved within it or dragged out of the group-by
// box.
void SongGridView::Private::columnDropped(int column, int visual, bool fromGroupBox) {
    if (fromGroupBox) {
        // Ungrouping comes first, so that the section is no longer hidden by the grouping when it
        // is moved.
        QList<int> groups = model->groupColumns();
        groups.removeAll(column);
        setGroups(groups);
    }
    const int from = header->visualIndex(column);
    // The drop position is a gap counted while the column still stands in its old place; taking it
    // out shifts the later gaps down by one. From 2 to gap 5 ends at 4, from 5 to gap 2 ends at 2,
    // and from 2 to gap 3 is no move at all.
    const int to = std::clamp(from < visual ? visual - 1 : visual, 0, header->count() - 1);
    if (from != to) {
        header->moveSection(from, to);
    }
}

// Opens the value list under the column's left edge. The choice comes back later through the
// popup's allChosen, valueChosen and customChosen signals.
void SongGridView::Private::openFilter(int column) {
    const QPoint below(header->sectionViewportPosition(column), header->height());
    popup->popup(column, model->distinctFilterTexts(column), header->mapToGlobal(below),
                 header->sectionSize(column));
}

// Runs a modal dialog that starts from the column's present filter, if it has one. Cancelling
// leaves that filter as it was.
void SongGridView::Private::openCustomFilter(int column) {
    CustomFilterDialog dialog(gridColumnCaption(column), model->distinctFilterTexts(column), q);
    if (const auto filter = model->columnFilter(column)) {
        dialog.setFilter(*filter);
    }
    if (dialog.exec() == QDialog::Accepted) {
        model->setColumnFilter(column, dialog.filter());
    }
}

// Filters that are switched off still exist: the bar stays visible and describes them so that they
// can be switched on again, but the header marks no column. The bar goes away only when there are
// no filters. The parts follow column number, the order of the map, not the order in which they
// were set.
void SongGridView::Private::updateFilterBar() {
    const QMap<int, ColumnFilter> filters = model->columnFilters();
    QStringList parts;
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        parts.append(it.value().describe(gridColumnCaption(it.key())));
    }
    const bool active = model->columnFiltersActive();
    filterBar->setFilter(parts.join(SongGridView::tr(" and ")), active);
    filterBar->setVisible(!filters.isEmpty());
    const QList<int> columns = filters.keys();
    header->setFilteredColumns(active ? QSet<int>(columns.begin(), columns.end()) : QSet<int>());
}

// Has to run before the reset, while the current index can still be mapped to a source row.
void SongGridView::Private::beforeReset() {
    pendingCurrent = model->sourceRow(tree->currentIndex());
    pendingColumn = tree->currentIndex().column();
}

// A stored row can move in the source (its sort key changed): the focus goes with it, and
// with every row that the move shifts.
void SongGridView::Private::followSourceMove(int from, int destination) {
    // The destination is the row before which the moved row lands, counted before it is taken out.
    // Moving 2 to destination 6 puts it at 5, and a focus on 4 becomes 3; moving 6 to destination
    // 1 puts it at 1, and a focus on 3 becomes 4. A pending row of -1 matches no branch and stays
    // -1.
    const int to = destination > from ? destination - 1 : destination;
    if (pendingCurrent == from) {
        pendingCurrent = to;
    } else if (from < pendingCurrent && pendingCurrent <= to) {
        --pendingCurrent;
    } else if (to <= pendingCurrent && pendingCurrent < from) {
        ++pendingCurrent;
    }
}

// A rebuild keeps the focused song, or falls back to the first one shown.
void SongGridView::Private::afterReset() {
    // The tree forgets what was expanded when the model resets, so the groups are opened again.
    if (!model->groupColumns().isEmpty()) {
        tree->expandAll();
    }
    QModelIndex current = model->indexOfSourceRow(pendingCurrent);
    if (!current.isValid()) {
        current = firstSong();
    }
    focus(current, pendingColumn);
    // Resetting a selection model emits no signals, and focus() does nothing in an empty grid.
    // Without this call, listeners would not learn that the focused song is gone.
    emitCurrent();
}

// Goes down the first child of each group level until it meets a song, so two group columns take
// two steps. An empty model gives an invalid index.
QModelIndex SongGridView::Private::firstSong() const {
    QModelIndex index = model->index(0, 0);
    while (index.isValid() && model->isGroupRow(index)) {
        index = model->index(0, 0, index);
    }
    return index;
}

// Makes one cell current and selects its whole row. An invalid index leaves the focus where it is,
// and a missing or hidden column is replaced by the one that stands first in the visual order.
void SongGridView::Private::focus(const QModelIndex& index, int column) {
    if (!index.isValid()) {
        return;
    }
    // The focused cell keeps its column when it is still shown (edit mode selects cells).
    if (column < 0 || column >= gridColumnCount || header->isSectionHidden(column)) {
        column = header->logicalIndex(0);
    }
    const QModelIndex cell = index.siblingAtColumn(column);
    tree->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    tree->scrollTo(cell);
}

// Moving between cells of one row changes the current index but not the source row, so nothing is
// emitted then.
void SongGridView::Private::emitCurrent() {
    const int row = model->sourceRow(tree->currentIndex());
    if (row != lastCurrent) {
        lastCurrent = row;
        emit q->currentSourceRowChanged(row);
    }
}

// Builds the columns, then the chooser, then the connections, and last brings visibility, arrows
// and texts up to date. The closing calls use the chooser and the header's sections, so they
// cannot move up.
SongGridView::SongGridView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>(this)) {
    d->buildColumns();
    d->chooser = new ColumnChooser(
        this, [this](int column, bool visible) { d->setVisible(column, visible); });
    d->tree->setContextMenu(d->chooser->menu());
    d->header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->header, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { d->chooser->menu()->popup(d->header->mapToGlobal(pos)); });

    d->search->setObjectName(QStringLiteral("searchField"));
    d->search->setClearButtonEnabled(true);
    // Lets eventFilter() see Escape and Down before the field does.
    d->search->installEventFilter(this);
    d->search->setMinimumWidth(180);
    connect(d->search, &QLineEdit::textChanged, d->model, &SongGridModel::setSearchText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->groupBox);
    layout->addWidget(d->tree, 1);
    layout->addWidget(d->filterBar);
    d->filterBar->hide();
    // Focus given to the grid as a whole goes to the tree, so the arrow keys work at once.
    setFocusProxy(d->tree);

    // Slots run in the order they were connected. The tree connected to the model in
    // buildColumns(), so it has finished its own reset when afterReset() sets the focus.
    connect(d->model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { d->beforeReset(); });
    connect(d->model, &QAbstractItemModel::modelReset, this, [this] { d->afterReset(); });
    connect(d->model, &SongGridModel::visibleSongCountChanged, this,
            &SongGridView::visibleSongCountChanged);
    connect(d->model, &SongGridModel::columnFiltersChanged, this, [this] { d->updateFilterBar(); });
    // This selection model lasts as long as the tree keeps its model. Changing the source goes
    // through the grid model and leaves the connection intact.
    connect(d->tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { d->emitCurrent(); });
    connect(d->tree, &SongTreeView::songActivated, this, [this](const QModelIndex& index) {
        const int row = d->model->sourceRow(index);
        if (row >= 0) {
            emit songActivated(row);
        }
    });
    connect(
        d->header, &GridHeaderView::sortRequested, this,
        [this](int column, Qt::KeyboardModifiers modifiers) { d->sortClicked(column, modifiers); });
    connect(d->header, &GridHeaderView::filterButtonClicked, this,
            [this](int column) { d->openFilter(column); });
    connect(d->header, &GridHeaderView::columnDropped, this,
            [this](int column, int visual, bool fromGroupBox) {
                d->columnDropped(column, visual, fromGroupBox);
            });
    connect(d->groupBox, &GroupByBox::groupColumnsChangeRequested, this,
            [this](const QList<int>& columns) { d->setGroups(columns); });
    // An empty optional takes the filter off the column.
    connect(d->popup, &ColumnFilterPopup::allChosen, this,
            [this](int column) { d->model->setColumnFilter(column, std::nullopt); });
    connect(
        d->popup, &ColumnFilterPopup::valueChosen, this, [this](int column, const QString& value) {
            d->model->setColumnFilter(column, ColumnFilter{ColumnFilter::Operator::Equals, value});
        });
    connect(d->popup, &ColumnFilterPopup::customChosen, this,
            [this](int column) { d->openCustomFilter(column); });
    // The bar talks to the model directly; its text and the header marks are refreshed when the
    // model emits columnFiltersChanged.
    connect(d->filterBar, &FilterBar::activeToggled, d->model,
            &SongGridModel::setColumnFiltersActive);
    connect(d->filterBar, &FilterBar::clearRequested, d->model, &SongGridModel::clearColumnFilters);
    connect(d->chooser, &ColumnChooser::hiddenColumnsChanged, this,
            &SongGridView::hiddenColumnsChanged);
    connect(d->chooser, &ColumnChooser::printVisibleColumnsChanged, this,
            &SongGridView::printVisibleColumnsChanged);

    d->applyVisibility();
    d->showSortArrows();
    d->retranslate();
}

SongGridView::~SongGridView() {
    // The window may have put the search field into its toolbar; it still belongs here.
    if (QLineEdit* search = d->search.data()) {
        // Deleting the field sends it further events, which should not come back to a grid that is
        // being destroyed.
        search->removeEventFilter(this);
        delete search;
    }
}

// Swaps the source beneath the grid model, so the tree, the header and their connections stay. A
// null model detaches the grid.
void SongGridView::setSourceModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = d->model->sourceModel()) {
        // Otherwise moves in the former source would go on shifting the remembered focus.
        disconnect(old, nullptr, this, nullptr);
    }
    d->model->setSourceModel(model);
    if (model != nullptr) {
        // Connected after the grid model, so that the focus it remembered is already taken.
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                [this](const QModelIndex&, int first, int, const QModelIndex&, int destination) {
                    // The signal comes before the rows move, so both numbers count rows in the old
                    // order.
                    d->followSourceMove(first, destination);
                });
    }
}

QAbstractItemModel* SongGridView::sourceModel() const {
    return d->model->sourceModel();
}

int SongGridView::currentSourceRow() const {
    return d->model->sourceRow(d->tree->currentIndex());
}

// When the model has no index for the row, the focus stays where it was.
void SongGridView::setCurrentSourceRow(int sourceRow) {
    d->focus(d->model->indexOfSourceRow(sourceRow));
}

void SongGridView::focusFirstRow() {
    d->focus(d->firstSong());
}

int SongGridView::visibleSongCount() const {
    return d->model->visibleSongCount();
}

int SongGridView::totalSongCount() const {
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

QStringList SongGridView::columnOrder() const {
    QStringList fields;
    for (int visual = 0; visual < d->header->count(); ++visual) {
        fields.append(gridColumnField(d->header->logicalIndex(visual)));
    }
    return fields;
}

// Puts each named column at the next free place from the left; columns not named keep their
// relative order behind them. With A B C D on screen, the list D, B gives D A B C and then D B A
// C. A name that matches no column takes up no place.
void SongGridView::setColumnOrder(const QStringList& fields) {
    int position = 0;
    for (const QString& field : fields) {
        const int column = gridColumnByField(field);
        if (column < 0 || position >= d->header->count()) {
            continue;
        }
        d->header->moveSection(d->header->visualIndex(column), position++);
    }
}

bool SongGridView::isColumnHidden(const QString& field) const {
    const int column = gridColumnByField(field);
    if (column < 0) {
        return false;
    }
    // Tells the stored choice, so a column that is off the screen only through grouping does not
    // count as hidden.
    return column == alwaysHiddenGridColumn || d->hidden[static_cast<std::size_t>(column)];
}

void SongGridView::setColumnHidden(const QString& field, bool hidden) {
    const int column = gridColumnByField(field);
    if (column < 0 || column == alwaysHiddenGridColumn) {
        return;
    }
    // The grid and the chooser's menu each keep their own state, so both are set here.
    d->setVisible(column, !hidden);
    d->chooser->setColumnChecked(column, !hidden);
}

QMenu* SongGridView::columnMenu() const {
    return d->chooser->menu();
}

QStringList SongGridView::hiddenColumns() const {
    return d->chooser->hiddenColumns();
}

void SongGridView::applyHiddenColumns(const QStringList& hiddenCaptions) {
    d->chooser->applyHiddenColumns(hiddenCaptions);
}

bool SongGridView::printVisibleColumns() const {
    return d->chooser->printVisibleColumns();
}

void SongGridView::setPrintVisibleColumns(bool on) {
    d->chooser->setPrintVisibleColumns(on);
}

QStringList SongGridView::groupedColumns() const {
    QStringList fields;
    for (const int column : d->model->groupColumns()) {
        fields.append(gridColumnField(column));
    }
    return fields;
}

// Keeps the given order, outermost first, and drops unknown names and repeats, since a column can
// form only one group level.
void SongGridView::setGroupedColumns(const QStringList& fields) {
    QList<int> columns;
    for (const QString& field : fields) {
        const int column = gridColumnByField(field);
        if (column >= 0 && !columns.contains(column)) {
            columns.append(column);
        }
    }
    d->setGroups(columns);
}

// Replaces all sort keys. Unlike a header click, the order is given by the caller and does not
// turn on a second call.
void SongGridView::sortBy(const QString& field, Qt::SortOrder order) {
    const int column = gridColumnByField(field);
    if (column < 0) {
        return;
    }
    d->model->setSortKeys({{column, order}});
    d->showSortArrows();
}

void SongGridView::setRowFilter(std::function<bool(int)> accepts) {
    d->model->setRowFilter(std::move(accepts));
}

// The model cannot see when the answers of the caller's function change, so the caller has to say
// so here.
void SongGridView::invalidateRowFilter() {
    d->model->invalidateRowFilter();
}

// The flag is stored for isGerman() alone. The texts come from tr(), so the matching translator
// has to be installed before this call.
void SongGridView::setGerman(bool german) {
    d->german = german;
    d->retranslate();
}

bool SongGridView::isGerman() const {
    return d->german;
}

// Edit mode selects single cells and lets a double click, the edit key, typing or a click on a
// selected cell open an editor. Outside it, no gesture does.
void SongGridView::setEditMode(bool on) {
    d->model->setEditMode(on);
    d->tree->setSelectionBehavior(on ? QAbstractItemView::SelectItems
                                     : QAbstractItemView::SelectRows);
    d->tree->setEditTriggers(
        on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
           : QAbstractItemView::NoEditTriggers);
}

QLineEdit* SongGridView::searchField() const {
    return d->search;
}

QAbstractItemView* SongGridView::view() const {
    return d->tree;
}

SongGridModel* SongGridView::gridModel() const {
    return d->model;
}

bool SongGridView::eventFilter(QObject* watched, QEvent* event) {
    // Only key events are ours. A field being destroyed still sends others, and looking at it
    // through its QPointer then would take half a field for a whole one.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == d->search && !d->search->text().isEmpty() && key == Qt::Key_Escape) {
        // The first Escape clears the search; only an empty field lets it close the window.
        if (event->type() == QEvent::KeyPress) {
            d->search->clear();
        }
        // Accepting the ShortcutOverride claims the key, so it arrives as a KeyPress instead of
        // firing an Escape shortcut of the window. Only that KeyPress clears the text and is
        // swallowed; the override itself travels on.
        event->accept();
        return event->type() == QEvent::KeyPress;
    }
    // Down leads from the search field into the results, without moving the current row.
    if (watched == d->search && event->type() == QEvent::KeyPress && key == Qt::Key_Down) {
        d->tree->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt sends LanguageChange when a translator is installed or removed, so the texts follow even
// without setGerman().
void SongGridView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        d->retranslate();
    }
    QWidget::changeEvent(event);
}

} // namespace melovia::ui
