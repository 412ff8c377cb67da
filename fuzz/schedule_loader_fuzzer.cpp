// The schedule loader on arbitrary input in either form; what it loads must save and load
// again (in text form only when the collection name read from the header is an identifier,
// since that name is stored unchecked and heads the text).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/schedule/schedule_items.h"
#include "core/stream/stream_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    melovia::schedule::ScheduleItems items;
    try {
        items.loadFromStream(bytes);
    } catch (const melovia::stream::StreamError&) {
        return 0;
    }
    bool nameIsIdentifier = true;
    try {
        melovia::schedule::ScheduleItems probe;
        probe.setCollectionName(items.collectionName());
    } catch (const melovia::stream::StreamError&) {
        nameIsIdentifier = false;
    }
    for (bool binary : {true, false}) {
        if (!binary && !nameIsIdentifier) {
            continue;
        }
        melovia::schedule::ScheduleItems again;
        again.loadFromStream(items.saveToStream(binary)); // throws, and so fails, if broken
        if (again.count() != items.count()) {
            __builtin_trap();
        }
    }
    return 0;
}
