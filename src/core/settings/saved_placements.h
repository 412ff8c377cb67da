#pragma once

#include "core/settings/stored_names.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/stream/streamable.h"

namespace melovia::settings {

// In the stream as wsNormal, wsMinimized, wsMaximized.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// A saved window placement, keyed by the window's class name.
class SavedPlacement final : public stream::Streamable {
public:
    std::u16string formName;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    WindowState windowState = WindowState::Normal;

    std::string className() const override { return storedNames::formPositionItemClass; }
    std::vector<stream::Property> properties() override;

    bool operator==(const SavedPlacement&) const = default;
};

class SavedPlacements final : public stream::Collection {
public:
    std::string className() const override { return storedNames::formPositionStorageClass; }

    std::size_t count() const override { return items_.size(); }
    SavedPlacement& itemAt(std::size_t index) override { return items_.at(index); }
    const SavedPlacement& itemAt(std::size_t index) const { return items_.at(index); }
    SavedPlacement& addItem() override { return items_.emplace_back(); }
    void clear() override { items_.clear(); }
    const std::vector<SavedPlacement>& items() const { return items_; }

    // First or last item whose FormName equals the key, letter case ignored; null if none.
    const SavedPlacement* findFirst(std::u16string_view formName) const;
    SavedPlacement* findLast(std::u16string_view formName);

    bool operator==(const SavedPlacements& other) const { return items_ == other.items_; }

private:
    std::vector<SavedPlacement> items_;
};

} // namespace melovia::settings
