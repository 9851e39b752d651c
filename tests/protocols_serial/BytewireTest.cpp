// Bytewire against the simulated byte-by-byte device.
#include "ByteSim.h"
#include "Serial3Fixture.h"

namespace {

using sim::TByteFault;
using sim::TByteSim;

// The session call takes command and response as strings; here each is a single byte.
const std::string kRead(1, char(TByteSim::ReadCmd));
const std::string kReadResp(1, char(TByteSim::ReadResp));
const std::string kWrite(1, char(TByteSim::WriteCmd));
const std::string kWriteResp(1, char(TByteSim::WriteResp));

class Bytewire : public TSimLibTest<TByteSim> {
protected:
    Bytewire() : TSimLibTest("Bytewire") {}
};

// Mask position i stands for start address + i: '+' sends a request and '-' skips it. "+-+" from
// 0x0100 therefore asks for 0x0100 and 0x0102, address high byte first, and answer[1] keeps the
// caller's own '-'.
TEST_F(Bytewire, MaskSelectsTheAddressesToRead) {
    m_sim.WriteMemory(0x0100, "abc");
    std::string answer = "---";
    ASSERT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "+-+", 0x0100, 0, "", &answer), 0);
    EXPECT_EQ(m_sim.Received(),
              Bytes({0x04, 0x03, 0x01, 0x00, 0x00, 0x04, 0x03, 0x01, 0x02, 0x00}));
    EXPECT_EQ(answer, "a-c");
}

TEST_F(Bytewire, VersionReadsAddressesZeroToThree) {
    m_sim.WriteMemory(0, Bytes({0x29, 0x01, 0x02, 0x03}));
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    ASSERT_EQ(m_sim.Requests().size(), 4u);
    EXPECT_EQ(m_sim.Requests()[3], Bytes({0x04, 0x03, 0x00, 0x03, 0x00}));
    // The byte at address 0 is the type, 0x29 = 41. The next three are printed in decimal and
    // joined with dots.
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "1.2.3");
}

TEST_F(Bytewire, WriteSendsOneValuePerMaskPosition) {
    // The answer is sized beforehand because the library fills the positions it has and does not
    // lengthen it.
    std::string answer(3, '\0');
    ASSERT_EQ(Lib().PL_DoCommSession(kWrite, kWriteResp, "+++", 0x2000, 0, "AB", &answer), 0);
    // The data is one byte shorter than the mask, so the third position writes 0.
    EXPECT_EQ(m_sim.ReadMemory(0x2000, 3), Bytes({'A', 'B', 0}));
    EXPECT_EQ(answer, Bytes({'A', 'B', 0}));
}

TEST_F(Bytewire, UnconfirmedWriteGivesTenAndStopsTheMask) {
    // The device confirms 0x54 where 0x55 was written. The mismatch gives 10, the second position
    // is never sent, and the unconfirmed byte stays out of the answer.
    m_sim.InjectFault(TByteFault::WrongValue);
    std::string answer = "--";
    EXPECT_EQ(Lib().PL_DoCommSession(kWrite, kWriteResp, "++", 0x0010, 0, "\x55\x66", &answer), 10);
    EXPECT_EQ(m_sim.Sent(), Bytes({0x04, 0x01, 0x00, 0x10, 0x54}));
    EXPECT_EQ(m_sim.Requests().size(), 1u);
    EXPECT_EQ(answer, "--");
}

TEST_F(Bytewire, BytesBeforeAFailureStayInTheAnswer) {
    m_sim.WriteMemory(0x0200, "xyz");
    // The fault meets the second request: "x" has already been stored, the silence gives 2, and
    // the third address is not asked for.
    m_sim.InjectFault(TByteFault::Silence, 1, 1);
    std::string answer = "...";
    EXPECT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "+++", 0x0200, 0, "", &answer), 2);
    EXPECT_EQ(m_sim.Requests().size(), 2u);
    EXPECT_EQ(answer, "x..");
}

