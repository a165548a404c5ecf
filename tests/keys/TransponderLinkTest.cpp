/*
 * Drives the transponder link against a simulated host whose offset area can be set and read byte
 * by byte. The link reads the network client's byte at 0x7B80 and writes mode and ident to 0x7B91
 * and 0x7B93, and it does so only after it has been enabled and opened. The last test works one
 * level lower, on the offset area client, where a queued write takes effect when Process runs.
 */
#include "tests/keys/KeysFixture.h"

#include "core/Preferences.h"
#include "core/TransponderLink.h"

namespace {

class TransponderLink : public KeysTest {
protected:
    void TearDown() override {
        CloseTransponderLink();
        SetTransponderLinkEnabled(0);
        KeysTest::TearDown();
    }
};

TEST_F(TransponderLink, ClientIsSeenOnlyThroughAnOpenLink) {
    struct Case {
        int usage;
        uint8_t clientByte;
        int connected;
    };
    // A client byte of 1 with usage 0 still answers 0, because the link stays closed. The 0x80
    // case shows that a nonzero byte other than 1 counts as connected and is reported as 1.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 1}, Case{2, 0x80, 1}}) {
        // Closes the link of the previous case, so that the open state checked below comes from
        // the preferences just applied.
        CloseTransponderLink();
        WritePreferences("[Common]\nFsuipcUsage=" + std::to_string(c.usage) + "\n");
        host_.Offsets().SetByte(0x7B80, c.clientByte);
        Preferences::ApplyStartupPreferences();
        EXPECT_EQ(IsTransponderLinkOpen(), c.usage != 0 ? 1 : 0) << c.usage;
        EXPECT_EQ(IsNetworkClientConnected(), c.connected) << c.usage << " " << int(c.clientByte);
    }
}

TEST_F(TransponderLink, ModeAndIdentReachTheirOffsets) {
    SetTransponderLinkEnabled(1);
    OpenTransponderLink();
    SendTransponderMode(1);
    EXPECT_EQ(host_.Offsets().Byte(0x7B91), 1);
    SendTransponderMode(0);
    EXPECT_EQ(host_.Offsets().Byte(0x7B91), 0);
    SendTransponderIdent();
    EXPECT_EQ(host_.Offsets().Byte(0x7B93), 1);
    EXPECT_TRUE(host_.Events().Contains("offset 0x7B93 = 1"));
}

TEST_F(TransponderLink, ClosedLinkWritesNothingAndAnswersNotConnected) {
    // The host reports a client here, so the answer 0 below can come only from the closed link.
    host_.Offsets().SetByte(0x7B80, 1);
    SendTransponderIdent();
    SendTransponderMode(1);
    EXPECT_EQ(IsNetworkClientConnected(), 0);
    EXPECT_EQ(host_.Offsets().Byte(0x7B93), 0);
    EXPECT_EQ(host_.Offsets().Byte(0x7B91), 0);

    SetTransponderLinkEnabled(1);
    OpenTransponderLink();
    CloseTransponderLink();
    SendTransponderIdent();
    EXPECT_EQ(host_.Offsets().Byte(0x7B93), 0) << "closed at the last disconnect";
}

TEST_F(TransponderLink, AreaRefusesRequestsOutsideItAndBeyondTheBuffer) {
    plat::sys::OffsetAreaClient client;
    EXPECT_FALSE(client.Open("NOSUCHWINDOW", 100));
    ASSERT_TRUE(client.Open(simhost::kOffsetAreaWindowClass, 100));
    uint8_t bytes[200] = {};
    EXPECT_FALSE(client.QueueWrite(0, sizeof bytes, bytes)) << "more than the exchange buffer";
    // Two bytes fit the buffer, so queueing succeeds, but they would end at 0x10000. The single
    // byte queued afterwards is the last one inside the area.
    ASSERT_TRUE(client.QueueWrite(0xFFFF, 2, bytes));
    EXPECT_FALSE(client.Process()) << "past the end of the area";
    uint8_t value = 7;
    ASSERT_TRUE(client.QueueWrite(0xFFFF, 1, &value));
    EXPECT_TRUE(client.Process());
    EXPECT_EQ(host_.Offsets().Byte(0xFFFF), 7);
}

} // namespace
