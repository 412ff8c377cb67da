#include "core/schedule/schedule_items.h"

#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/value_tag.h"
#include "core/text/unicode_conversion.h"

namespace melovia::schedule {
namespace {

bool isLetter(char16_t c) {
    // Letters in the Unicode sense, approximated: ASCII letters and every non-ASCII
    // character that is not a blank, punctuation of Latin-1 or a surrogate.
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
        return true;
    }
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0xD800 && c <= 0xDFFF) &&
           !(c >= 0x2000 && c <= 0x206F) && c != 0x3000;
}

bool isValidIdentifier(std::u16string_view name) {
    if (name.empty() || !(isLetter(name[0]) || name[0] == u'_')) {
        return false;
    }
    for (char16_t c : name) {
        if (!(isLetter(c) || c == u'_' || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<stream::Property> ScheduleItems::properties() {
    // Travels in the record's header, so it is read here but never written.
    stream::Property name = stream::Property::string(
        "CollectionName", [this] { return collectionName(); },
        [this](std::u16string value) { setCollectionName(std::move(value)); });
    name.stored = false;
    return {name};
}

std::string ScheduleItems::streamName() const {
    return text::utf16ToUtf8(collectionName());
}

void ScheduleItems::setStreamName(std::string_view objectName) {
    collectionName_ = text::utf8ToUtf16(objectName);
}

std::u16string ScheduleItems::collectionName() const {
    return collectionName_.empty() ? settings::storedNames::scheduleItemsObject : collectionName_;
}

void ScheduleItems::setCollectionName(std::u16string name) {
    if (!isValidIdentifier(name)) {
        throw stream::PropertyError("'" + text::utf16ToUtf8(name) +
                                    "' is not a valid CollectionName!");
    }
    collectionName_ = std::move(name);
}

void ScheduleItems::loadFromStream(std::string_view bytes) {
    binary = bytes.starts_with(std::string_view(stream::signature, 4));
    stream::loadObjectFromStream(*this, bytes);
}

std::string ScheduleItems::saveToStream() const {
    return saveToStream(binary);
}

std::string ScheduleItems::saveToStream(bool asBinary) const {
    // Writing only reads the items; the property table needs a mutable object.
    auto& self = const_cast<ScheduleItems&>(*this);
    return stream::saveObjectToStream(self, !asBinary);
}

} // namespace melovia::schedule
