// The serial transport on the simulator's pseudo-terminal.
#include "protocols/comm/comm.h"
#include "MemAccessSim.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A device that never answers: the test writes to the line itself.
class TSilentDevice : public sim::TPtyDevice {
public:
    // Stops while Got and this OnReceive still exist; by the time the base destructor runs, both
    // are gone.
    ~TSilentDevice() override { Stop(); }

protected:
    void OnReceive(const std::string& Bytes) override { Got += Bytes; }

public:
    std::string Got;
};

// Each test gets a fresh pseudo-terminal, so exclusive mode, line settings and unread bytes do not
// carry over to the next.
class CommTest : public ::testing::Test {
protected:
    TSilentDevice device;
};

TEST_F(CommTest, ShortReadEndsWithTheTotalTimeout) {
    TCom port(device.SlavePath(), TComBuild::Newer, 0ms);
    ASSERT_TRUE(port.IsOpen());
    // The values are read interval, read multiplier, read constant, write multiplier and write
    // constant. Only the read constant is set, so 200 ms bounds the whole read, whatever its
    // length.
    ASSERT_TRUE(port.SetTimeouts({0, 0, 200, 0, 0}));
    device.Send("abc");
    char buf[5] = {};
    EXPECT_FALSE(port.Read(buf, 5));
    EXPECT_EQ(port.LastError, COMERR_SHORT_READ);
    EXPECT_EQ(port.BytesRead, 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST_F(CommTest, SilenceAfterTheFirstByteEndsWithTheIntervalTimeout) {
    TCom port(device.SlavePath(), TComBuild::Newer, 0ms);
    // The 20 ms gap limit has to end the read long before the 60 s total does.
    ASSERT_TRUE(port.SetTimeouts({20, 0, 60000, 0, 0}));
    device.Send("abc");
    char buf[5];
    const auto start = Clock::now();
    EXPECT_FALSE(port.Read(buf, 5));
    EXPECT_LT(Clock::now() - start, 30s); // far below the total time-out
    EXPECT_EQ(port.LastError, COMERR_SHORT_READ);
}

TEST_F(CommTest, FullReadAndWrite) {
    TCom port(device.SlavePath(), TComBuild::Classic, 0ms);
    ASSERT_TRUE(port.SetCommState({9600}));
    // Multiplier times bytes plus constant: reading 5 bytes may take 5 * 5 + 1000 = 1025 ms,
    // writing 3 bytes 2 * 3 + 100 = 106 ms.
    ASSERT_TRUE(port.SetTimeouts({50, 5, 1000, 2, 100}));
    device.Send("hello");
    char buf[5];
    ASSERT_TRUE(port.Read(buf, 5));
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_TRUE(port.Write("07\r", 3));
    EXPECT_EQ(port.BytesWritten, 3u);
    // A successful Write does not mean that the device has read the bytes, so the loop polls until
    // three are in Got or a poll reports nothing.
    while (device.Got.size() < 3 && device.Poll(1000)) {
    }
    EXPECT_EQ(device.Got, "07\r");
    EXPECT_EQ(device.SlaveBaud(), 9600u);
    // With an open port a zero-length write succeeds in the classic build too; without one the two
    // builds differ.
    EXPECT_TRUE(port.Write("", 0));
    EXPECT_TRUE(port.EscapeCommFunction(TComSignal::SetRts)); // no modem lines: ignored
}

TEST_F(CommTest, PurgeDropsWhatWaits) {
    TCom port(device.SlavePath(), TComBuild::Newer, 0ms);
    ASSERT_TRUE(port.SetTimeouts({0, 0, 5000, 0, 0}));
    device.Send("stale");
    char c;
    ASSERT_TRUE(port.Read(&c, 1)); // the bytes have arrived
    EXPECT_TRUE(port.Purge());
    // One byte was read, so "tale" was still waiting at the purge. Had it survived, the next read
    // would succeed at once instead of running out its 20 ms.
    ASSERT_TRUE(port.SetTimeouts({0, 0, 20, 0, 0}));
    EXPECT_FALSE(port.Read(&c, 1));
}

TEST_F(CommTest, WithoutAPortEveryOperationFailsWithCode4) {
    for (const TComBuild build : {TComBuild::Classic, TComBuild::Newer}) {
        TCom port("", build, 0ms);
        EXPECT_FALSE(port.IsOpen());
        char c;
        EXPECT_FALSE(port.SetTimeouts({1, 1, 1, 1, 1}));
        EXPECT_EQ(port.LastError, COMERR_NO_HANDLE);
        // Cleared so that the code checked next must come from the following call and not be left
        // over from SetTimeouts.
        port.LastError = 0;
        EXPECT_FALSE(port.Read(&c, 1));
        EXPECT_EQ(port.LastError, COMERR_NO_HANDLE);
        port.LastError = 0;
        EXPECT_FALSE(port.Write("x", 1));
        EXPECT_EQ(port.LastError, COMERR_NO_HANDLE);
        EXPECT_FALSE(port.Purge());
        EXPECT_FALSE(port.SetCommState({}));
    }
    // The newer build writes nothing without asking the port.
    TCom newer("", TComBuild::Newer, 0ms);
    EXPECT_TRUE(newer.Write("", 0));
    TCom classic("", TComBuild::Classic, 0ms);
    // The classic build needs the port even for zero bytes, so the same call fails here.
    EXPECT_FALSE(classic.Write("", 0));
}

TEST_F(CommTest, OpenIsExclusiveUntilClosed) {
    TCom first(device.SlavePath(), TComBuild::Newer, 0ms);
    ASSERT_TRUE(first.IsOpen());
    TCom second(device.SlavePath(), TComBuild::Newer, 0ms);
    EXPECT_FALSE(second.IsOpen());
    // The refused opener left the holder's exclusive mode alone.
    EXPECT_TRUE(device.SlaveExclusive());
    // Close must give up the exclusive mode as well as the descriptor: the terminal lives on with
    // the device, and a mode left set would keep the third opener out.
    first.Close();
    EXPECT_FALSE(device.SlaveExclusive());
    TCom third(device.SlavePath(), TComBuild::Newer, 0ms);
    EXPECT_TRUE(third.IsOpen());
}

TEST_F(CommTest, OnlyTerminalsOpen) {
    testsupport::TempDir dir;
    std::ofstream(dir / "file") << "x";
    // A plain file, a character device that is no terminal, and a path that does not exist: each
    // must leave the port closed.
    for (const std::string& path :
         {(dir / "file").string(), std::string("/dev/null"), (dir / "missing").string()}) {
        TCom port(path, TComBuild::Newer, 0ms);
        EXPECT_FALSE(port.IsOpen()) << path;
    }
    TCom port(device.SlavePath(), TComBuild::Newer, 0ms);
    ASSERT_TRUE(port.IsOpen());
    EXPECT_FALSE(port.SetCommState({12345})); // no such rate
}

} // namespace
