#pragma once

#include "core/settings/stored_names.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/stream/streamable.h"

namespace melovia::schedule {

// One entry of Korvane's schedule. Melovia uses FileName; the rest is read and kept so
// that the tool can show it and the host stand-in can write it back.
class ScheduleItem final : public stream::Streamable {
public:
    static constexpr std::int32_t defaultColor = 0x20000000; // clDefault

    std::u16string caption;
    std::int32_t color = 0;
    std::int32_t bgColor = defaultColor;
    std::u16string fileName;
    bool used = false;
    std::u16string videoBookmarks;
    std::u16string dvdStartPos;
    std::int32_t videoMarkIn = 0;
    std::int32_t videoMarkOut = 0;
    std::int32_t dvdMarkOutTitle = 0;
    std::u16string content;
    std::u16string streamClass;
    std::uint8_t primaryLang = 1;
    // Defined properties: a block that is absent or holds at least one byte, and a set of
    // language numbers 1 to 4.
    std::optional<std::string> data;
    std::set<int> lang;

    std::string className() const override { return settings::storedNames::scheduleItemClass; }
    std::vector<stream::Property> properties() override;
    void writeCustomProperties(stream::BinaryWriter& out, const std::string& prefix) override;
    bool readCustomProperty(std::string_view name, stream::BinaryReader& in) override;

    bool operator==(const ScheduleItem&) const = default;
};

} // namespace melovia::schedule
