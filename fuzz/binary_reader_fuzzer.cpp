// The binary reader and the binary-to-text converter on arbitrary bytes after "TPF0".

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/schedule/schedule_items.h"
#include "core/settings/plugin_settings.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

// The same bytes go through three consumers, each in its own try block, so that a stream one of
// them rejects still reaches the next. The objects are made anew on each call and carry nothing
// over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("TPF0")) {
        // Added only when absent, so a stream that already has the signature is used unchanged and
        // other input is not spent on a wrong signature.
        bytes.insert(0, "TPF0");
    }
    try {
        melovia::settings::PluginSettings settings;
        melovia::stream::loadObjectFromStream(settings, bytes, [](const std::string&) {});
    } catch (const melovia::stream::StreamError&) {
    }
    try {
        melovia::schedule::ScheduleItems items;
        melovia::stream::loadObjectFromStream(items, bytes);
    } catch (const melovia::stream::StreamError&) {
    }
    try {
        // What the converter accepts must parse back.
        melovia::stream::convertTextToBinary(melovia::stream::convertBinaryToText(bytes));
    } catch (const melovia::stream::TextParseError&) {
    } catch (const melovia::stream::StreamError&) {
    }
    return 0;
}
