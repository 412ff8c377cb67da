/*
 * Keeps rows in key order, sorting lazily after bulk changes and by binary insertion otherwise. A
 * stored record is cut to the table's widths, shown to the hook, cut again and compacted before it
 * takes its place. Outside an update, observers are told before and after rows are inserted,
 * removed or moved; during one, rows are only marked unsorted and the outermost endUpdate sorts
 * once and announces a reset. Rows are held by pointer, so the row in editing keeps its address
 * while others move around it.
 */
#include "core/catalogue/song_table.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace melovia::catalogue {

struct SongTable::Row {
    SongRecord record;
    std::uint64_t sequence; // order of storing, breaks ties between equal keys
};

SongTable::SongTable(SongTableKind kind) : kind_(kind) {}

// Defined here because destroying the row pointers needs the complete Row type.
SongTable::~SongTable() = default;

bool SongTable::lessThan(const Row& a, const Row& b) const {
    if (kind_ == SongTableKind::Catalogue) {
        const auto titleA = a.record.text(SongColumn::Title);
        const auto titleB = b.record.text(SongColumn::Title);
        if (titleA != titleB) {
            return titleA < titleB;
        }
    } else if (a.record.scheduleIndex() != b.record.scheduleIndex()) {
        return a.record.scheduleIndex() < b.record.scheduleIndex();
    }
    // Sequence numbers are unique, so no two rows compare equal and std::sort, which is not
    // stable, still gives one fixed order.
    return a.sequence < b.sequence;
}

// Const readers call this, so a read may reorder rows_; a position taken before a pending sort
// does not hold after it.
void SongTable::ensureSorted() const {
    if (sorted_) {
        return;
    }
    if (kind_ == SongTableKind::Catalogue) {
        sortCatalogue();
    } else {
        std::sort(rows_.begin(), rows_.end(),
                  [this](const auto& a, const auto& b) { return lessThan(*a, *b); });
    }
    sorted_ = true;
}

// Sorting tens of thousands of rows after a scan: the first code units of each title are
// packed into one number, so most comparisons never touch the rows themselves.
void SongTable::sortCatalogue() const {
    struct Key {
        std::uint64_t prefix;
        std::u16string_view title;
        std::uint64_t sequence;
        // Points at the slot in rows_, so rows_ must not be resized until the pointers have been
        // moved out.
        std::unique_ptr<Row>* row;
    };
    std::vector<Key> keys;
    keys.reserve(rows_.size());
    for (auto& row : rows_) {
        const auto title = row->record.text(SongColumn::Title);
        std::uint64_t prefix = 0;
        // "Ab" packs to 0x0041006200000000. Short titles are padded with zeros and so sort before
        // longer ones with the same start; equal prefixes fall through to the full comparison.
        for (std::size_t i = 0; i < 4; ++i) {
            prefix = (prefix << 16) | (i < title.size() ? title[i] : 0u);
        }
        keys.push_back({prefix, title, row->sequence, &row});
    }
    // Must give the same order as lessThan, because insertPosition later runs its binary search
    // with lessThan over rows sorted here.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        if (a.title != b.title) {
            return a.title < b.title;
        }
        return a.sequence < b.sequence;
    });
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(rows_.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(*key.row));
    }
    rows_ = std::move(sorted);
}

// Needs rows_ sorted and without the row itself. For index keys 1, 3, 3, 5, a newly stored 3 gets
// position 3, after its equals, because its sequence is higher.
int SongTable::insertPosition(const Row& row) const {
    const auto it = std::upper_bound(
        rows_.begin(), rows_.end(), row,
        [this](const Row& value, const auto& element) { return lessThan(value, *element); });
    return static_cast<int>(it - rows_.begin());
}

