/*
 * Builds entries of property tables and does the name lookups behind them. The factories store
 * accessors rather than values, so an entry is usable only as long as the objects its accessors
 * refer to exist. Names are matched without regard to ASCII letter case, and an object without
 * custom properties can keep the defaults given here.
 */
#include "core/stream/streamable.h"

#include <utility>

#include "core/text/ascii_case.h"

namespace melovia::stream {
bool sameName(std::string_view a, std::string_view b) {
    return text::equalsIgnoringAsciiCase(a, b);
}

std::optional<std::string_view> IdentifierTable::nameOf(std::int64_t value) const {
    for (const Entry& entry : entries) {
        // Compared as 64-bit values, so 4294967301 does not match an entry of 5 as it would after
        // truncation to 32 bits.
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> IdentifierTable::valueOf(std::string_view name) const {
    for (const Entry& entry : entries) {
        if (sameName(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

Property Property::integer(std::string name, std::function<std::int64_t()> get,
                           std::function<void(std::int64_t)> set,
                           std::optional<std::int64_t> defaultValue) {
    Property property;
    property.name = std::move(name);
    property.kind = PropertyKind::Integer;
    property.defaultValue = defaultValue;
    property.getOrdinal = std::move(get);
    property.setOrdinal = std::move(set);
    return property;
}

Property Property::enumeration(std::string name, std::vector<std::string_view> members,
                               std::function<std::int64_t()> get,
                               std::function<void(std::int64_t)> set) {
    Property property = integer(std::move(name), std::move(get), std::move(set));
    property.kind = PropertyKind::Enumeration;
    // A member's position is its ordinal: with Low, Mid, High the value 2 is High. Only views are
    // stored, so the characters must outlive the property.
    property.names = std::move(members);
    return property;
}

Property Property::boolean(std::string name, std::function<bool()> get,
                           std::function<void(bool)> set) {
    Property property;
    property.name = std::move(name);
    property.kind = PropertyKind::Boolean;
    // Booleans share the ordinal accessors: false and true become 0 and 1, and any nonzero value
    // sets true.
    property.getOrdinal = [get = std::move(get)] { return get() ? 1 : 0; };
    property.setOrdinal = [set = std::move(set)](std::int64_t value) { set(value != 0); };
    return property;
}

Property Property::string(std::string name, std::function<std::u16string()> get,
                          std::function<void(std::u16string)> set) {
    Property property;
    property.name = std::move(name);
    property.kind = PropertyKind::String;
    property.getString = std::move(get);
    property.setString = std::move(set);
    return property;
}

Property Property::object(std::string name, Streamable& value) {
    Property property;
    property.name = std::move(name);
    property.kind = PropertyKind::Object;
    property.getObject = [&value] { return &value; };
    return property;
}

Property Property::collection(std::string name, Streamable& value) {
    Property property = object(std::move(name), value);
    // readValue takes a collection value only for this kind, so a Collection entered through
    // object() would write its items but not read them back.
    property.kind = PropertyKind::Collection;
    return property;
}

void Streamable::writeCustomProperties(BinaryWriter& /*out*/, const std::string& /*prefix*/) {}

bool Streamable::readCustomProperty(std::string_view /*name*/, BinaryReader& /*in*/) {
    // An unclaimed name ends as a PropertyError in readNamedValue, so readProperty skips the
    // entry.
    return false;
}

} // namespace melovia::stream
