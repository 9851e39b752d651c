// Cmdwire against the simulated AT device.
#include "AtSim.h"
#include "Serial3Fixture.h"

namespace {

using sim::TAtFault;
using sim::TAtSim;

class Cmdwire : public TSimLibTest<TAtSim> {
protected:
    Cmdwire() : TSimLibTest("Cmdwire") {}
};

// After the prefix come "29" and "010203": the first two digits are read as hexadecimal, 0x29 =
// 41, and the other six are returned as text without change.
TEST_F(Cmdwire, VersionQueryReadsTypeAndVersion) {
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    EXPECT_EQ(m_sim.Received(), "AT+POVER\r\n");
    EXPECT_EQ(m_sim.Sent(), "\r\n+PVER: 29010203\r\n");
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "010203");
}

TEST_F(Cmdwire, RefusedVersionQueryIsAskedOnceMore) {
    // The fault lasts for two requests, so both the query and its single repeat are refused. The
    // result is 9 and the outputs keep their old values.
    m_sim.InjectFault(TAtFault::Error, 2);
    int32_t type = -1;
    std::string version = "kept";
    EXPECT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 9);
    EXPECT_EQ(m_sim.Received(), "AT+POVER\r\nAT+POVER\r\n");
    EXPECT_EQ(m_sim.Sent(), "ERROR\r\nERROR\r\n");
    EXPECT_EQ(type, -1);
    EXPECT_EQ(version, "kept");

    // With one refusal the repeat gets through, and the caller sees plain success.
    m_sim.InjectFault(TAtFault::Error, 1);
    EXPECT_EQ(Lib().PL_GetDeviceVersion(&type, &version), 0);
    EXPECT_EQ(version, "010203");
}

struct TLineCase : TNamedCase {
    std::string Code;
    std::string Data;
    std::string Sent;
};

class CmdwireRequest : public Cmdwire, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(CmdwireRequest, CarriesTheCodeOnlyWhenItHasFourCharacters) {
    // The result is ignored on purpose, as this test concerns the line sent: command, code, data,
    // then CR LF. A code of "12" is dropped without an error, leaving "AT+X5".
    Lib().PL_DoCommSession("AT+X", "+X: ", GetParam().Code, 0, 0, GetParam().Data, nullptr);
    EXPECT_EQ(m_sim.Received(), GetParam().Sent);
}

const TLineCase kLines[] = {
    {{"FourCharacterCode"}, "1234", "5", "AT+X12345\r\n"},
    {{"TwoCharacterCode"}, "12", "5", "AT+X5\r\n"},
    {{"NoCodeNoData"}, "", "", "AT+X\r\n"},
    {{"DataWithPunctuation"}, "", "a=b,\"c\"", "AT+Xa=b,\"c\"\r\n"},
};

INSTANTIATE_TEST_SUITE_P(AT, CmdwireRequest, ::testing::ValuesIn(kLines), TCaseName());

struct TArgCase : TNamedCase {
    std::string Cmd;
    std::string Resp;
    std::string Code;
    std::string Data;
};

class CmdwireArguments : public Cmdwire, public ::testing::WithParamInterface<TArgCase> {};

// The arguments are checked before anything is written to the port, so a refused call leaves both
// the device and the answer untouched.
TEST_P(CmdwireArguments, AreRefusedWithTwelveAndNothingSent) {
    const TArgCase& c = GetParam();
    std::string answer = "kept";
    EXPECT_EQ(Lib().PL_DoCommSession(c.Cmd, c.Resp, c.Code, 0, 0, c.Data, &answer), 12);
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(m_sim.Received(), "");
}

// The NUL is built by count because a "\0" literal would convert to an empty string, which is
// valid data.
const TArgCase kArguments[] = {
    {{"EmptyCommand"}, "", "+X: ", "", ""},
    {{"EmptyResponse"}, "AT+X", "", "", ""},
    {{"FiveCharacterCode"}, "AT+X", "+X: ", "12345", ""},
    // A line end or other control character in the data would start another command.
    {{"LineEndInData"}, "AT+X", "+X: ", "", "1\r\nAT+RESET"},
    {{"LineFeedInData"}, "AT+X", "+X: ", "", "a\nb"},
    {{"CarriageReturnInCommand"}, "AT\r", "+X: ", "", ""},
    {{"ControlInCode"}, "AT+X", "+X: ", std::string("12\x01", 3), ""},
    {{"NulInData"}, "AT+X", "+X: ", "", std::string(1, '\0')},
};

INSTANTIATE_TEST_SUITE_P(AT, CmdwireArguments, ::testing::ValuesIn(kArguments), TCaseName());

struct TAnswerCase : TNamedCase {
    std::string Line; // the device's answer to "AT+Y5"
    // Characters expected after prefix and echo; 0 switches the length check off, as the
    // 506-character answer shows.
    int32_t AnsLen;
    // The value 1 asks for hexadecimal digits. It is compared as a whole, not as a bit: 3 lets
    // "ABCG" through.
    int32_t Flags;
    int32_t Result;
    std::string Answer;
};

class CmdwireAnswer : public Cmdwire, public ::testing::WithParamInterface<TAnswerCase> {};

