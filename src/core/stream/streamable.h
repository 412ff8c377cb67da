#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melovia::stream {

class BinaryReader;
class BinaryWriter;
class Streamable;

enum class PropertyKind { Integer, Enumeration, Boolean, String, Float, Set, Object, Collection };

// An integer type whose values may be written by name (the colour type).
struct IdentifierTable {
    struct Entry {
        std::int32_t value;
        std::string_view name;
    };
    std::vector<Entry> entries;

    std::optional<std::string_view> nameOf(std::int64_t value) const;
    std::optional<std::int32_t> valueOf(std::string_view name) const; // letter case ignored
};

// One entry of an object's property table. Only the accessors of its kind are set:
// ordinals (Integer, Enumeration, Boolean, Set as a bit mask over `names`) use
// getOrdinal/setOrdinal, String getString/setString, Float getFloat/setFloat, Object and
// Collection getObject.
struct Property {
    std::string name;
    PropertyKind kind = PropertyKind::Integer;
    std::optional<std::int64_t> defaultValue; // ordinals only
    bool stored = true;
    std::vector<std::string_view> names;          // enumeration members or set elements, by ordinal
    const IdentifierTable* identifiers = nullptr; // Integer of a type with a name table
    std::function<std::int64_t()> getOrdinal;
    std::function<void(std::int64_t)> setOrdinal;
    std::function<std::u16string()> getString;
    std::function<void(std::u16string)> setString;
    std::function<double()> getFloat;
    std::function<void(double)> setFloat;
    std::function<Streamable*()> getObject;

    static Property integer(std::string name, std::function<std::int64_t()> get,
                            std::function<void(std::int64_t)> set,
                            std::optional<std::int64_t> defaultValue = std::nullopt);
    static Property enumeration(std::string name, std::vector<std::string_view> members,
                                std::function<std::int64_t()> get,
                                std::function<void(std::int64_t)> set);
    static Property boolean(std::string name, std::function<bool()> get,
                            std::function<void(bool)> set);
    static Property string(std::string name, std::function<std::u16string()> get,
                           std::function<void(std::u16string)> set);
    static Property object(std::string name, Streamable& value);
    static Property collection(std::string name, Streamable& value);
};

// An object that can be written to and read from a component stream. The property table
// is built on request, so accessors always point at the object as it is now.
class Streamable {
public:
    virtual ~Streamable() = default;

    // The class name written into a root record ("TIniSFS").
    virtual std::string className() const = 0;
    // The property table in declaration order, base classes first.
    virtual std::vector<Property> properties() = 0;

    // Custom properties ("Strings" of a string list, "Data" and "Lang" of a schedule item).
    // Writes each one as a property named prefix + name.
    virtual void writeCustomProperties(BinaryWriter& out, const std::string& prefix);
    // Reads the value of the custom property `name` when the object has one, answering
    // whether it claimed the name. A PropertyError thrown here is tolerated like any other
    // property error; any other StreamError ends the load.
    virtual bool readCustomProperty(std::string_view name, BinaryReader& in);

    // The object name of a root record: the class name without its first character unless
    // the object says otherwise (a collection writes its collection name). Reading hands
    // the name back.
    virtual std::string streamName() const { return className().substr(1); }
    virtual void setStreamName(std::string_view /*objectName*/) {}

    // No state of its own: lets derived classes default their comparison.
    bool operator==(const Streamable&) const = default;
};

// An ordered list of items of one item class.
class Collection : public Streamable {
public:
    std::vector<Property> properties() override { return {}; }

    virtual std::size_t count() const = 0;
    virtual Streamable& itemAt(std::size_t index) = 0;
    virtual Streamable& addItem() = 0;
    virtual void clear() = 0;
};

// Letter case ignored for ASCII, as property names are matched.
bool sameName(std::string_view a, std::string_view b);

} // namespace melovia::stream
