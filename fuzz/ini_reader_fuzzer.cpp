// The ini reader on arbitrary bytes: every lookup answers without crashing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/environment/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the fuzzer's buffer, not a copy; the buffer stays valid until this function
    // returns.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const melovia::environment::IniFile ini(bytes);
    // Sixteen pairs, each looked up both ways. They include empty names, the format's own "[" and
    // "=", and a section differing in case and by a trailing space.
    for (const auto* section : {u"Korvane", u"", u"[", u"korvane "}) {
        for (const auto* key : {u"FolienBaseDir", u"", u"=", u"language"}) {
            (void)ini.value(section, key);
            (void)ini.readString(section, key, u"default");
        }
    }
    return 0;
}
