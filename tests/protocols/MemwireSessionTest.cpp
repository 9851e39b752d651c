// The cable protocol class of each library with its time-outs shortened, for the faults
// that only end by a time-out (silence, a reply without CR), and the libraries' time-outs.
#include "MemAccessSim.h"
#include "protocols/memwire/MemwireVariants.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using sim::TSimFault;

struct TVariantCase {
    const char* Name;
    const TMemwireVariant* Variant;
};

const TVariantCase kVariants[] = {
    {"Memwire", &kMemwireVariant},
    {"Memwire4", &kMemwire4Variant},
    {"Memwire5", &kMemwire5Variant},
};

// GoogleTest finds this function by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TVariantCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class MemwireSessionTest : public ::testing::TestWithParam<TVariantCase> {
protected:
    void SetUp() override {
        // A copy, so that the changes below stay within this test and the shared variant keeps its
        // own time-outs.
        variant = *GetParam().Variant;
        // Short enough for quick failures, long enough for a loaded machine's replies.
        variant.Timeouts = {100, 1, 300, 2, 100};
        // Off, so that the values above apply as given, whatever the baud rate.
        variant.ScaleTimeouts = false;
        device.Start();
        port = TpkCom::Create(variant, device.SlavePath(), 115200);
        ASSERT_TRUE(port);
    }
    // Only Memwire has no session flags. The tests also use this to select its retry rule, which
    // differs from that of the other two.
    bool Classic() const { return !variant.SessionFlags; }

    // Variant and device are declared before the port and so destroyed after it: neither
    // disappears while the port made from them exists.
    TMemwireVariant variant{};
    sim::TMemAccessSim device;
    std::unique_ptr<TpkCom> port;
};

INSTANTIATE_TEST_SUITE_P(Cable, MemwireSessionTest, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.Name); });

const TSessionArgs kGetTime = {"0A", "0B", "1234", 8, 0, "", -1};

TEST_P(MemwireSessionTest, SilenceIsAReadFailureAfterThreeAttempts) {
    // With -1 all three attempts meet silence; a count of 2, used further down, lets the third one
    // through.
    device.InjectFault(TSimFault::Silence, -1);
    std::string answer = "kept";
    EXPECT_FALSE(port->Transact(kGetTime, &answer));
    EXPECT_EQ(port->ResultCode, 2);
    EXPECT_EQ(device.RequestCount(), 3u);
    EXPECT_EQ(answer, "kept");
}

TEST_P(MemwireSessionTest, AReplyWithoutCRIsAReadFailure) {
    // The digits arrive, but the line never ends, so the reader waits for the CR until it times
    // out. The code is therefore 2, as for silence, and not that of a malformed reply.
    device.InjectFault(TSimFault::NoCR, -1);
    std::string answer = "kept";
    EXPECT_FALSE(port->Transact(kGetTime, &answer));
    EXPECT_EQ(port->ResultCode, 2);
    EXPECT_EQ(device.RequestCount(), 3u);
}

TEST_P(MemwireSessionTest, ASlowDeviceIsAnsweredOnALaterAttemptOnlyWhereItIsRetried) {
    // Only the first reply is wrong; a second one would be right. Memwire asks again and ends with
    // 0 after two requests. For the others a complete reply with the wrong response code is final:
    // 3 after one request.
    device.InjectFault(TSimFault::WrongResponse, 1);
    std::string answer;
    const bool ok = port->Transact(kGetTime, &answer);
    // Memwire retries every failure; the others only a read failure.
    EXPECT_EQ(ok, Classic());
    EXPECT_EQ(port->ResultCode, Classic() ? 0 : 3);
    EXPECT_EQ(device.RequestCount(), Classic() ? 2u : 1u);
}

TEST_P(MemwireSessionTest, ALateReplyIsRetriedOnARereadFailure) {
    // Requests one and two get no reply and the third does, so success comes on the last attempt
    // allowed, in all three variants.
    device.InjectFault(TSimFault::Silence, 2);
    std::string answer;
    EXPECT_TRUE(port->Transact(kGetTime, &answer));
    EXPECT_EQ(answer, "386D4380");
    EXPECT_EQ(device.RequestCount(), 3u);
}

TEST_P(MemwireSessionTest, APollOnASilentLineIsNotRetried) {
    if (Classic()) GTEST_SKIP() << "no session flags";
    TSessionArgs poll = kGetTime;
    // In an ordinary exchange code 2 leads to another attempt. A poll returns it at once and
    // leaves it to the caller to poll again.
    poll.Flags = 0x04;
    std::string answer = "kept";
    EXPECT_FALSE(port->Transact(poll, &answer));
    EXPECT_EQ(port->ResultCode, 2);
    EXPECT_EQ(device.RequestCount(), 0u); // a poll sends nothing
    EXPECT_EQ(answer, "kept");
}

TEST(MemwireTimeouts, TheLibrariesTimeoutsScaleWithTheBaudRate) {
    struct TCase {
        const TMemwireVariant* Variant;
        uint32_t Baud;
        bool Polling;
        TCommTimeouts Expected;
    };
    // 115200 / 9600 = 12, so at 9600 Memwire4 and Memwire5 wait 12 times as long: 500 becomes
    // 6000, 5 becomes 60, 2 becomes 24 and 100 becomes 1200. Memwire has the same values at both
    // rates. Polling puts 1 in place of the read constant after the scaling, so it is 1 and not 12
    // at 9600 too; the other four values stay as they are without polling.
    const TCase cases[] = {
        {&kMemwireVariant, 115200, false, {50, 5, 1000, 2, 100}},
        {&kMemwireVariant, 9600, false, {50, 5, 1000, 2, 100}},
        {&kMemwire4Variant, 115200, false, {500, 5, 500, 2, 100}},
        {&kMemwire4Variant, 9600, false, {6000, 60, 6000, 24, 1200}},
        {&kMemwire5Variant, 115200, false, {250, 5, 500, 2, 100}},
        {&kMemwire5Variant, 9600, false, {3000, 60, 6000, 24, 1200}},
        {&kMemwire5Variant, 115200, true, {250, 5, 1, 2, 100}},
        {&kMemwire4Variant, 9600, true, {6000, 60, 1, 24, 1200}},
    };
    for (const TCase& c : cases) {
        const TCommTimeouts t = SessionTimeouts(*c.Variant, c.Baud, c.Polling);
        SCOPED_TRACE(::testing::Message() << c.Variant->InterfaceVersion << " at " << c.Baud
                                          << (c.Polling ? " polling" : ""));
        // Compared one by one, so that a failure names the time-out that is wrong.
        EXPECT_EQ(t.ReadIntervalTimeout, c.Expected.ReadIntervalTimeout);
        EXPECT_EQ(t.ReadTotalTimeoutMultiplier, c.Expected.ReadTotalTimeoutMultiplier);
        EXPECT_EQ(t.ReadTotalTimeoutConstant, c.Expected.ReadTotalTimeoutConstant);
        EXPECT_EQ(t.WriteTotalTimeoutMultiplier, c.Expected.WriteTotalTimeoutMultiplier);
        EXPECT_EQ(t.WriteTotalTimeoutConstant, c.Expected.WriteTotalTimeoutConstant);
    }
}

} // namespace
