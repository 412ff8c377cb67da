/*
 * Maps a schedule item to and from the component stream. Plain fields go through properties(),
 * whose getters and setters work directly on the item. Data and Lang do not fit that scheme and
 * have a hand-written pair instead: what writeCustomProperties writes, readCustomProperty must be
 * able to read.
 */
#include "core/schedule/schedule_item.h"

#include "core/stream/binary_reader.h"
#include "core/stream/binary_writer.h"
#include "core/stream/colour_identifiers.h"
#include "core/stream/stream_error.h"

namespace melovia::schedule {
namespace {

using stream::Property;

// The lambdas hold a reference to the field, so the list from properties() is usable only while
// the item exists and stays in place.
Property textProperty(std::string name, std::u16string& field) {
    return Property::string(
        std::move(name), [&field] { return field; },
        [&field](std::u16string value) { field = std::move(value); });
}

Property int32Property(std::string name, std::int32_t& field,
                       std::optional<std::int64_t> defaultValue) {
    return Property::integer(
        std::move(name), [&field] { return std::int64_t{field}; },
        [&field](std::int64_t value) { field = static_cast<std::int32_t>(value); }, defaultValue);
}

// An integer property that also carries the table of colour names; the field itself keeps the
// number.
Property colourProperty(std::string name, std::int32_t& field,
                        std::optional<std::int64_t> defaultValue) {
    Property property = int32Property(std::move(name), field, defaultValue);
    property.identifiers = &stream::colourIdentifiers();
    return property;
}

} // namespace

std::vector<Property> ScheduleItem::properties() {
    Property usedProperty = Property::boolean(
        "Used", [this] { return used; }, [this](bool value) { used = value; });
    // Only this property is marked as not stored; it stays in the list with its setter.
    usedProperty.stored = false;
    return {
        textProperty("Caption", caption),
        colourProperty("Color", color, std::nullopt),
        colourProperty("BGColor", bgColor, defaultColor),
        textProperty("FileName", fileName),
        usedProperty,
        textProperty("Video_Bookmarks", videoBookmarks),
        textProperty("DVDStartPos", dvdStartPos),
        int32Property("Video_MarkIn", videoMarkIn, 0),
        int32Property("Video_MarkOut", videoMarkOut, 0),
        int32Property("DVD_MarkOutTitle", dvdMarkOutTitle, 0),
        textProperty("Content", content),
        textProperty("StreamClass", streamClass),
        Property::integer(
            "PrimaryLang", [this] { return std::int64_t{primaryLang}; },
            [this](std::int64_t value) { primaryLang = static_cast<std::uint8_t>(value); }, 1),
    };
}

// Absent data and an empty language set are left out altogether. A list is written as its tag, the
// integers and an end mark, the order the reader expects.
void ScheduleItem::writeCustomProperties(stream::BinaryWriter& out, const std::string& prefix) {
    if (data) {
        out.writePropertyName(prefix + "Data");
        out.writeBinary(*data);
    }
    if (!lang.empty()) {
        out.writePropertyName(prefix + "Lang");
        out.writeTag(stream::ValueTag::List);
        for (int number : lang) {
            out.writeInteger(number);
        }
        out.writeListEnd();
    }
}

// Returns false for a foreign name without having read anything, so the caller can still deal with
// the value.
bool ScheduleItem::readCustomProperty(std::string_view name, stream::BinaryReader& in) {
    if (stream::sameName(name, "Data")) {
        // The tag is only peeked at, so on a mismatch the whole value is still in the stream when
        // the exception leaves.
        if (in.peekTag() != stream::ValueTag::Binary) {
            data.reset();
            throw stream::PropertyError(stream::invalidPropertyValue); // skipped, load goes on
        }
        in.readTag();
        std::string block = in.readBinaryPayload();
        // An empty block counts as no data, so it is not written again either.
        data = block.empty() ? std::nullopt : std::optional<std::string>(std::move(block));
        return true;
    }
    if (stream::sameName(name, "Lang")) {
        // Anything but a list of integers ends the load.
        if (in.readTag() != stream::ValueTag::List) {
            throw stream::StreamError(stream::invalidPropertyValue);
        }
        // The list replaces the earlier languages instead of adding to them.
        lang.clear();
        while (!in.atListEnd()) {
            if (!stream::isIntegerTag(in.peekTag())) {
                throw stream::StreamError(stream::invalidPropertyValue);
            }
            const std::int64_t number = in.readInteger();
            // Numbers outside 1 to 4 are read but dropped, so the list 2, 7, 4 leaves 2 and 4.
            if (number >= 1 && number <= 4) {
                lang.insert(static_cast<int>(number));
            }
        }
        // The end mark has to be consumed, or the next read would begin on it instead of the
        // following property.
        in.readListEnd();
        return true;
    }
    return false;
}

} // namespace melovia::schedule
