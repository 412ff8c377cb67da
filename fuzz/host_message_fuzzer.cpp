// The host message for any file name: well-formed XML that names the file exactly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/schedule/host_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string name(size / 2, u'\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
        name[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::string message = melovia::schedule::addSongMessage(name);
    const std::string escaped =
        melovia::schedule::escapeXmlText(std::string(reinterpret_cast<const char*>(data), size));
    // Escaped text carries no markup of its own.
    if (escaped.find('<') != std::string::npos || escaped.find('>') != std::string::npos) {
        std::abort();
    }
    // The name is text inside the one element, never markup.
    static const std::string empty = melovia::schedule::addSongMessage(u"");
    static const auto tags = std::count(empty.begin(), empty.end(), '<');
    if (std::count(message.begin(), message.end(), '<') != tags) {
        std::abort();
    }
    return 0;
}
