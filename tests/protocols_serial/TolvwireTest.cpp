// Tolvwire against the simulated panel.
#include "PanelSim.h"
#include "Serial3Fixture.h"

#include <cstring>
#include <fstream>

namespace {

using sim::TPanelFault;
using sim::TPanelSim;

// Built by count, since a plain literal holding one zero byte would be cut at that zero and give
// an empty string.
const std::string kWakeUp(1, '\0');
const std::string kDefaultCode = "D4B8";
// Four 0xFF bytes go before the default code, eight bytes in all. They are joined on at run time
// because a hex escape in a literal takes every hex digit after it and would swallow D4B8.
const std::string kLongCode = std::string(4, '\xFF') + "D4B8";
constexpr uint8_t kCmd = 0x20;
constexpr uint8_t kResp = 0xA0;

class Tolvwire : public TSimLibTest<TPanelSim> {
protected:
    Tolvwire() : TSimLibTest("Tolvwire") {}

    // Runs one session with the fixed command and response codes, so a test varies only the code,
    // data, answer length and answer. AnsLen is the least payload length accepted: 0 takes even an
    // empty payload, while 3 turns a two-byte payload into result 7. Answer may be null when the
    // test does not look at it.
    int32_t Session(const std::string& Code, const std::string& Data, int32_t AnsLen,
                    std::string* Answer) {
        return Lib().PL_DoCommSession(std::string(1, char(kCmd)), std::string(1, char(kResp)), Code,
                                      AnsLen, 0, Data, Answer);
    }
};

TEST_F(Tolvwire, VersionQueryWakesThePanelAndSendsTheDefaultCode) {
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    // The length byte counts everything after itself: four code bytes, the command and the sum
    // make 6. The sum is the low byte of all bytes before it, length included: 06+44+34+42+38+9C
    // is 0x194, so 0x94.
    EXPECT_EQ(m_sim.Received(), kWakeUp + Bytes({0x06, 0x44, 0x34, 0x42, 0x38, 0x9C, 0x94}));
    // Three bytes come ahead of the reply packet, which starts at 06. Its payload holds the type
    // 0x29, which is 41, and then the three version numbers. The sum 06+C1+29+01+02+03 gives F6.
    EXPECT_EQ(m_sim.Sent(), Bytes({0x02, 0xC5, 0xC7, 0x06, 0xC1, 0x29, 0x01, 0x02, 0x03, 0xF6}));
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "1.2.3");
}

TEST_F(Tolvwire, RefusedDefaultCodeFallsBackToTheEightByteCode) {
    m_sim.SetAccessCode(kLongCode);
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    const auto requests = m_sim.Requests();
    // The four attempts of one session are used up with the default code before a fifth packet
    // carries the long one.
    ASSERT_EQ(requests.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests[i].substr(1, 4), kDefaultCode);
    // The length grows to 0x0A for the four extra bytes, yet the sum stays 0x94: 0x0A plus four
    // times 0xFF is 0x406, whose low byte is again 06.
    EXPECT_EQ(requests[4], Bytes({0x0A}) + kLongCode + Bytes({0x9C, 0x94}));
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "1.2.3");
}

TEST_F(Tolvwire, VersionCodeComesFromTheSettingsFile) {
    std::ofstream(m_folder / "TOLVERN.INI") << "[Tolvwire]\r\nAccessCode=A1B2\r\n";
    m_sim.SetAccessCode("A1B2");
    m_sim.SetVersion(7, 4, 5, 6);
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    // A single request shows that the code from the file was tried first, without a round of the
    // default code before it.
    EXPECT_EQ(m_sim.Requests().size(), 1u);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(version, "4.5.6");
}

