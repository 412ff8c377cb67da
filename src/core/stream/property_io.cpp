/*
 * Turns an object's property table into stream entries and applies such entries back to an object.
 * Writing walks the table and descends into sub-objects by lengthening the name prefix, so nested
 * properties come out flat under dotted names; reading splits the dotted name and walks down the
 * tables again. Collections nest instead: an item is a list of entries of its own, which leads
 * back into writeProperties or readProperty. readProperty marks out a value before reading it,
 * which lets a PropertyError skip one entry while other stream errors end the load.
 */
#include "core/stream/property_io.h"

#include "core/stream/stream_error.h"

namespace melovia::stream {
namespace {

// A fatal error already carrying its "Error reading" context, so nesting adds no more.
class ReadContextError : public StreamError {
public:
    using StreamError::StreamError;
};

bool skippedAsDefault(const Property& property, std::int64_t value) {
    return property.defaultValue && *property.defaultValue == value;
}

void writeOrdinal(BinaryWriter& out, const Property& property, const std::string& name) {
    const std::int64_t value = property.getOrdinal();
    // Nothing is written for a value equal to its default, and loading does not touch a property
    // without an entry, so the object being loaded must hold the default beforehand. A property
    // without a default is written whatever its value.
    if (skippedAsDefault(property, value)) {
        return;
    }
    out.writePropertyName(name);
    switch (property.kind) {
    case PropertyKind::Boolean:
        out.writeBoolean(value != 0);
        return;
    case PropertyKind::Enumeration:
        // An ordinal outside the names goes out as a number instead of indexing past the list.
        if (value >= 0 && static_cast<std::size_t>(value) < property.names.size()) {
            out.writeIdentifier(property.names[static_cast<std::size_t>(value)]);
        } else {
            out.writeInteger(value);
        }
        return;
    case PropertyKind::Set: {
        std::vector<std::string> members;
        // With names A, B, C the value 5 (binary 101) gives A and C. Bits without a name are
        // dropped, and the loop stops at 64 because a wider shift of a 64-bit value is undefined.
        for (std::size_t bit = 0; bit < property.names.size() && bit < 64; ++bit) {
            if ((static_cast<std::uint64_t>(value) >> bit) & 1U) {
                members.emplace_back(property.names[bit]);
            }
        }
        out.writeSet(members);
        return;
    }
    default:
        if (auto known =
                property.identifiers ? property.identifiers->nameOf(value) : std::nullopt) {
            out.writeIdentifier(*known);
        } else {
            out.writeInteger(value);
        }
    }
}

void writeSubObject(BinaryWriter& out, Streamable& value, const std::string& name) {
    writeProperties(out, value, name + ".");
    // The dynamic type decides whether items follow, whatever kind the property declares.
    if (auto* collection = dynamic_cast<Collection*>(&value)) {
        out.writePropertyName(name);
        writeCollectionValue(out, *collection);
    }
}

// The result points into table, so the caller has to keep the table alive while using it. With
// equal names the first entry wins.
const Property* findProperty(const std::vector<Property>& table, std::string_view name) {
    for (const Property& property : table) {
        if (sameName(property.name, name)) {
            return &property;
        }
    }
    return nullptr;
}

// Only returns the value; readValue hands it to the setter, so a rejected value leaves the
// property as it was.
std::int64_t readOrdinalValue(BinaryReader& in, const Property& property) {
    const ValueTag tag = in.peekTag();
    switch (property.kind) {
    case PropertyKind::Boolean:
        if (tag == ValueTag::False || tag == ValueTag::True) {
            return in.readTag() == ValueTag::True ? 1 : 0;
        }
        if (tag == ValueTag::Ident) {
            const std::size_t start = in.position();
            const std::string name = in.readIdentifierPayload(in.readTag());
            if (sameName(name, "False") || sameName(name, "True")) {
                return sameName(name, "True") ? 1 : 0;
            }
            in.seek(start);
        }
        break;
    case PropertyKind::Enumeration:
        if (tag == ValueTag::Ident) {
            const std::string name = in.readIdentifierPayload(in.readTag());
            for (std::size_t i = 0; i < property.names.size(); ++i) {
                if (sameName(property.names[i], name)) {
                    return static_cast<std::int64_t>(i);
                }
            }
            // No such member: the property is rejected rather than set to -1.
            throw PropertyError(invalidPropertyValue);
        }
        break;
    case PropertyKind::Set:
        if (tag == ValueTag::Set) {
            in.readTag();
            // One unknown element rejects the whole set. Elements at positions 0 and 2 give 1 | 4
            // = 5, and a repeated element changes nothing.
            std::int64_t bits = 0;
            for (const std::string& member : in.readSetPayload()) {
                std::size_t i = 0;
                while (i < property.names.size() && !sameName(property.names[i], member)) {
                    ++i;
                }
                if (i == property.names.size() || i >= 63) {
                    throw PropertyError(invalidPropertyValue);
                }
                bits |= std::int64_t{1} << i;
            }
            return bits;
        }
        break;
    default:
        if (isIntegerTag(tag)) {
            return in.readInteger();
        }
        if (tag == ValueTag::Ident && property.identifiers) {
            const std::string name = in.readIdentifierPayload(in.readTag());
            if (auto value = property.identifiers->valueOf(name)) {
                return *value;
            }
            throw PropertyError(invalidPropertyValue);
        }
    }
    throw PropertyError(invalidPropertyValue);
}

void readValue(BinaryReader& in, const Property& property, const SkippedPropertyHook& onSkipped) {
    switch (property.kind) {
    case PropertyKind::String:
        property.setString(in.readString());
        return;
    case PropertyKind::Float: {
        // Integer tags are accepted because a number written in text without fraction or kind
        // letter, such as 15, is converted as an integer.
        const ValueTag tag = in.peekTag();
        if (tag == ValueTag::Extended || tag == ValueTag::Single || tag == ValueTag::Double ||
            tag == ValueTag::Currency || tag == ValueTag::Date || isIntegerTag(tag)) {
            property.setFloat(in.readFloatPayload(in.readTag()));
            return;
        }
        throw PropertyError(invalidPropertyValue);
    }
    case PropertyKind::Collection:
        if (auto* collection = dynamic_cast<Collection*>(property.getObject());
            collection && in.peekTag() == ValueTag::Collection) {
            in.readTag();
            readCollectionValue(in, *collection, onSkipped);
            return;
        }
        throw PropertyError(invalidPropertyValue);
    case PropertyKind::Object:
        // A sub-object has no value of its own; its properties arrive under dotted names, which
        // readNamedValue resolves before getting here.
        throw PropertyError(invalidPropertyValue);
    default:
        property.setOrdinal(readOrdinalValue(in, property));
    }
}

void readNamedValue(BinaryReader& in, Streamable& object, std::string_view path,
                    const SkippedPropertyHook& onSkipped) {
    // For "A.B.C" the loop steps into A and then B, leaving C as the name to set. A step that
    // finds no sub-object, or a null one, fails with a PropertyError, so the entry is skipped.
    Streamable* current = &object;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos;
         dot = path.find('.', start)) {
        // Kept in a variable because properties() returns by value and property points into it.
        const auto table = current->properties();
        const Property* property = findProperty(table, path.substr(start, dot - start));
        Streamable* next = property && (property->kind == PropertyKind::Object ||
                                        property->kind == PropertyKind::Collection)
                               ? property->getObject()
                               : nullptr;
        if (!next) {
            throw PropertyError("Invalid property path");
        }
        current = next;
        start = dot + 1;
    }
    const std::string_view name = path.substr(start);
    const auto table = current->properties();
    if (const Property* property = findProperty(table, name)) {
        readValue(in, *property, onSkipped);
        return;
    }
    // Custom properties are asked only after the table, so a table entry hides a custom property
    // of the same name.
    if (current->readCustomProperty(name, in)) {
        return;
    }
    throw PropertyError("Property " + std::string(name) + " does not exist");
}

} // namespace

