// The three cable libraries loaded by path and driven against the simulated transmitter.
#include "CableLibrary.h"
#include "protocols/comm/comm.h"

#include <chrono>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace testsupport;
using sim::TSimFault;

namespace {

// Tests that add links of their own use other numbers, because this one is taken in every test's
// folder.
constexpr int kPort = 3;
const char* const kCode = "1234"; // the simulator's access code

// The clock read: "0A" answered "0B" with 8 hex digits.
TCall GetTime() {
    // On the line this is "0A1234" and a CR. The 8 counts the digits after the response code, that
    // is four bytes. The final -1 reaches Memwire5 only; the other libraries are called without
    // it.
    return {"0A", "0B", kCode, 8, 0, "", -1};
}

class CableLibraryTest : public ::testing::TestWithParam<std::string> {
protected:
    // The order matters: the folder variable and the COM link are in place before the library is
    // loaded, and the baseline is taken before the library can open the line, so it holds only
    // descriptors that are not the library's.
    void SetUp() override {
        setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
        device.LinkAs(dir.path(), kPort);
        device.Start();
        baseline = OpenDescriptors(device.SlavePath());
        cable = std::make_unique<TCableLibrary>(GetParam());
    }
    // Unloads first, while the folder, the device and the variable that names the folder are all
    // still there.
    void TearDown() override {
        cable.reset();
        unsetenv("TOLVERN_APP_DIR");
    }

    bool Is(const char* Name) const { return GetParam() == Name; }
    // Descriptors the library holds on the simulator's line.
    size_t LibraryPorts() const { return OpenDescriptors(device.SlavePath()) - baseline; }
    // Answers the next three requests (a library's attempts) with Bytes.
    void ReplyThrice(const std::string& Bytes) {
        // Memwire repeats a failed exchange up to three times, while the others may use only one
        // reply. Tests with several exchanges call ClearFaults in between, so that an unused reply
        // does not answer the next request.
        for (int i = 0; i < 3; ++i)
            device.QueueRawReply(Bytes);
    }

    // Members are destroyed in reverse: the library goes before the device it talks to, and the
    // device before the folder that holds its link.
    TempDir dir;
    sim::TMemAccessSim device;
    size_t baseline = 0;
    std::unique_ptr<TCableLibrary> cable;
};

// The parameter is the library's name: it is what gets loaded, and through Is() it also selects
// the expected values.
INSTANTIATE_TEST_SUITE_P(Cable, CableLibraryTest,
                         ::testing::Values("Memwire", "Memwire4", "Memwire5"));

TEST_P(CableLibraryTest, IdentityAndDescriptionRecords) {
    const uint32_t expected = Is("Memwire") ? 3 : Is("Memwire4") ? 4 : 5;
    const TLibraryIdInfo id = cable->Lib.TL_GetTolvLibraryInfo();
    EXPECT_EQ(id.Kind, 2u);
    EXPECT_EQ(id.Version, expected);

    unsigned char raw[sizeof(RProtLibraryInfo)];
    // The buffer has room for the larger record. Filling it with 0xEE first keeps a byte that was
    // not copied from passing the checks for zero below.
    std::memset(raw, 0xEE, sizeof raw);
    size_t size;
    // Interface 3 has its own record type and its own function, so the call must match the loaded
    // library.
    if (expected == 3) {
        const RProtLibraryInfo3 info = cable->Lib.PL_GetProtLibraryInfo3();
        std::memcpy(raw, &info, size = sizeof info);
    } else {
        const RProtLibraryInfo info = cable->Lib.PL_GetProtLibraryInfo();
        std::memcpy(raw, &info, size = sizeof info);
    }
    // The record is two bytes, a length byte, 255 bytes of name padded with zeros and two
    // little-endian 16-bit numbers: 2 + 1 + 255 + 2 + 2 = 262. Interfaces 4 and 5 add 6 bytes,
    // which makes 268.
    EXPECT_EQ(size, expected == 3 ? 262u : 268u);
    const std::string name = "MemoryAccess over Cable";
    EXPECT_EQ(raw[0], 0x20);
    EXPECT_EQ(raw[1], 0x00);
    EXPECT_EQ(raw[2], name.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw + 3), name.size()), name);
    for (size_t i = 3 + name.size(); i < 258; ++i)
        ASSERT_EQ(raw[i], 0) << "name byte " << i;
    EXPECT_EQ(raw[258] | raw[259] << 8, 1); // transport: local
    EXPECT_EQ(raw[260] | raw[261] << 8, 6); // priority
    for (size_t i = 262; i < size; ++i)
        EXPECT_EQ(raw[i], 0) << "reserved or flags byte " << i;
}

