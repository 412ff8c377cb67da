#pragma once

#include <string>
#include <string_view>

namespace melovia::schedule {

// The host's message slot, relative to the mailslot root.
inline constexpr std::u16string_view hostMessageSlotName = u"Korvane\\Messages";

// The bytes of the "add this song to the schedule" message: the XML declaration and the
// one-line document, each ended by a line feed. Every UTF-16 unit of the name is encoded on
// its own (a non-BMP character becomes two three-byte sequences), then & < > ' " are escaped.
std::string addSongMessage(std::u16string_view absoluteFileName);

// The escaping of the element text alone, on bytes.
std::string escapeXmlText(std::string_view bytes);

} // namespace melovia::schedule