void writeProperties(BinaryWriter& out, Streamable& object, const std::string& prefix) {
    for (const Property& property : object.properties()) {
        if (!property.stored) {
            continue;
        }
        const std::string name = prefix + property.name;
        switch (property.kind) {
        case PropertyKind::String:
            if (std::u16string value = property.getString(); !value.empty()) {
                out.writePropertyName(name);
                out.writeString(value);
            }
            break;
        case PropertyKind::Float:
            if (const double value = property.getFloat(); value != 0) {
                out.writePropertyName(name);
                out.writeExtended(value);
            }
            break;
        case PropertyKind::Object:
        case PropertyKind::Collection:
            if (Streamable* value = property.getObject()) {
                writeSubObject(out, *value, name);
            }
            break;
        default:
            writeOrdinal(out, property, name);
        }
    }
    object.writeCustomProperties(out, prefix);
}

void writeCollectionValue(BinaryWriter& out, Collection& collection) {
    // Two items give the collection tag, then twice a list tag, properties and 00, then the 00
    // that closes the collection. Item property names start without a prefix.
    out.writeTag(ValueTag::Collection);
    for (std::size_t i = 0; i < collection.count(); ++i) {
        out.writeTag(ValueTag::List);
        writeProperties(out, collection.itemAt(i));
        out.writeListEnd();
    }
    out.writeListEnd();
}

void readProperty(BinaryReader& in, Streamable& object, const SkippedPropertyHook& onSkipped) {
    const std::string path = in.readShortString();
    const std::size_t valueStart = in.position();
    in.skipValue(); // a value that cannot even be skipped is broken structure: fatal
    // The value is passed over once to learn where it ends, then read for real from its start. The
    // end is the point to resume from after a tolerated error, and the check that a reader
    // consumed exactly its value.
    const std::size_t valueEnd = in.position();
    in.seek(valueStart);
    const auto context = [&](const std::exception& error) {
        return "Error reading " + object.className() + "." + path + ": " + error.what();
    };
    try {
        readNamedValue(in, object, path, onSkipped);
        if (in.position() != valueEnd) {
            throw StreamError(invalidPropertyValue);
        }
    } catch (const ReadContextError&) {
        // The message already names the innermost entry that failed. This handler and the
        // PropertyError one must stay ahead of the one for StreamError, their base class, which
        // would otherwise take both.
        throw;
    } catch (const PropertyError& error) {
        in.seek(valueEnd);
        if (onSkipped) {
            onSkipped(context(error));
        }
    } catch (const StreamError& error) {
        throw ReadContextError(context(error));
    }
}

void readCollectionValue(BinaryReader& in, Collection& collection,
                         const SkippedPropertyHook& onSkipped) {
    if (!in.atListEnd()) {
        collection.clear();
    }
    while (!in.atListEnd()) {
        if (isIntegerTag(in.peekTag())) {
            in.readInteger(); // an item index: read and ignored
        }
        // The item is added before its tag is checked, so a wrong tag leaves the items read so far
        // plus an untouched new one; the cleared items do not come back.
        Streamable& item = collection.addItem();
        if (in.readTag() != ValueTag::List) {
            throw PropertyError(invalidPropertyValue);
        }
        while (!in.atListEnd()) {
            readProperty(in, item, onSkipped);
        }
        in.readListEnd();
    }
    in.readListEnd();
}

} // namespace melovia::stream