TEST_P(CableLibraryTest, NothingWorksBeforeAnOpen) {
    // Marker values: a call that fails must leave the caller's variables as they were.
    std::string answer = "kept";
    EXPECT_EQ(cable->Session(GetTime(), &answer), 1);
    int32_t type = 77;
    std::string version = "kept";
    EXPECT_EQ(cable->Lib.PL_GetDeviceVersion(&type, &version), 1);
    EXPECT_EQ(type, 77);
    EXPECT_EQ(version, "kept");
    EXPECT_EQ(answer, "kept");
    // PL_Connected is asked for only from interface 4 on, here and in the tests below.
    if (cable->Interface >= 4) {
        EXPECT_FALSE(cable->Lib.PL_Connected());
    }
    // The arguments are checked before the connection.
    EXPECT_EQ(cable->Session({"0A", "0B", "123", 8, 0, "", -1}, &answer), 8);
}

TEST_P(CableLibraryTest, MalformedCodesAreRefusedWithoutAnExchange) {
    ASSERT_TRUE(cable->Open(kPort));
    // Command and response code must have two characters and the access code four, or none at all.
    // No part may hold a CR, since that ends a request: with "\r14" as data the device would take
    // "0A1234" as one request and "14" as a second.
    const TCall bad[] = {
        {"0A", "0B", "123", 8, 0, "", -1},  {"0A", "0B", "12345", 8, 0, "", -1},
        {"A", "0B", kCode, 8, 0, "", -1},   {"0A", "0B0", kCode, 8, 0, "", -1},
        {"", "0B", kCode, 8, 0, "", -1},    {"0A", "0B", kCode, 8, 0, "\r14", -1},
        {"\r1", "0B", kCode, 8, 0, "", -1}, {"0A", "0B", "12\r4", 8, 0, "", -1},
    };
    std::string answer = "kept";
    for (const TCall& c : bad)
        EXPECT_EQ(cable->Session(c, &answer), 8) << c.Cmd << "/" << c.Resp << "/" << c.Code;
    EXPECT_EQ(answer, "kept");
    // The next good exchange is the first thing the device ever received.
    EXPECT_EQ(cable->Session(GetTime(), &answer), 0);
    EXPECT_EQ(device.Received(), "0A1234\r");
}

TEST_P(CableLibraryTest, DeviceVersion) {
    ASSERT_TRUE(cable->Open(kPort));
    // After the response code 08 come two hex digits of type, 0x29 = 2 * 16 + 9 = 41, and the
    // remaining "010203" is handed on as text.
    device.QueueRawReply("0829010203\r");
    int32_t type = 0;
    std::string version;
    EXPECT_EQ(cable->Lib.PL_GetDeviceVersion(&type, &version), 0);
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "010203");
    // The request is the bare command; no access code goes with it.
    EXPECT_EQ(device.Requests(), std::vector<std::string>{"07"});
    // No answer wanted is no crash.
    EXPECT_EQ(cable->Lib.PL_GetDeviceVersion(nullptr, nullptr), 0);
}

TEST_P(CableLibraryTest, DeviceVersionWithATypeThatIsNotHexChangesNothing) {
    ASSERT_TRUE(cable->Open(kPort));
    // Neither ".1" nor "G1" is a pair of hex digits. Since the version must stay untouched as
    // well, neither variable may be written before the type has been checked.
    for (const char* reply : {"08.1010203\r", "08G1010203\r"}) {
        ReplyThrice(reply);
        int32_t type = 77;
        std::string version = "kept";
        const int32_t result = cable->Lib.PL_GetDeviceVersion(&type, &version);
        // Memwire stops at the character it refuses and leaves the rest of the line for its
        // next attempt, so only its failure is certain.
        if (Is("Memwire")) {
            EXPECT_NE(result, 0) << reply;
        } else {
            EXPECT_EQ(result, 12) << reply;
        }
        EXPECT_EQ(type, 77);
        EXPECT_EQ(version, "kept");
        // Drops replies this round did not use, so that the second round gets its own.
        device.ClearFaults();
    }
}