// The line is taken apart from the left. In "+Y: 5ABCD" the prefix is "+Y: ", the echo "5" must
// equal the data sent, and "ABCD" is the answer, checked for length and then for digits.
TEST_P(CmdwireAnswer, IsCheckedForPrefixEchoLengthAndDigits) {
    const TAnswerCase& c = GetParam();
    m_sim.SetAnswer("AT+Y5", c.Line);
    std::string answer = "kept";
    EXPECT_EQ(Lib().PL_DoCommSession("AT+Y", "+Y: ", "", c.AnsLen, c.Flags, "5", &answer),
              c.Result);
    EXPECT_EQ(answer, c.Answer);
}

// The limit is 511 characters without the line end: 5 for "+Y: 5" plus 506. One more gives 6. A
// line starting with ERROR gives 9, not the 3 of a wrong prefix. Code 11 is the one failure here
// that still hands over the answer.
const TAnswerCase kAnswers[] = {
    {{"HexAnswer"}, "+Y: 5ABCD", 4, 1, 0, "ABCD"},
    {{"LowerCaseHex"}, "+Y: 5abc9", 4, 1, 0, "abc9"},
    {{"EmptyAnswer"}, "+Y: 5", 0, 1, 0, ""},
    {{"WrongPrefix"}, "+Z: 5ABCD", 4, 1, 3, "kept"},
    {{"EchoDiffers"}, "+Y: 6ABCD", 4, 1, 10, "kept"},
    {{"EchoMissing"}, "+Y: ", 0, 0, 10, "kept"},
    {{"TooShort"}, "+Y: 5ABC", 4, 1, 5, "kept"},
    {{"NonHexAnswer"}, "+Y: 5ABCG", 4, 1, 11, "ABCG"},
    {{"NonHexWithoutHexFlag"}, "+Y: 5ABCG", 4, 0, 0, "ABCG"},
    {{"OtherFlagsIgnored"}, "+Y: 5ABCG", 4, 3, 0, "ABCG"},
    {{"DeviceError"}, "ERROR", 0, 0, 9, "kept"},
    {{"DeviceErrorAnyText"}, "ERROR: 5", 0, 0, 9, "kept"},
    {{"LongestLine"}, "+Y: 5" + std::string(506, 'x'), 0, 0, 0, std::string(506, 'x')},
    {{"LineTooLong"}, "+Y: 5" + std::string(507, 'x'), 0, 0, 6, "kept"},
};

INSTANTIATE_TEST_SUITE_P(AT, CmdwireAnswer, ::testing::ValuesIn(kAnswers), TCaseName());

struct TFaultCase : TNamedCase {
    TAtFault Fault;
    int32_t Result;
};

class CmdwireFaults : public Cmdwire, public ::testing::WithParamInterface<TFaultCase> {};

// One request is expected even for Error: the repeat after a refusal belongs to
// PL_GetDeviceVersion, not to the plain session.
TEST_P(CmdwireFaults, GiveTheirCodeWithoutRetry) {
    m_sim.InjectFault(GetParam().Fault);
    std::string answer = "kept";
    EXPECT_EQ(Lib().PL_DoCommSession("AT+POVER", "+PVER: ", "", 8, 1, "", &answer),
              GetParam().Result);
    EXPECT_EQ(m_sim.Requests().size(), 1u);
    // Code 11 is exempt because the answer is already stored when its digits are found wrong.
    if (GetParam().Result != 11) {
        EXPECT_EQ(answer, "kept");
    }
}

// A line counts only once its end has arrived, so text without a line end times out with 2, just
// like silence.
const TFaultCase kFaults[] = {
    {{"Silence"}, TAtFault::Silence, 2},
    {{"NoLineEnd"}, TAtFault::NoLineEnd, 2},
    {{"Error"}, TAtFault::Error, 9},
    {{"WrongPrefix"}, TAtFault::WrongPrefix, 3},
    {{"StrayByte"}, TAtFault::StrayByte, 3},
    {{"ShortAnswer"}, TAtFault::ShortAnswer, 5},
    {{"NonHex"}, TAtFault::NonHex, 11},
    {{"OverLong"}, TAtFault::OverLong, 6},
    // A device that sends nothing but line ends is given up.
    {{"EmptyLines"}, TAtFault::EmptyLines, 6},
};

INSTANTIATE_TEST_SUITE_P(AT, CmdwireFaults, ::testing::ValuesIn(kFaults), TCaseName());

TEST_F(Cmdwire, NoiseGivesACodeOfTheTable) {
    for (int round = 0; round < 8; ++round) {
        m_sim.InjectFault(TAtFault::Noise);
        std::string answer;
        const int32_t result = Lib().PL_DoCommSession("AT+POVER", "+PVER: ", "", 8, 1, "", &answer);
        // Unlike in Bytewire, 0 is not allowed here: noise must not pass for a valid answer with
        // prefix and eight hexadecimal digits.
        EXPECT_GE(result, 1);
        EXPECT_LE(result, 12);
    }
}

TEST_F(Cmdwire, EmptyLinesBeforeTheAnswerAreSkipped) {
    // Lone CR and lone LF are mixed in with CR LF, so each must count as a line end and yield an
    // empty line to skip.
    m_sim.SetAnswer("AT+Z", "\r\n\n\r+Z: 1");
    std::string answer;
    EXPECT_EQ(Lib().PL_DoCommSession("AT+Z", "+Z: ", "", 1, 0, "", &answer), 0);
    EXPECT_EQ(answer, "1");
    // The next exchange starts from a purged line.
    EXPECT_EQ(Lib().PL_DoCommSession("AT+Z", "+Z: ", "", 1, 0, "", &answer), 0);
}

} // namespace
