#pragma once

#include "core/settings/stored_names.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/schedule_item.h"
#include "core/stream/streamable.h"

namespace melovia::schedule {

// The schedule's item collection in its framed stream form: a root record whose object
// name is the collection name and whose "items" entry holds the items.
class ScheduleItems final : public stream::Collection {
public:
    std::string className() const override { return settings::storedNames::scheduleItemsClass; }
    std::vector<stream::Property> properties() override;
    std::string streamName() const override;
    void setStreamName(std::string_view objectName) override;

    std::size_t count() const override { return items_.size(); }
    ScheduleItem& itemAt(std::size_t index) override { return items_.at(index); }
    const ScheduleItem& itemAt(std::size_t index) const { return items_.at(index); }
    ScheduleItem& addItem() override { return items_.emplace_back(); }
    void clear() override { items_.clear(); }
    const std::vector<ScheduleItem>& items() const { return items_; }

    // The stored name, or the class name without its "T".
    std::u16string collectionName() const;
    // Only a valid identifier is accepted; otherwise StreamError
    // "'name' is not a valid CollectionName!".
    void setCollectionName(std::u16string name);

    // Whether the last loadFromStream read the binary form; selects saveToStream's form.
    bool binary = false;

    // Reads the framed object in either form, replacing the items. Throws StreamError;
    // the items are then whatever was read so far (ScheduleFile::loadFromFile clears them).
    void loadFromStream(std::string_view bytes);
    // The framed object in the form `binary` selects.
    std::string saveToStream() const;
    std::string saveToStream(bool asBinary) const;

private:
    std::vector<ScheduleItem> items_;
    std::u16string collectionName_;
};

} // namespace melovia::schedule
