/*
 * Builds the XML message that asks the host to add a song. The name is converted to UTF-8 before
 * it is escaped, and only the name is escaped, never the markup around it.
 */
#include "core/schedule/host_message.h"

#include "core/text/unicode_conversion.h"

namespace melovia::schedule {

std::string escapeXmlText(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    // Each input byte is looked at once, so the ampersand of an inserted entity is not escaped
    // again. Working on bytes suits UTF-8, whose multi-byte sequences contain no ASCII bytes.
    for (const char byte : bytes) {
        switch (byte) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\'':
            result += "&apos;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result.push_back(byte);
        }
    }
    return result;
}

std::string addSongMessage(std::u16string_view absoluteFileName) {
    std::string message = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    message += "<KorvaneIPC><Events><KVAction_AddSong>";
    message += escapeXmlText(text::utf16CodeUnitsToUtf8(absoluteFileName));
    message += "</KVAction_AddSong></Events></KorvaneIPC>\n";
    return message;
}

} // namespace melovia::schedule