// One fault and the result each library gives for it. The codes differ because the libraries do
// not judge a reply by the same rules.
struct TFaultCase {
    const char* Name;
    TSimFault Fault;
    // False passes a null answer, which turns Memwire's result for an out-of-range reply from 9
    // into 3.
    bool AnswerWanted;
    int Memwire, Memwire4, Memwire5; // result codes
    size_t MemwireRequests;          // Memwire's attempts; Memwire4 and 5 make one
};

// Memwire's result texts end at 14, so it has no 16 for a value out of range and reports a wrong
// length (9) or a wrong response code (3) instead. Lower-case digits are refused with 12 by
// Memwire and Memwire4 and accepted by Memwire5.
const TFaultCase kFaults[] = {
    {"wrong access code", TSimFault::WrongCode, true, 14, 14, 14, 3},
    {"value out of range", TSimFault::OutOfRange, true, 9, 16, 16, 3},
    {"out of range, no answer", TSimFault::OutOfRange, false, 3, 16, 16, 3},
    {"wrong response code", TSimFault::WrongResponse, true, 3, 3, 3, 3},
    {"lower-case hex", TSimFault::LowerCase, true, 12, 12, 0, 3},
};

TEST_P(CableLibraryTest, FaultyRepliesGiveTheirCodes) {
    ASSERT_TRUE(cable->Open(kPort));
    for (const TFaultCase& f : kFaults) {
        SCOPED_TRACE(f.Name);
        // Both are cleared in each round: an earlier fault would mix with the new one, and the
        // request count would go on from the previous row.
        device.ClearFaults();
        device.ClearRecord();
        // With -1 the fault stays on for every request, so Memwire's second and third attempts
        // fail like its first.
        device.InjectFault(f.Fault, -1);
        std::string answer = "kept";
        const int result = cable->Session(GetTime(), f.AnswerWanted ? &answer : nullptr);
        EXPECT_EQ(result, Is("Memwire") ? f.Memwire : Is("Memwire4") ? f.Memwire4 : f.Memwire5);
        const size_t attempts = Is("Memwire") && result != 0 ? f.MemwireRequests : 1;
        // Memwire reads the rest of a rejected reply as its next reply, so it can return
        // before the device has taken its last request off the line.
        device.WaitForRequests(attempts, std::chrono::milliseconds(500));
        EXPECT_EQ(device.RequestCount(), attempts);
        // Only Memwire5 gets as far as an answer, on the lower-case row, and it returns the digits
        // as they came, not turned into upper case.
        EXPECT_EQ(answer, result == 0 ? "386d4380" : "kept");
    }
}

// The length ends this read, not a time-out, which would give 2. That is why the reply has to
// reach the full 1024 bytes.
TEST_P(CableLibraryTest, AReplyOf1024BytesWithoutCRIsTooLong) {
    ASSERT_TRUE(cable->Open(kPort));
    ReplyThrice(std::string(1024, '0'));
    std::string answer = "kept";
    EXPECT_EQ(cable->Session(GetTime(), &answer), 11);
    EXPECT_EQ(answer, "kept");
}

// A reply of the response code alone.
TEST_P(CableLibraryTest, LengthRules) {
    ASSERT_TRUE(cable->Open(kPort));
    std::string answer = "kept";
    // Nothing follows the response code. An expected length of 0 is therefore met, a length of 4
    // gives 9, and in interfaces 4 and 5 the flag 0x10 lets the same short reply through with an
    // empty answer.
    ReplyThrice("02\r");
    EXPECT_EQ(cable->Session({"14", "02", kCode, 0, 0, "", -1}, nullptr), 0);
    device.ClearFaults();
    ReplyThrice("02\r");
    EXPECT_EQ(cable->Session({"14", "02", kCode, 4, 0, "", -1}, &answer), 9);
    EXPECT_EQ(answer, "kept");
    if (cable->Interface >= 4) {
        device.ClearFaults();
        ReplyThrice("02\r");
        EXPECT_EQ(cable->Session({"14", "02", kCode, 4, 0x10, "", -1}, &answer), 0);
        EXPECT_EQ(answer, "");
    }
}

