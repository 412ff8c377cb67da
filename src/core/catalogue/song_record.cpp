/*
 * Stores the text columns of a record in one shared buffer, divided by a table of end offsets. A
 * map built at compile time gives each text column a slot; setText splices new text into the
 * buffer and shifts the later ends, and text cuts a view back out. value and setValue pick a path
 * by the column's kind and end in the same setters as direct calls, so clamping and null handling
 * do not differ between them.
 */
#include "core/catalogue/song_record.h"

#include <algorithm>
#include <stdexcept>

namespace melovia::catalogue {
namespace {

using enum ColumnKind;

// Where each column's text lives in the record's buffer; -1 for columns without text.
constexpr std::array<int, songColumnCount> textSlots = [] {
    std::array<int, songColumnCount> slots{};
    int next = 0;
    for (const ColumnInfo& info : songColumns) {
        // Slots are numbered in songColumns order and pass over columns without text: text,
        // integer, text gives 0, -1, 1.
        slots[static_cast<std::size_t>(info.column)] = isTextColumn(info.column) ? next++ : -1;
    }
    return slots;
}();

int textSlot(SongColumn column) {
    return textSlots[static_cast<std::size_t>(column)];
}

int qualitySlot(SongColumn column) {
    // Relies on the five quality columns having consecutive indexes that start at SongQAText.
    const int index = columnIndex(column) - columnIndex(SongColumn::SongQAText);
    if (index < 0 || index >= 5) {
        throw std::invalid_argument("not a quality-check column");
    }
    return index;
}

} // namespace

SongRecord::SongRecord() = default;

std::u16string_view SongRecord::text(SongColumn column) const {
    const int slot = textSlot(column);
    if (slot < 0) {
        return {};
    }
    // A slot begins where the one before it ends. With ends 5, 5, 9, slot 1 is empty and slot 2
    // covers units 5 to 8.
    const std::uint32_t begin = slot == 0 ? 0 : ends_[static_cast<std::size_t>(slot - 1)];
    const std::uint32_t end = ends_[static_cast<std::size_t>(slot)];
    return std::u16string_view(text_).substr(begin, end - begin);
}

void SongRecord::setText(SongColumn column, std::u16string_view value) {
    const int slot = textSlot(column);
    if (slot < 0) {
        throw std::invalid_argument("not a text column");
    }
    const auto index = static_cast<std::size_t>(slot);
    const std::uint32_t begin = slot == 0 ? 0 : ends_[index - 1];
    const std::uint32_t oldLength = ends_[index] - begin;
    text_.replace(begin, oldLength, value);
    const auto newLength = static_cast<std::uint32_t>(value.size());
    // This slot and the later ones shift by the change in length: with ends 5, 8, 12, shortening
    // slot 1 from 3 units to 1 gives 5, 6, 10. Subtracting first cannot wrap, as each of these
    // ends is at least oldLength.
    for (std::size_t i = index; i < ends_.size(); ++i) {
        ends_[i] = ends_[i] - oldLength + newLength;
    }
}

std::optional<std::int32_t> SongRecord::langCount() const {
    return hasLangCount_ ? std::optional<std::int32_t>(langCount_) : std::nullopt;
}

void SongRecord::setLangCount(std::optional<std::int32_t> value) {
    hasLangCount_ = value.has_value();
    // A null stores 0, so the defaulted comparison never tells two null counts apart by a leftover
    // number.
    langCount_ = value.value_or(0);
}

std::int32_t SongRecord::qualityCheck(SongColumn column) const {
    return quality_[static_cast<std::size_t>(qualitySlot(column))];
}

void SongRecord::setQualityCheck(SongColumn column, std::int32_t value) {
    // Clamped before narrowing: 300 becomes 2, while a bare cast to eight bits would give 44.
    quality_[static_cast<std::size_t>(qualitySlot(column))] =
        static_cast<std::int8_t>(std::clamp(value, qaNotChecked, qaCheckedHigher));
}

SongValue SongRecord::value(SongColumn column) const {
    switch (columnInfo(column).kind) {
    case Text:
    case Memo:
        return std::u16string(text(column));
    case Boolean:
        return hasChords_;
    case Integer:
        break;
    }
    if (column == SongColumn::LangCount) {
        return hasLangCount_ ? SongValue(langCount_) : SongValue();
    }
    if (column == SongColumn::AblaufplanIndex) {
        return scheduleIndex_;
    }
    // Integer columns not handled above end here, and qualitySlot throws for one that is no
    // quality check.
    return qualityCheck(column);
}

void SongRecord::setValue(SongColumn column, const SongValue& value) {
    const ColumnKind kind = columnInfo(column).kind;
    const bool isNull = std::holds_alternative<std::monostate>(value);
    if (kind == Text || kind == Memo) {
        if (isNull) {
            setText(column, {});
        } else if (const auto* s = std::get_if<std::u16string>(&value)) {
            setText(column, *s);
        } else {
            throw std::invalid_argument("text expected");
        }
        return;
    }
    if (kind == Boolean) {
        if (!std::holds_alternative<bool>(value)) {
            throw std::invalid_argument("Boolean expected");
        }
        hasChords_ = std::get<bool>(value);
        return;
    }
    if (column == SongColumn::LangCount && isNull) {
        setLangCount(std::nullopt);
        return;
    }
    const auto* number = std::get_if<std::int32_t>(&value);
    if (number == nullptr) {
        throw std::invalid_argument("integer expected");
    }
    if (column == SongColumn::LangCount) {
        setLangCount(*number);
    } else if (column == SongColumn::AblaufplanIndex) {
        scheduleIndex_ = *number;
    } else {
        setQualityCheck(column, *number);
    }
}

void SongRecord::cutToWidths(SongTableKind table) {
    for (int i = 0; i < songColumnCount; ++i) {
        const SongColumn column = columnAt(i);
        const auto width = static_cast<std::size_t>(columnWidth(column, table));
        const std::u16string_view value = text(column);
        // A width of 0 means no limit, and columns without text give an empty view, so both are
        // passed over. The size test also guarantees that value[width] exists.
        if (width > 0 && value.size() > width) {
            // Half a surrogate pair would be written into the song as a broken character.
            const bool splitsAPair = value[width - 1] >= 0xD800 && value[width - 1] <= 0xDBFF &&
                                     value[width] >= 0xDC00 && value[width] <= 0xDFFF;
            // With width 10 and a pair at units 9 and 10, only 9 units are kept. The text is
            // copied first because value points into the buffer that setText rewrites.
            setText(column, std::u16string(value.substr(0, splitsAPair ? width - 1 : width)));
        }
    }
}

} // namespace melovia::catalogue
