/*
 * Describes a window placement as stream properties and looks placements up by form name. The
 * property accessors work directly on the item's fields, so setting a property changes the
 * placement at once. The two lookups run from opposite ends and differ only when a name occurs
 * more than once.
 */
#include "core/settings/saved_placements.h"

#include "core/environment/text_helpers.h"

namespace melovia::settings {
namespace {

using stream::Property;

// Holds a reference to the field, so the property must not outlive the placement that owns it.
Property int32Property(std::string name, std::int32_t& field) {
    return Property::integer(
        std::move(name), [&field] { return std::int64_t{field}; },
        [&field](std::int64_t value) { field = static_cast<std::int32_t>(value); });
}

} // namespace

// The state names must stand in the order of the enum's numbers, since the value is cast both
// ways.
std::vector<Property> SavedPlacement::properties() {
    return {
        Property::string(
            "FormName", [this] { return formName; },
            [this](std::u16string value) { formName = std::move(value); }),
        int32Property("Left", left),
        int32Property("Top", top),
        int32Property("Width", width),
        int32Property("Height", height),
        Property::enumeration(
            "WindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
            [this] { return static_cast<std::int64_t>(windowState); },
            [this](std::int64_t value) { windowState = static_cast<WindowState>(value); }),
    };
}

const SavedPlacement* SavedPlacements::findFirst(std::u16string_view formName) const {
    for (const SavedPlacement& item : items_) {
        if (environment::sameText(item.formName, formName)) {
            return &item;
        }
    }
    return nullptr;
}

// The pointer leads into the vector, so adding an item or clearing the list can invalidate it.
SavedPlacement* SavedPlacements::findLast(std::u16string_view formName) {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if (environment::sameText(item->formName, formName)) {
            return &*item;
        }
    }
    return nullptr;
}

} // namespace melovia::settings