TEST_P(CableLibraryTest, ReadsCompareTheEchoByTheLibrarysRule) {
    ASSERT_TRUE(cable->Open(kPort));
    device.WriteMemory(0x0010, std::string(16, '\xAB'));
    struct TCase {
        const char* Data;
        // 36 is the 4 echoed address digits plus 2 * 16 digits of memory.
        int32_t AnsLen;
        int Memwire, Memwire4, Memwire5;
    };
    // Eight data digits: Memwire and Memwire4 compare 6 echo characters, of which the last two
    // are memory, not the length; Memwire5 compares the 4 it is told.
    const TCase cases[] = {{"00100010", 36, 10, 10, 0}, {"001010", 36, 0, 0, 0}};
    // In the first case the data is address 0010 and length 0010, and the reply goes on with
    // 0010ABAB. Six characters, 001000 against 0010AB, differ and give 10; four agree. In the
    // second case the length has only two digits, so leaving out two characters leaves exactly the
    // address, and all three libraries accept the reply.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        std::string answer = "kept";
        const int result = cable->Session({"01", "02", kCode, c.AnsLen, 0, c.Data, 4}, &answer);
        EXPECT_EQ(result, Is("Memwire") ? c.Memwire : Is("Memwire4") ? c.Memwire4 : c.Memwire5);
        std::string memory;
        for (int i = 0; i < 16; ++i)
            memory += "AB";
        EXPECT_EQ(answer, result == 0 ? "0010" + memory : "kept");
    }
}

// The echo rule of each library on replies given byte for byte.
TEST_P(CableLibraryTest, EchoRules) {
    ASSERT_TRUE(cable->Open(kPort));
    struct TCase {
        // The access code is empty in each case. That does no harm, because the queued reply is
        // sent as it stands and the simulator does not judge the request.
        TCall Call;
        const char* Reply;
        int Memwire, Memwire4, Memwire5;
    };
    // Result 10 means that the echo differs, also when the reply is too short for the comparison.
    // For "05" the data is 000002 and the reply carries 0000: comparing six characters fails,
    // while Memwire4's 6 - 2 = 4 agree. For "15" Memwire5 is told 2 and finds 12 equal to 12. For
    // "00" the echo FF does not match 01, which only Memwire5, told to compare nothing, lets pass.
    const TCase cases[] = {
        // "1E" echoes 4 characters in Memwire4; the others compare all 8 data characters.
        {{"1E", "1F", "", 4, 0, "ABCD1234", -1}, "1FABCD\r", 10, 0, 10},
        // "05" and "15" echo 2 characters less in Memwire4.
        {{"05", "06", "", 4, 0, "000002", -1}, "060000\r", 10, 0, 10},
        {{"15", "16", "", 2, 0, "1234", 2}, "1612\r", 10, 0, 0},
        // Memwire5 compares what it is told, nothing with 0.
        {{"00", "02", "", 2, 0, "0100", 0}, "02FF\r", 10, 10, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Call.Cmd);
        device.ClearFaults();
        ReplyThrice(c.Reply);
        std::string answer;
        const int result = cable->Session(c.Call, &answer);
        EXPECT_EQ(result, Is("Memwire") ? c.Memwire : Is("Memwire4") ? c.Memwire4 : c.Memwire5);
    }
}

TEST_P(CableLibraryTest, WriteReachesTheDeviceMemory) {
    ASSERT_TRUE(cable->Open(kPort));
    // The data is the address 0100 followed by the bytes 41 42 43, "ABC". In the recorded request
    // the access code stands between command and data: 00, 1234, 0100414243.
    EXPECT_EQ(cable->Session({"00", "02", kCode, 0, 0, "0100414243", -1}, nullptr), 0);
    EXPECT_EQ(device.ReadMemory(0x0100, 3), "ABC");
    EXPECT_EQ(device.Requests(), std::vector<std::string>{"0012340100414243"});
}

TEST_P(CableLibraryTest, AnswerMayBeTheDataString) {
    ASSERT_TRUE(cable->Open(kPort));
    device.WriteMemory(0x0020, "\x01\x02");
    std::string text = "002002";
    // Data and answer are the same variable, so the library must be done with the data before it
    // writes the answer. 002002 asks for 2 bytes at 0020; the answer is the address and the
    // memory, 4 + 2 * 2 = 8 digits.
    EXPECT_EQ(cable->Session({"01", "02", kCode, 8, 0, text, 4}, &text), 0);
    EXPECT_EQ(text, "00200102");
}