// The mask decides the traffic and the answer's length decides what is stored, so three requests
// go out for a one-character answer. A null answer is accepted as well.
TEST_F(Bytewire, ShortAnswerReceivesOnlyThePositionsItHas) {
    m_sim.WriteMemory(0x0300, "pqr");
    std::string answer = "_";
    ASSERT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "+++", 0x0300, 0, "", &answer), 0);
    EXPECT_EQ(m_sim.Requests().size(), 3u);
    EXPECT_EQ(answer, "p");
    ASSERT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "+++", 0x0300, 0, "", nullptr), 0);
}

// Addresses are 16 bits wide, so the position after 0xFFFF asks for 0x0000.
TEST_F(Bytewire, AddressWrapsAtSixtyFourKilobytes) {
    m_sim.WriteMemory(0xFFFF, "ab");
    std::string answer = "..";
    ASSERT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "++", 0xFFFF, 0, "", &answer), 0);
    EXPECT_EQ(m_sim.Requests()[1], Bytes({0x04, 0x03, 0x00, 0x00, 0x00}));
    EXPECT_EQ(answer, "ab");
}

// Storing the first confirmed byte must not spoil data still to be sent from the same string.
TEST_F(Bytewire, DataAndAnswerMayBeOneString) {
    std::string buffer = "QR";
    ASSERT_EQ(Lib().PL_DoCommSession(kWrite, kWriteResp, "++", 0x0400, 0, buffer, &buffer), 0);
    EXPECT_EQ(m_sim.ReadMemory(0x0400, 2), "QR");
    EXPECT_EQ(buffer, "QR");
}

TEST_F(Bytewire, EmptyCommandOrResponseGivesEightAndNothingSent) {
    EXPECT_EQ(Lib().PL_DoCommSession("", kReadResp, "+", 0, 0, "", nullptr), 8);
    EXPECT_EQ(Lib().PL_DoCommSession(kRead, "", "+", 0, 0, "", nullptr), 8);
    // A mask that selects nothing is a success, not an argument error, and the line stays silent.
    EXPECT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "--", 0, 0, "", nullptr), 0);
    EXPECT_EQ(m_sim.Received(), "");
}

TEST_F(Bytewire, NoiseGivesACodeOfTheTable) {
    for (int round = 0; round < 8; ++round) {
        m_sim.InjectFault(TByteFault::Noise);
        std::string answer = "....";
        const int32_t result = Lib().PL_DoCommSession(kRead, kReadResp, "++++", 0, 0, "", &answer);
        // Noise fixes no single code, so the result is only bounded by the table, whose last code
        // is 10. The answer must keep its length.
        EXPECT_GE(result, 0);
        EXPECT_LE(result, 10);
        EXPECT_EQ(answer.size(), 4u);
    }
}

struct TFaultCase : TNamedCase {
    TByteFault Fault;
    int32_t Result;
};

class BytewireFaults : public Bytewire, public ::testing::WithParamInterface<TFaultCase> {};

// Two positions are selected, so a single request proves that the first failure ends the session.
TEST_P(BytewireFaults, GiveTheirCodeAndStop) {
    m_sim.InjectFault(GetParam().Fault);
    std::string answer = "..";
    EXPECT_EQ(Lib().PL_DoCommSession(kRead, kReadResp, "++", 0, 0, "", &answer), GetParam().Result);
    EXPECT_EQ(m_sim.Requests().size(), 1u);
    EXPECT_EQ(answer, "..");
}

// The inner braces fill the TNamedCase base. Missing and incomplete replies share code 2, and a
// wrong address gives the same 10 as a wrong value in a write.
const TFaultCase kFaults[] = {
    {{"Silence"}, TByteFault::Silence, 2},
    {{"ShortReply"}, TByteFault::ShortReply, 2},
    {{"WrongResponse"}, TByteFault::WrongResponse, 3},
    {{"WrongLength"}, TByteFault::WrongLength, 9},
    {{"StrayByte"}, TByteFault::StrayByte, 9},
    {{"WrongAddress"}, TByteFault::WrongAddress, 10},
};

INSTANTIATE_TEST_SUITE_P(Bytes, BytewireFaults, ::testing::ValuesIn(kFaults), TCaseName());

} // namespace