// A code handed over at open goes before the setting; the next open without one falls back.
TEST_F(Tolvwire, VersionCodeHandedOverAtOpenWins) {
    std::ofstream(m_folder / "TOLVERN.INI") << "[Tolvwire]\r\nAccessCode=A1B2\r\n";
    m_sim.SetAccessCode("7C3E");
    TConnectionParams params;
    // Clears the whole structure before any member is set, so the members this test does not name
    // hold zero and not stack contents.
    std::memset(&params, 0, sizeof params);
    params.LocalPort = kSimPort;
    SetHandedAccessCode(params, "7C3E");
    ASSERT_TRUE(Lib().PL_OpenConnection1(params));
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    ASSERT_EQ(m_sim.Requests().size(), 1u);
    EXPECT_EQ(m_sim.Requests()[0].substr(1, 4), "7C3E");

    // Empties the record so that the count of one below covers only the requests made after the
    // second open.
    m_sim.ClearRecord();
    m_sim.SetAccessCode("A1B2");
    // This open passes no code, so 7C3E must be forgotten. Were it kept, the panel, which now
    // wants A1B2, would refuse it and more than one request would be recorded.
    ASSERT_TRUE(OpenPort(Lib(), kSimPort));
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    ASSERT_EQ(m_sim.Requests().size(), 1u);
    EXPECT_EQ(m_sim.Requests()[0].substr(1, 4), "A1B2");
}

TEST_F(Tolvwire, SilentPanelGivesSixAfterFourWakeUps) {
    m_sim.InjectFault(TPanelFault::Silence, -1);
    // Filled beforehand so that the check at the end can tell an untouched answer from one that
    // was emptied.
    std::string answer = "kept";
    EXPECT_EQ(Session(kDefaultCode, "", 0, &answer), 6);
    EXPECT_EQ(m_sim.Received(), std::string(4, '\0'));
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(Lib().ResultDesc(6), "Brak gotowości centralki");
}

TEST_F(Tolvwire, RefusedCodeGivesTenAfterFourAttemptsEachWithAWakeUp) {
    m_sim.SetAccessCode("9999");
    EXPECT_EQ(Session(kDefaultCode, "", 0, nullptr), 10);
    // Requests() holds packets without the wake-up byte, so it is put back in front. Comparing the
    // whole received stream with four copies also proves that nothing else was sent between the
    // attempts.
    const std::string attempt = kWakeUp + m_sim.Requests().front();
    EXPECT_EQ(m_sim.Received(), attempt + attempt + attempt + attempt);
}

// One fault and what a session must make of it. Count is the number of times the fault strikes,
// with -1 for every attempt, and Requests is the number of packets the panel should have seen by
// the end.
struct TFaultCase : TNamedCase {
    TPanelFault Fault;
    int Count;
    int32_t Result;
    size_t Requests;
};

class TolvwireFaults : public Tolvwire, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(TolvwireFaults, GiveTheirCodeOrRecoverOnTheNextAttempt) {
    m_sim.SetCommand(kCmd, kResp, "xyz");
    m_sim.InjectFault(GetParam().Fault, GetParam().Count);
    std::string answer;
    EXPECT_EQ(Session(kDefaultCode, "", 0, &answer), GetParam().Result);
    EXPECT_EQ(m_sim.Requests().size(), GetParam().Requests);
    // The payload is checked only after success; what a failed session leaves in the answer is not
    // fixed by this test.
    if (GetParam().Result == 0) {
        EXPECT_EQ(answer, "xyz");
    }
}

