#pragma once

#include <string>
#include <vector>

#include "core/stream/streamable.h"

namespace melovia::stream {

// A list of strings with the custom property "Strings". An empty list writes nothing, and
// loading a file without "Strings" leaves the list as it was.
class StringList final : public Streamable {
public:
    StringList() = default;
    StringList(std::initializer_list<std::u16string> strings) : strings_(strings) {}

    std::string className() const override { return "TStringList"; }
    std::vector<Property> properties() override { return {}; }
    void writeCustomProperties(BinaryWriter& out, const std::string& prefix) override;
    bool readCustomProperty(std::string_view name, BinaryReader& in) override;

    const std::vector<std::u16string>& strings() const { return strings_; }
    std::vector<std::u16string>& strings() { return strings_; }
    // Index of the first entry equal to `text` ignoring letter case, or -1.
    int indexOf(std::u16string_view text) const;

    bool operator==(const StringList& other) const { return strings_ == other.strings_; }

private:
    std::vector<std::u16string> strings_;
};

} // namespace melovia::stream