int SongTable::positionOf(const Row* row) const {
    ensureSorted();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <typename F> void SongTable::notify(F&& f) {
    // beginUpdate notifies before raising the depth and endUpdate after lowering it, so the two
    // reset calls pass this test.
    if (updateDepth_ > 0) {
        return;
    }
    // A copy, so an observer may remove itself while being told.
    const auto observers = observers_;
    for (auto* observer : observers) {
        f(*observer);
    }
}

const SongRecord& SongTable::row(int row) const {
    ensureSorted();
    // A negative row turns into a huge index, so at() throws for it as it does for one past the
    // end.
    return rows_.at(static_cast<std::size_t>(row))->record;
}

int SongTable::findRow(std::u16string_view absoluteFileName) const {
    ensureSorted();
    // A linear search, as rows are not ordered by file name; among duplicates the first in table
    // order wins.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->record.text(SongColumn::AbsoluteFileName) == absoluteFileName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SongTable::append(SongRecord record) {
    // Values are cut as they are stored into the row, so the hook (the write-back) sees
    // what the table will hold, never more.
    record.cutToWidths(kind_);
    if (beforePost_) {
        beforePost_(nullptr, record);
    }
    // The hook may have lengthened a text, so the widths are applied again. If it threw, neither
    // the rows nor nextSequence_ have changed.
    record.cutToWidths(kind_);
    record.compact();
    auto row = std::make_unique<Row>(Row{std::move(record), nextSequence_++});
    if (updateDepth_ > 0) {
        // Sorting once when the update ends is much cheaper than keeping order per row.
        rows_.push_back(std::move(row));
        // One row alone is in order; with more, the sort is left to the next ensureSorted.
        sorted_ = rows_.size() <= 1;
        return -1;
    }
    ensureSorted();
    const int position = insertPosition(*row);
    notify([&](SongTableObserver& o) { o.songRowsAboutToBeInserted(position, position); });
    rows_.insert(rows_.begin() + position, std::move(row));
    notify([&](SongTableObserver& o) { o.songRowsInserted(position, position); });
    return position;
}

void SongTable::remove(int row) {
    ensureSorted();
    if (row < 0 || row >= rowCount()) {
        throw std::out_of_range("no such song row");
    }
    // Must come before the erase, or editing_ would point at a destroyed row.
    if (editing_ == rows_[static_cast<std::size_t>(row)].get()) {
        cancel();
    }
    notify([&](SongTableObserver& o) { o.songRowsAboutToBeRemoved(row, row); });
    rows_.erase(rows_.begin() + row);
    notify([&](SongTableObserver& o) { o.songRowsRemoved(row, row); });
}

int SongTable::removeFiles(const std::vector<std::u16string>& absoluteFileNames) {
    // The set holds views into the caller's strings, so a lookup by a record's text needs no
    // string copy.
    const std::unordered_set<std::u16string_view> names(absoluteFileNames.begin(),
                                                        absoluteFileNames.end());
    const auto named = [&names](const std::unique_ptr<Row>& row) {
        return names.count(row->record.text(SongColumn::AbsoluteFileName)) > 0;
    };
    // Checked before beginUpdate, so a call that matches nothing sends no reset.
    if (names.empty() || std::none_of(rows_.begin(), rows_.end(), named)) {
        return 0;
    }
    beginUpdate();
    if (editing_ != nullptr && names.count(editing_->record.text(SongColumn::AbsoluteFileName))) {
        cancel();
    }
    // remove_if keeps the remaining rows in their relative order, so sorted_ needs no change.
    const auto kept = std::remove_if(rows_.begin(), rows_.end(), named);
    const auto removed = static_cast<int>(rows_.end() - kept);
    rows_.erase(kept, rows_.end());
    endUpdate();
    return removed;
}

int SongTable::removeIf(const std::function<bool(const SongRecord&)>& predicate) {
    beginUpdate();
    const auto end = std::remove_if(rows_.begin(), rows_.end(), [&](const auto& row) {
        // The editing test comes first, so the predicate is not even asked about that row.
        return row.get() != editing_ && predicate(row->record);
    });
    const int removed = static_cast<int>(rows_.end() - end);
    rows_.erase(end, rows_.end());
    endUpdate();
    return removed;
}

void SongTable::clear() {
    beginUpdate();
    cancel();
    rows_.clear();
    sorted_ = true;
    endUpdate();
}

void SongTable::beginUpdate() {
    if (updateDepth_ == 0) {
        notify([](SongTableObserver& o) { o.songTableAboutToBeReset(); });
    }
    ++updateDepth_;
}

void SongTable::endUpdate() {
    if (updateDepth_ == 0) {
        throw std::logic_error("endUpdate without beginUpdate");
    }
    if (--updateDepth_ == 0) {
        // Sorted before the reset is announced, since observers may read rows again from then on.
        ensureSorted();
        notify([](SongTableObserver& o) { o.songTableReset(); });
    }
}

void SongTable::edit(int row) {
    ensureSorted();
    Row* target = rows_.at(static_cast<std::size_t>(row)).get();
    if (editing_ == target) {
        return;
    }
    if (editing_ != nullptr) {
        throw std::logic_error("another song row is in editing");
    }
    // The copy is made before editing_ is set, so a failed allocation leaves no half-opened edit.
    editBuffer_ = std::make_unique<SongRecord>(target->record);
    editing_ = target;
    modified_ = false;
}

int SongTable::editingRow() const {
    return editing_ ? positionOf(editing_) : -1;
}

const SongRecord& SongTable::editBuffer() const {
    if (!editing_) {
        throw std::logic_error("no song row in editing");
    }
    return *editBuffer_;
}

void SongTable::setEditValue(SongColumn column, const SongValue& value) {
    if (!editing_) {
        throw std::logic_error("no song row in editing");
    }
    // A value of the wrong kind throws here, before the edit is marked modified.
    editBuffer_->setValue(column, value);
    modified_ = true;
}

void SongTable::markModified() {
    if (!editing_) {
        throw std::logic_error("no song row in editing");
    }
    modified_ = true;
}

void SongTable::post() {
    if (!editing_) {
        return;
    }
    SongRecord record = *editBuffer_;
    record.cutToWidths(kind_);
    if (beforePost_) {
        // The hook works on a copy: when it refuses, the user's edit stays as it was.
        beforePost_(&editing_->record, record);
    }
    record.cutToWidths(kind_);
    record.compact();
    // The edit is closed only after the hook has accepted the record; a throw above leaves the
    // buffer and the modified flag untouched.
    Row* row = editing_;
    editing_ = nullptr;
    editBuffer_.reset();
    modified_ = false;

    // May run a pending sort, so it has to happen while the row still holds its old key.
    const int from = positionOf(row);
    auto owned = std::move(rows_[static_cast<std::size_t>(from)]);
    // Taken out so that the target is counted among the other rows: renaming A to D in A, B, C
    // gives from 0 and to 2.
    rows_.erase(rows_.begin() + from);
    const bool keyChanged =
        kind_ == SongTableKind::Catalogue
            ? record.text(SongColumn::Title) != owned->record.text(SongColumn::Title)
            : record.scheduleIndex() != owned->record.scheduleIndex();
    owned->record = std::move(record);
    if (keyChanged) {
        // A fresh number places the row after those already holding its new key; with an unchanged
        // key the old number leads it back to its old place.
        owned->sequence = nextSequence_++;
    }
    const int to = updateDepth_ > 0 ? from : insertPosition(*owned);
    if (updateDepth_ > 0) {
        rows_.insert(rows_.begin() + from, std::move(owned));
        sorted_ = false;
        return;
    }
    if (to != from) {
        // Put back at its old position for the announcement, so observers still find the full row
        // count and the row at from, already with its new values.
        rows_.insert(rows_.begin() + from, std::move(owned));
        notify([&](SongTableObserver& o) { o.songRowAboutToBeMoved(from, to); });
        owned = std::move(rows_[static_cast<std::size_t>(from)]);
        rows_.erase(rows_.begin() + from);
    }
    rows_.insert(rows_.begin() + to, std::move(owned));
    if (to != from) {
        notify([&](SongTableObserver& o) { o.songRowMoved(from, to); });
    }
    // Sent after any move, so to is the row's final position, and also when the row stayed where
    // it was.
    notify([&](SongTableObserver& o) { o.songRowChanged(to); });
}

void SongTable::cancel() {
    editing_ = nullptr;
    editBuffer_.reset();
    modified_ = false;
}

void SongTable::addObserver(SongTableObserver* observer) {
    // Adding an observer twice has no effect, so it is not told twice of one change.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void SongTable::removeObserver(SongTableObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace melovia::catalogue
