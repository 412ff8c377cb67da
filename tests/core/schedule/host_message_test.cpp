/*
 * Builds messages with addSongMessage and compares each with a fixed head and tail around the song
 * path, so a change of a single byte, even in the line breaks, fails.
 */
#include "core/schedule/host_message.h"

#include <gtest/gtest.h>

using namespace melovia::schedule;

TEST(AddSongMessage, HasTheExactBytes) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<KorvaneIPC><Events><KVAction_AddSong>";
    const std::string tail = "</KVAction_AddSong></Events></KorvaneIPC>\n";
    // Markup characters are escaped once, so a typed &amp; becomes &amp;amp;. The note sign
    // outside the basic plane comes out as two three-byte surrogates (ED A0 BC, ED BE B5), not as
    // one four-byte sequence.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"C:\\Songs\\Amazing Grace.sng", "C:\\Songs\\Amazing Grace.sng"},
        {u"C:\\Lob & Dank\\Lied.sng", "C:\\Lob &amp; Dank\\Lied.sng"},
        {u"C:\\Songs\\Don't.sng", "C:\\Songs\\Don&apos;t.sng"},
        {u"<\"&amp;\">", "&lt;&quot;&amp;amp;&quot;&gt;"},
        {u"C:\\Lieder\\Großer Gott, wir loben Dich ÄÖÜ.sng",
         "C:\\Lieder\\Gro\xC3\x9F"
         "er Gott, wir loben Dich \xC3\x84\xC3\x96\xC3\x9C.sng"},
        {u"\u20AC\U0001F3B5.sng", "\xE2\x82\xAC\xED\xA0\xBC\xED\xBE\xB5.sng"},
        {u"", ""},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(addSongMessage(name), head + text + tail);
    }
}
