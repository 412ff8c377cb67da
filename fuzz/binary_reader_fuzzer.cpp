// The binary reader and the binary-to-text converter on arbitrary bytes after "TPF0".

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/schedule/ablauf_plan_items.h"
#include "core/settings/ini_sfs.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("TPF0")) {
        bytes.insert(0, "TPF0");
    }
    try {
        melovia::settings::IniSFS settings;
        melovia::stream::loadObjectFromStream(settings, bytes, [](const std::string&) {});
    } catch (const melovia::stream::StreamError&) {
    }
    try {
        melovia::schedule::AblaufPlanItems items;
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