TEST_P(CableLibraryTest, BaudRateFollowsFlagBit7InInterfaces4And5) {
    // The open with the flag comes first, so the one without it also shows that the rate is set
    // anew by each open: interfaces 4 and 5 go back from 9600 to 115200, while interface 3 ignores
    // the flag.
    ASSERT_TRUE(cable->Open(kPort, CONN_9600));
    EXPECT_EQ(device.SlaveBaud(), cable->Interface >= 4 ? 9600u : 115200u);
    ASSERT_TRUE(cable->Open(kPort, 0));
    EXPECT_EQ(device.SlaveBaud(), 115200u);
    // Eight data bits, no parity, one stop bit and no hardware handshake. Line editing must be off
    // because it would hold input back until a line is complete, and echo because it would send
    // the device its own replies.
    const termios t = device.SlaveAttributes();
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
}

TEST_P(CableLibraryTest, OpeningTwiceLeavesOnePortAndClosingNone) {
    ASSERT_TRUE(cable->Open(kPort));
    // Opened again without a close in between: the library has to let its first port go, or two
    // descriptors would be counted.
    ASSERT_TRUE(cable->Open(kPort));
    EXPECT_EQ(LibraryPorts(), 1u);
    if (cable->Interface >= 4) {
        EXPECT_TRUE(cable->Lib.PL_Connected());
    }
    cable->Lib.PL_CloseConnections();
    EXPECT_EQ(LibraryPorts(), 0u);
    if (cable->Interface >= 4) {
        EXPECT_FALSE(cable->Lib.PL_Connected());
    }
    std::string answer;
    EXPECT_EQ(cable->Session(GetTime(), &answer), 1);
    cable->Lib.PL_CloseConnections(); // closing nothing is harmless
}

TEST_P(CableLibraryTest, AFailedOpenLeavesNoConnection) {
    std::ofstream(dir / "COM4") << "not a port";
    std::filesystem::create_symlink("/dev/null", dir / "COM5");
    // This simulator is never started. It only provides a terminal for COM6, which the holder then
    // keeps for itself.
    sim::TMemAccessSim busy;
    busy.LinkAs(dir.path(), 6);
    TCom holder((dir / "COM6").string(), TComBuild::Newer, std::chrono::milliseconds(0));
    ASSERT_TRUE(holder.IsOpen());
    // Missing, a plain file, not a terminal, held by another opener, no such number.
    for (const int32_t port : {200, 4, 5, 6, 0, 256, -1}) {
        SCOPED_TRACE(port);
        // Each round begins with a working connection, so that the failed open has something to
        // lose: it must give up the old port too and not fall back on it.
        ASSERT_TRUE(cable->Open(kPort));
        EXPECT_FALSE(cable->Open(port));
        EXPECT_EQ(LibraryPorts(), 0u);
        if (cable->Interface >= 4) {
            EXPECT_FALSE(cable->Lib.PL_Connected());
        }
        std::string answer;
        EXPECT_EQ(cable->Session(GetTime(), &answer), 1);
    }
    holder.Close();
    EXPECT_TRUE(cable->Open(6)); // free again
}

TEST_P(CableLibraryTest, UnloadingReleasesThePort) {
    ASSERT_TRUE(cable->Open(kPort));
    EXPECT_EQ(LibraryPorts(), 1u);
    // No PL_CloseConnections comes before this, so the library must close its port as it is
    // unloaded. Descriptors belong to the process, and one left open would still be counted after
    // the library is gone.
    cable.reset();
    EXPECT_EQ(LibraryPorts(), 0u);
    // A reload starts without a connection.
    cable = std::make_unique<TCableLibrary>(GetParam());
    std::string answer;
    EXPECT_EQ(cable->Session(GetTime(), &answer), 1);
}

