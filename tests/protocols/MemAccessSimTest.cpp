// The simulated transmitter answers the operations of the QX417 program's operation table
// as the program sends them through Memwire5.
#include "CableLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testsupport;

namespace {

constexpr int kPort = 9;
const char* const kCode = "1234";

class MemAccessSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
        device.LinkAs(dir.path(), kPort);
        device.Start();
        cable = std::make_unique<TCableLibrary>("Memwire5");
        ASSERT_TRUE(cable->Open(kPort));
    }
    void TearDown() override {
        cable.reset();
        unsetenv("TOLVERN_APP_DIR");
    }
    int Run(const TCall& Call, std::string* Answer = nullptr) {
        return cable->Session(Call, Answer);
    }

    TempDir dir;
    sim::TMemAccessSim device;
    std::unique_ptr<TCableLibrary> cable;
};

TEST_F(MemAccessSimTest, ClockEventsStatusAndRestart) {
    std::string answer;
    EXPECT_EQ(Run({"09", "0B", kCode, 8, 0, "386D4380", -1}), 0); // set the clock
    EXPECT_EQ(device.Clock(), 0x386D4380u);
    EXPECT_EQ(Run({"0A", "0B", kCode, 8, 0, "", -1}, &answer), 0);
    EXPECT_EQ(answer, "386D4380");

    std::vector<std::string> events;
    for (char c = 'a'; c < 'a' + 10; ++c)
        events.push_back(std::string(29, c));
    device.SetEvents(events);
    EXPECT_EQ(Run({"03", "04", kCode, 4, 0, "", -1}, &answer), 0);
    EXPECT_EQ(answer, "000A");
    // The last 10 events, 8 per block: first event 8, count 2.
    EXPECT_EQ(Run({"05", "06", kCode, 29 * 2 * 2 + 6, 0, "000802", -1}, &answer), 0);
    EXPECT_EQ(answer.substr(0, 6), "000802");
    EXPECT_EQ(answer.substr(6, 2), "69"); // 'i', the ninth newest
    EXPECT_EQ(answer.substr(6 + 58, 2), "6A");
    // An empty event memory: first event 0, count 0.
    device.SetEvents({});
    EXPECT_EQ(Run({"05", "06", kCode, 6, 0, "000000", -1}, &answer), 0);
    EXPECT_EQ(answer, "000000");

    EXPECT_EQ(Run({"0E", "0F", kCode, 159, 0x10, "", -1}, &answer), 0);
    EXPECT_EQ(answer.size(), 159u);

    device.SetRestartTime(std::chrono::seconds(60));
    EXPECT_EQ(Run({"14", "15", kCode, 0, 0, "", -1}), 0);
    TCall poll = {"0E", "0F", kCode, 159, 0x02 | 0x10, "", -1};
    EXPECT_EQ(Run(poll), 0); // sent; the restarting device keeps silent
    poll.Flags = 0x04 | 0x10;
    EXPECT_EQ(Run(poll, &answer), 2);
}

TEST_F(MemAccessSimTest, ConfigurationMemoryInBlocks) {
    // A 450-byte block written at 0x0004 and read back, as hex text.
    std::string hex;
    for (int i = 0; i < 450; ++i)
        hex += "5A";
    EXPECT_EQ(Run({"00", "02", kCode, 0, 0, "0004" + hex, -1}), 0);
    EXPECT_EQ(device.ReadMemory(0x0004, 450), std::string(450, 'Z'));
    std::string answer;
    EXPECT_EQ(Run({"01", "02", kCode, 2 * 450 + 4, 0, "000401C2", 4}, &answer), 0);
    EXPECT_EQ(answer, "0004" + hex);
    // The configuration identifier near the end of the 16 KB.
    EXPECT_EQ(Run({"01", "02", kCode, 2 * 20 + 4, 0, "3F6C0014", 4}, &answer), 0);
    // Beyond the memory the device refuses the value.
    EXPECT_EQ(Run({"01", "02", kCode, 2 * 16 + 4, 0, "3FF80010", 4}, &answer), 16);
}

TEST_F(MemAccessSimTest, TheAccessCodeIsTheFirstFourBytesOfMemory) {
    std::string answer;
    EXPECT_EQ(Run({"0A", "0B", "9999", 8, 0, "", -1}, &answer), 14);
    EXPECT_EQ(Run({"0A", "0B", "", 8, 0, "", -1}, &answer), 14);
    // Writing a new code at address 0 changes what the device accepts.
    EXPECT_EQ(Run({"00", "02", kCode, 0, 0, "000041424344", -1}), 0);
    EXPECT_EQ(Run({"0A", "0B", kCode, 8, 0, "", -1}, &answer), 14);
    EXPECT_EQ(Run({"0A", "0B", "ABCD", 8, 0, "", -1}, &answer), 0);
    // The version needs no code.
    int32_t type = 0;
    std::string version;
    EXPECT_EQ(cable->Lib.PL_GetDeviceVersion(&type, &version), 0);
    EXPECT_EQ(device.Requests().back(), "07");
}

TEST_F(MemAccessSimTest, ADelayedReplyWithinTheTimeOutStillCounts) {
    device.SetReplyDelay(std::chrono::milliseconds(50));
    std::string answer;
    EXPECT_EQ(Run({"0A", "0B", kCode, 8, 0, "", -1}, &answer), 0);
    EXPECT_EQ(device.RequestCount(), 1u);
}

// After a number of replies the link is cut: the device hears but no longer answers.
TEST_F(MemAccessSimTest, ACutLinkFallsSilent) {
    device.CutAfter(1);
    std::string answer;
    EXPECT_EQ(Run({"0E", "0F", kCode, 159, 0x10, "", -1}, &answer), 0);
    TCall poll = {"0E", "0F", kCode, 159, 0x02 | 0x10, "", -1};
    EXPECT_EQ(Run(poll), 0);
    poll.Flags = 0x04 | 0x10;
    EXPECT_EQ(Run(poll, &answer), 2);
    EXPECT_TRUE(device.WaitForRequests(2, std::chrono::seconds(5)));
}

} // namespace