// A fault that lasts uses up all four attempts and gives its own result. With three bad sums the
// fourth attempt still succeeds, so the result is 0 after 4 requests, while one stray byte is
// passed over within the first attempt and needs no repeat.
const TFaultCase kFaults[] = {
    {{"BadSumAlways"}, TPanelFault::BadSum, -1, 3, 4},
    {{"WrongResponseAlways"}, TPanelFault::WrongResponse, -1, 4, 4},
    {{"NoReplyAlways"}, TPanelFault::NoReply, -1, 9, 4},
    {{"LongLengthAlways"}, TPanelFault::LongLength, -1, 9, 4},
    // Replies too short to hold a response code and a sum.
    {{"EmptyReplyAlways"}, TPanelFault::EmptyReply, -1, 7, 4},
    {{"ShortReplyAlways"}, TPanelFault::ShortReply, -1, 7, 4},
    {{"StrayByteOnce"}, TPanelFault::StrayByte, 1, 0, 1},
    {{"BadSumThreeTimes"}, TPanelFault::BadSum, 3, 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Panel, TolvwireFaults, ::testing::ValuesIn(kFaults), TCaseName());

TEST_F(Tolvwire, NoiseGivesACodeOfTheTable) {
    // No exact result can be expected from noise, so only the range 0 to 11 is checked, success
    // included. The fault is cleared after each round, so the next one injects it afresh.
    for (int round = 0; round < 8; ++round) {
        m_sim.InjectFault(TPanelFault::Noise, -1);
        std::string answer;
        const int32_t result = Session(kDefaultCode, "", 0, &answer);
        EXPECT_GE(result, 0);
        EXPECT_LE(result, 11);
        m_sim.ClearFaults();
    }
}

TEST_F(Tolvwire, EmptyPayloadLeavesTheAnswer) {
    m_sim.SetCommand(kCmd, kResp, "");
    std::string answer = "kept";
    EXPECT_EQ(Session(kDefaultCode, "", 0, &answer), 0);
    EXPECT_EQ(answer, "kept");
    // Skips the three bytes sent ahead of the reply packet, as seen in the version query.
    EXPECT_EQ(m_sim.Sent().substr(3), TPanelSim::Packet(kResp, ""));
}

TEST_F(Tolvwire, ShortPayloadGivesSevenButIsStillAnswered) {
    m_sim.SetCommand(kCmd, kResp, "ab");
    std::string answer;
    // Two bytes arrive where three are wanted, so each of the four attempts counts as failed, yet
    // the short payload is still handed to the caller.
    EXPECT_EQ(Session(kDefaultCode, "", 3, &answer), 7);
    EXPECT_EQ(answer, "ab");
    EXPECT_EQ(m_sim.Requests().size(), 4u);
}

TEST_F(Tolvwire, DataAndEightByteCodeGoIntoThePacket) {
    m_sim.SetAccessCode(kLongCode);
    m_sim.SetCommand(kCmd, kResp, "ok");
    std::string answer;
    ASSERT_EQ(Session(kLongCode, Bytes({0x01, 0x00, 0xFE}), 0, &answer), 0);
    const std::string body = kLongCode + char(kCmd) + Bytes({0x01, 0x00, 0xFE});
    // Starts from the length byte: 8 code bytes, 1 command, 3 data bytes and 1 sum make 13.
    unsigned sum = 13;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    EXPECT_EQ(m_sim.Requests().front(), Bytes({13}) + body + char(sum & 0xFF));
    EXPECT_EQ(answer, "ok");
}

// The data is given by its length alone, and the test fills it with that many letters.
struct TArgCase : TNamedCase {
    std::string Cmd;
    std::string Resp;
    std::string Code;
    size_t DataLength;
};

class TolvwireArguments : public Tolvwire, public ::testing::WithParamInterface<TArgCase> {};

// Arguments are checked after each wake-up; no packet goes out.
TEST_P(TolvwireArguments, AreRefusedWithElevenAndNoPacket) {
    const TArgCase& c = GetParam();
    EXPECT_EQ(Lib().PL_DoCommSession(c.Cmd, c.Resp, c.Code, 0, 0, std::string(c.DataLength, 'd'),
                                     nullptr),
              11);
    EXPECT_EQ(m_sim.Received(), std::string(4, '\0'));
    EXPECT_TRUE(m_sim.Requests().empty());
}

const TArgCase kArguments[] = {
    {{"ThreeByteCode"}, "\x20", "\xA0", "D4B", 0},
    {{"SevenByteCode"}, "\x20", "\xA0", "D4B8D4B", 0},
    {{"TwoByteCommand"}, "\x20\x21", "\xA0", "D4B8", 0},
    {{"EmptyResponse"}, "\x20", "", "D4B8", 0},
    // The length byte could not count this much data.
    {{"DataBeyondTheLengthByte"}, "\x20", "\xA0", "D4B8", 250},
};

INSTANTIATE_TEST_SUITE_P(Panel, TolvwireArguments, ::testing::ValuesIn(kArguments), TCaseName());

TEST_F(Tolvwire, LongestPacketIsSent) {
    m_sim.SetCommand(kCmd, kResp, "ok");
    EXPECT_EQ(Session(kDefaultCode, std::string(249, 'd'), 0, nullptr), 0);
    ASSERT_EQ(m_sim.Requests().size(), 1u);
    // 4 code bytes, 1 command, 249 data bytes and 1 sum make 255, the most a length byte can
    // count; with the length byte itself that is 256. One more data byte would not fit.
    EXPECT_EQ(m_sim.Requests().front().size(), 256u);
}

} // namespace
