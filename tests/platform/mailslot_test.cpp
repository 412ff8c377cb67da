/*
 * Sends messages between a writer and a receiver in one process and checks what arrives, what
 * happens without a receiver, and how a slot behaves when its receiver goes away and returns.
 * Receivers live in inner scopes where a test needs the slot to disappear, because destroying the
 * receiver gives it up.
 */
#include "platform/mailslot.h"

#include <gtest/gtest.h>

#include "core/environment/path_style.h"
#include "core/schedule/host_message.h"
#include "platform_test_environment.h"

using namespace melovia;
using namespace std::chrono_literals;

namespace {

class MailSlotTest : public testing::Test {
protected:
    // Has to run before a slot is opened, as it redirects the folders in which sockets are
    // created.
    void SetUp() override { useTestFolders(); }
};

} // namespace

TEST_F(MailSlotTest, SendAddSongMessageArrivesByteForByte) {
    platform::MailSlotReceiver receiver(schedule::hostMessageSlotName);
    // The names cover markup characters, an apostrophe, a letter outside ASCII and a character
    // that takes two UTF-16 units.
    const std::u16string names[] = {u"C:\\Lob & Dank\\Don't \u00C4rger.sng",
                                    u"C:\\Lieder\\\U0001F3B5 <neu>.sng"};
    for (const auto& name : names) {
        EXPECT_TRUE(platform::sendAddSongMessage(name));
        EXPECT_EQ(receiver.receive(5s), schedule::addSongMessage(name));
    }
    // With no time to wait this returns at once, and shows that each send delivered a single
    // message.
    EXPECT_EQ(receiver.receive(0ms), std::nullopt);
}

TEST_F(MailSlotTest, WithoutAReceiverNothingIsWritten) {
    platform::MailSlotWriter writer(u"Melovia\\Nobody");
    EXPECT_EQ(writer.write("x", 1), 0u);
    EXPECT_FALSE(writer.isOpen());
}

// Each message has a writer of its own, so a host that restarted between two is reached.
TEST_F(MailSlotTest, EachMessageFindsTheSlotAsItIsNow) {
    const auto send = [](std::string_view bytes) {
        platform::MailSlotWriter writer(u"Melovia\\Anew");
        return writer.write(bytes.data(), bytes.size());
    };
    {
        platform::MailSlotReceiver first(u"Melovia\\Anew");
        EXPECT_EQ(send("one"), 3u);
        EXPECT_EQ(first.receive(5s), "one");
    }
    // The first receiver is gone, so nothing is written, and the message is not kept for the next
    // one.
    EXPECT_EQ(send("two"), 0u);
    platform::MailSlotReceiver second(u"Melovia\\Anew");
    EXPECT_EQ(send("three"), 5u);
    EXPECT_EQ(second.receive(5s), "three");
}

// Windows keeps a mailslot while a writer holds it open, so only a socket can be made anew
// under an open writer; the failed write is then retried on the new one.
TEST_F(MailSlotTest, AFailedWriteIsRetriedOnceAfterReopening) {
    if (environment::nativePathStyle() == environment::PathStyle::Windows) {
        GTEST_SKIP() << "a mailslot lives as long as its writers";
    }
    // Made before the slot exists, so the first write has to find it.
    platform::MailSlotWriter writer(u"Melovia\\Retry");
    {
        platform::MailSlotReceiver first(u"Melovia\\Retry");
        EXPECT_EQ(writer.write("one", 3), 3u);
        EXPECT_EQ(first.receive(5s), "one");
    }
    platform::MailSlotReceiver second(u"Melovia\\Retry");
    // The caller sees one successful write of 3 bytes; the retry stays hidden.
    EXPECT_EQ(writer.write("two", 3), 3u);
    EXPECT_EQ(second.receive(5s), "two");
}

TEST_F(MailSlotTest, ASecondReceiverIsRefused) {
    platform::MailSlotReceiver first(u"Melovia\\Twice");
    EXPECT_THROW(platform::MailSlotReceiver second(u"Melovia\\Twice"), std::runtime_error);
}

TEST_F(MailSlotTest, ReadingRaisesTheStreamReadError) {
    platform::MailSlotWriter writer(u"Korvane\\Messages");
    char buffer[4];
    try {
        writer.read(buffer, sizeof buffer);
        FAIL();
    } catch (const platform::StreamReadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Stream read error: " + std::string(writer.name().begin(), writer.name().end()));
    }
    // The separator in the slot's name depends on the platform.
    EXPECT_TRUE(writer.name().ends_with(u"Korvane\\Messages") ||
                writer.name().ends_with(u"Korvane/Messages"));
}
