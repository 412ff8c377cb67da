#pragma once

// One song record: the header fields of one song file plus the values derived from its path.
// Both song tables (the catalogue and the schedule) hold records of this type; they differ
// only in how long their text columns may be.
//
// The record keeps all its text in one buffer, so a catalogue of tens of thousands of songs
// costs little more than the text itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/catalogue/song_columns.h"

namespace melovia::catalogue {

// Quality-check values ("SongQAText" ... "SongQAPublisher").
inline constexpr std::int32_t qaNotChecked = 0;
inline constexpr std::int32_t qaChecked = 1;       // lower-case letter in the header
inline constexpr std::int32_t qaCheckedHigher = 2; // upper-case letter

// A column value of any kind: null (only "LangCount"), text, Boolean or integer.
using SongValue = std::variant<std::monostate, std::u16string, bool, std::int32_t>;

class SongRecord {
public:
    SongRecord();

    // Text and memo columns. Reading any other column gives an empty view; setting one
    // throws std::invalid_argument. The view is valid until the record is next changed.
    std::u16string_view text(SongColumn column) const;
    void setText(SongColumn column, std::u16string_view value);

    bool hasChords() const { return hasChords_; }
    void setHasChords(bool value) { hasChords_ = value; }

    // Null when the header has no (or an empty) "#LangCount".
    std::optional<std::int32_t> langCount() const;
    void setLangCount(std::optional<std::int32_t> value);

    // column is one of the five quality-check columns; values outside 0..2 are clamped.
    std::int32_t qualityCheck(SongColumn column) const;
    void setQualityCheck(SongColumn column, std::int32_t value);

    std::int32_t scheduleIndex() const { return scheduleIndex_; }
    void setScheduleIndex(std::int32_t value) { scheduleIndex_ = value; }

    // Any column through one call, for models and the command-line tool. setValue accepts
    // the column's own kind; a null sets "LangCount" to null and text to empty; any other
    // mismatch throws std::invalid_argument.
    SongValue value(SongColumn column) const;
    void setValue(SongColumn column, const SongValue& value);

    // Cuts every text column to the given table's widths (memos stay whole).
    void cutToWidths(SongTableKind table);
    // Room for this many UTF-16 code units of text in all columns together, for loaders that
    // know the size up front.
    void reserveText(std::size_t codeUnits) { text_.reserve(codeUnits); }
    // Gives back spare capacity; the tables call it for every record they store.
    void compact() { text_.shrink_to_fit(); }

    bool operator==(const SongRecord& other) const = default;

    // One slot for each text and memo column.
    static constexpr int textColumnCount = [] {
        int count = 0;
        for (const ColumnInfo& info : songColumns) {
            count += isTextColumn(info.column) ? 1 : 0;
        }
        return count;
    }();

private:
    std::u16string text_;                               // all text columns, one after the other
    std::array<std::uint32_t, textColumnCount> ends_{}; // end offset of each slot in text_
    std::int32_t langCount_ = 0;
    std::int32_t scheduleIndex_ = 0;
    std::array<std::int8_t, 5> quality_{};
    bool hasLangCount_ = false;
    bool hasChords_ = false;
};

} // namespace melovia::catalogue