// Memwire4 and Memwire5 take their settings folder, and with it the COM links, from the
// "Program" sub-folder when there is one; Memwire looks beside the program first, then there.
TEST_P(CableLibraryTest, PortLinksAreFoundBesideTheSettingsFile) {
    // Loaded again further down, once the sub-folder, the settings file and the links exist, so
    // that the library starts with the complete layout whatever it reads while loading.
    cable.reset();
    // The mixed spelling here and "com12" below make the library find names regardless of case on
    // a file system that tells them apart.
    std::filesystem::create_directory(dir / "pRoGrAm");
    std::ofstream(dir / "pRoGrAm" / "TOLVERN.INI") << "[Port]\r\nPort=12\r\n";
    sim::TMemAccessSim beside;
    sim::TMemAccessSim inProgram;
    // The versions serve as labels: the one that comes back tells which of the two links was
    // followed.
    beside.SetVersion(0x29, "0A0A0A");
    inProgram.SetVersion(0x29, "0B0B0B");
    beside.LinkAs(dir.path(), 12);
    std::filesystem::rename(dir / "COM12", dir / "com12");
    inProgram.LinkAs(dir / "pRoGrAm", 12);
    inProgram.LinkAs(dir / "pRoGrAm", 13); // only in "Program"
    beside.Start();
    inProgram.Start();
    cable = std::make_unique<TCableLibrary>(GetParam());
    // A failed open and a failed exchange return texts of their own, so a mismatch shows how far
    // the library got.
    const auto versionOn = [this](int32_t Port) {
        int32_t type = 0;
        std::string version;
        if (!cable->Open(Port)) return std::string("no port");
        if (cable->Lib.PL_GetDeviceVersion(&type, &version) != 0) return std::string("no answer");
        return version;
    };
    // COM12 exists in both places and so shows which is searched first. COM13 exists only in the
    // sub-folder and shows that Memwire goes on to it when it finds nothing beside the program.
    EXPECT_EQ(versionOn(12), cable->Interface >= 4 ? "0B0B0B" : "0A0A0A");
    EXPECT_EQ(versionOn(13), "0B0B0B");
}

TEST_P(CableLibraryTest, SendOnlyThenPollCollectsAHeldReply) {
    if (cable->Interface < 4) GTEST_SKIP() << "no session flags";
    ASSERT_TRUE(cable->Open(kPort));
    device.InjectFault(TSimFault::HoldBack);
    // 0x02 sends the request and returns without waiting for a reply, 0x04 below only reads, and
    // 0x10 allows an answer shorter than the 159 digits.
    const TCall status = {"0E", "0F", kCode, 159, 0x02 | 0x10, "", -1};
    std::string answer = "kept";
    EXPECT_EQ(cable->Session(status, &answer), 0);
    // The send-only call brings no reply to prove delivery, so the test waits until the device has
    // the request before it polls.
    ASSERT_TRUE(device.WaitForRequests(1, std::chrono::seconds(5)));
    TCall poll = status;
    poll.Flags = 0x04 | 0x10;
    EXPECT_EQ(cable->Session(poll, &answer), 2); // nothing yet, and no retry
    EXPECT_EQ(answer, "kept");
    device.ReleaseHeld();
    // The caller polls until the reply is there.
    int result = 2;
    // Only result 2, nothing received, keeps the loop going; success or another error ends it at
    // once. The limit keeps a lost reply from hanging the test. Polls send nothing, so the request
    // count is still 1 however often the loop runs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (result == 2 && std::chrono::steady_clock::now() < giveUp)
        result = cable->Session(poll, &answer);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(answer.size(), 159u);
    EXPECT_EQ(answer.substr(0, 5), "1F1F1");
    EXPECT_EQ(device.RequestCount(), 1u);
}

TEST(CableLibraryTexts, ResultTextsEndWithTheTable) {
    struct TCase {
        const char* Library;
        int32_t Code;
        const char* Text;
    };
    const TCase cases[] = {
        {"Memwire5", 16, "Wartość poza zakresem"},
        {"Memwire5", 17, "???"},
        {"Memwire5", 0, "OK"},
        {"Memwire4", 6, "Transmisja przerwana przez użytkownika"},
        {"Memwire4", 15, "Niespodziewane zakończenie połaczenia"},
        {"Memwire", 14, "Błędny kod dostępu"},
        {"Memwire", 15, "???"},
        {"Memwire", -1, "???"},
        {"Memwire", 256, "???"},
    };
    for (const TCase& c : cases) {
        // No port is opened: the texts need no connection.
        TProtocolLibrary lib(ProtocolLibrary(c.Library));
        EXPECT_EQ(lib.ResultDesc(c.Code), c.Text) << c.Library << " " << c.Code;
        // A null text must be accepted; all that is tested here is that the call returns.
        lib.PL_GetResultDesc(nullptr, c.Code);
    }
}

} // namespace
