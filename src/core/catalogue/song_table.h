#pragma once

// An in-memory table of song records, kept in order:
//   catalogue table: by "Title", UTF-16 code-unit order (case-sensitive);
//   schedule table:  by "AblaufplanIndex", ascending.
// Rows with equal keys keep the order in which they were stored (a posted row whose key
// changed goes after the rows with its new key). Row access by sorted position is O(1).
//
// Changes are announced to observers (the Qt model) as resets, inserts, removals, moves and
// single-row changes. Between beginUpdate() and the matching endUpdate() no row
// notifications are sent: observers get songTableAboutToBeReset() at the outermost
// beginUpdate() and songTableReset() at the outermost endUpdate(), and must not read rows in
// between. This is how a scan of 50,000 songs appends without sorting or repainting per row.
//
// Editing: edit(row) copies the row into an edit buffer; setEditValue() changes the buffer
// and marks it modified; post() runs the before-post hook, then stores the buffer (cut to
// the table's widths) and re-sorts the row; cancel() drops the buffer. append() goes
// through the same hook (original == nullptr). If the hook throws, nothing is stored, the
// exception travels to the caller and, for an edit, the row stays in editing with the
// user's changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/song_record.h"

namespace melovia::catalogue {

class SongTableObserver {
public:
    virtual ~SongTableObserver() = default;

    virtual void songTableAboutToBeReset() {}
    virtual void songTableReset() {}
    // Rows first..last (inclusive) are about to appear / have appeared at these positions.
    virtual void songRowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void songRowsInserted(int /*first*/, int /*last*/) {}
    virtual void songRowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void songRowsRemoved(int /*first*/, int /*last*/) {}
    // The row at `from` moves so that it ends up at position `to` (counted after the move).
    // A Qt model passes destinationChild = to > from ? to + 1 : to to beginMoveRows.
    virtual void songRowAboutToBeMoved(int /*from*/, int /*to*/) {}
    virtual void songRowMoved(int /*from*/, int /*to*/) {}
    // Values of the row changed in place (after any move).
    virtual void songRowChanged(int /*row*/) {}
};

class SongTable {
public:
    // Runs before a record is stored by post() or append(). `original` is the stored row
    // for an edit, nullptr for an append. The hook may change `record` (it becomes what is
    // stored) and refuses the post by throwing.
    using BeforePostHook = std::function<void(const SongRecord* original, SongRecord& record)>;

    explicit SongTable(SongTableKind kind);
    ~SongTable();
    SongTable(const SongTable&) = delete;
    SongTable& operator=(const SongTable&) = delete;

    SongTableKind kind() const { return kind_; }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // 0 <= row < rowCount(); the stored record, not the edit buffer.
    const SongRecord& row(int row) const;
    // The row whose "AbsoluteFileName" equals the name exactly, or -1.
    int findRow(std::u16string_view absoluteFileName) const;

    // Stores a copy of the record (cut to this table's widths) at its sorted position,
    // through the before-post hook. Returns the row it landed on, or -1 while updates are
    // suspended (positions are settled at endUpdate()).
    int append(SongRecord record);
    // Removes a row; a row in editing is cancelled first.
    void remove(int row);
    // Removes every row whose "AbsoluteFileName" is one of the names, in one pass over the
    // table, so that thousands of names cost no more than one scan. Observers see one reset.
    // Answers how many rows went.
    int removeFiles(const std::vector<std::u16string>& absoluteFileNames);

    // Removes every row the predicate accepts in one pass, except a row in editing (its
    // user's values are never dropped behind their back). Observers see one reset.
    int removeIf(const std::function<bool(const SongRecord&)>& predicate);
    void clear();

    void beginUpdate();
    void endUpdate();
    bool updatesSuspended() const { return updateDepth_ > 0; }

    // Edit/post cycle. edit() on the row already in editing does nothing; on another row
    // while one is in editing it throws std::logic_error (post or cancel first).
    void edit(int row);
    bool isEditing() const { return editing_ != nullptr; }
    int editingRow() const;               // -1 when not editing
    const SongRecord& editBuffer() const; // throws std::logic_error when not editing
    void setEditValue(SongColumn column, const SongValue& value);
    void markModified(); // e.g. the lyrics of the row's file changed
    bool isModified() const { return modified_; }
    void post();
    void cancel();

    void setBeforePostHook(BeforePostHook hook) { beforePost_ = std::move(hook); }
    void clearBeforePostHook() { beforePost_ = nullptr; }
    bool hasBeforePostHook() const { return static_cast<bool>(beforePost_); }
    const BeforePostHook& beforePostHook() const { return beforePost_; }

    // Observers are not owned and must remove themselves before they die.
    void addObserver(SongTableObserver* observer);
    void removeObserver(SongTableObserver* observer);

private:
    struct Row;

    bool lessThan(const Row& a, const Row& b) const;
    int insertPosition(const Row& row) const;
    int positionOf(const Row* row) const;
    void ensureSorted() const;
    void sortCatalogue() const;
    template <typename F> void notify(F&& f);

    SongTableKind kind_;
    mutable std::vector<std::unique_ptr<Row>> rows_;
    mutable bool sorted_ = true;
    std::uint64_t nextSequence_ = 0;
    int updateDepth_ = 0;
    Row* editing_ = nullptr;
    std::unique_ptr<SongRecord> editBuffer_;
    bool modified_ = false;
    BeforePostHook beforePost_;
    std::vector<SongTableObserver*> observers_;
};

// Keeps a table's display updates suspended for a scope, also when it ends by an error.
class SongTableUpdate {
public:
    explicit SongTableUpdate(SongTable& table) : table_(table) { table_.beginUpdate(); }
    ~SongTableUpdate() { table_.endUpdate(); }
    SongTableUpdate(const SongTableUpdate&) = delete;
    SongTableUpdate& operator=(const SongTableUpdate&) = delete;

private:
    SongTable& table_;
};

} // namespace melovia::catalogue
