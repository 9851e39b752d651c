// Exchanges of Memnet.so with the simulated network device: frames, sequence numbers, the
// cipher, the skip rules and the result codes.
#include "MemnetFrame.h"
#include "MemnetLibrary.h"

#include <vector>

using Fault = sim::NetDeviceSim::Fault;
using Transport = sim::NetDeviceSim::Transport;
using Options = sim::NetDeviceSim::Options;

namespace {

Options Udp() {
    return Options{};
}

// Setting the key is enough to cipher both ends: OpenDevice sees it and adds CONN_TWOFISH to the
// library's flags.
Options Ciphered(Transport transport = Transport::Udp) {
    Options o;
    o.transport = transport;
    o.key = TEST_KEY;
    return o;
}

Options Tcp() {
    Options o;
    o.transport = Transport::Tcp;
    return o;
}

} // namespace

TEST_F(MemnetTest, IdentifiesItselfAsNetworkMemoryAccessOfInterface3) {
    const TLibraryIdInfo id = lib.TL_GetTolvLibraryInfo();
    EXPECT_EQ(id.Kind, LIB_KIND_PROTOCOL);
    EXPECT_EQ(id.Version, 3u);
    // The pointer is bound as returning RProtLibraryInfo3, which dlsym cannot verify; the fields
    // make sense only if the library really has this interface.
    const RProtLibraryInfo3 info = lib.PL_GetProtLibraryInfo();
    EXPECT_EQ(info.ProtocolId, PROT_MEMNET);
    EXPECT_EQ(GetShortString(info.Name), "MemoryAccess over Network");
    EXPECT_EQ(info.Transport, TRANSPORT_NETWORK);
    EXPECT_EQ(info.Priority, 10);
}

TEST_F(MemnetTest, ResultTextsEndAt14) {
    // 14 is the last code with a text of its own; 15 probes just past the end and 255 far beyond
    // it.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "OK"},
        {2, "Błąd odczytu"},
        {13, "Niewłaściwa struktura pakietu"},
        {14, "Błędny kod dostępu"},
        {15, "???"},
        {255, "???"}};
    for (const auto& [code, text] : cases) {
        std::string desc;
        lib.PL_GetResultDesc(&desc, code);
        EXPECT_EQ(desc, text) << code;
    }
    // A null target has to be accepted; the check is that the call returns.
    lib.PL_GetResultDesc(nullptr, 0);
}

// The outputs start with values that no reply would give, so that a write to them on the failing
// path would show.
TEST_F(MemnetTest, WithoutConnectionSessionsGive1AndLeaveOutputsAlone) {
    std::string answer = "keep";
    EXPECT_EQ(lib.PL_DoCommSession("07", "08", "", 8, 0, "", &answer), 1);
    int32_t type = -5;
    std::string version = "keep";
    EXPECT_EQ(QueryVersion(type, version), 1);
    EXPECT_EQ(type, -5);
    EXPECT_EQ(version, "keep");
    EXPECT_EQ(answer, "keep");
}

TEST_F(MemnetTest, BadArgumentsGive8AndSendNothing) {
    auto& dev = OpenDevice(Udp());
    struct Case {
        std::string cmd, resp, code;
    };
    // Commands and response codes must have two characters, and an access code four or none. Each
    // case breaks one of these.
    const std::vector<Case> cases = {{"7", "08", ""},
                                     {"07", "8", ""},
                                     {"007", "08", ""},
                                     {"07", "08", "123"},
                                     {"07", "08", "12345"}};
    for (const auto& c : cases)
        EXPECT_EQ(lib.PL_DoCommSession(c.cmd, c.resp, c.code, 8, 0, "", nullptr), 8)
            << c.cmd << "/" << c.resp << "/" << c.code;
    // A request too long for the four-digit length field.
    EXPECT_EQ(lib.PL_DoCommSession("00", "02", "", 0, 0, std::string(70000, '0'), nullptr), 8);
    // The arguments are checked before anything is sent, so the device has seen no frame.
    EXPECT_TRUE(dev.Frames().empty());
}

TEST_F(MemnetTest, FirstVersionQueryAfterLoading) {
    auto& dev = OpenDevice(Udp());
    ExpectDefaultVersion();
    ASSERT_EQ(dev.Frames().size(), 1u);
    // 000A is 10, the number of characters after the length field. Then come 00 for a plain frame,
    // the sequence number 01, "07+", the command 07 and the closing bar. A session's access code
    // and data would stand between the command and the bar.
    EXPECT_EQ(dev.Frames()[0], "PG000A000107+07|");

    ExpectDefaultVersion();
    EXPECT_EQ(dev.Frames()[1], "PG000A000207+07|");
}

TEST_F(MemnetTest, SequenceWrapsAndLivesAcrossConnections) {
    OpenDevice(Udp());
    int32_t type = 0;
    std::string version;
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(QueryVersion(type, version), 0);
    // A new connection keeps counting.
    auto& dev = OpenDevice(Udp());
    // The new device has seen only queries 101 to 257, which makes 157 frames, with query i at
    // index i - 101.
    for (int i = 101; i <= 257; ++i)
        ASSERT_EQ(QueryVersion(type, version), 0);
    const auto frames = dev.PlainFrames();
    ASSERT_EQ(frames.size(), 157u);
    // Query 101 is hex 65, so the count went on from the first connection. The number has two hex
    // digits: query 255 gives FF, 256 wraps to 00 and 257 gives 01.
    EXPECT_EQ(SequenceOf(frames[0]), "65");
    EXPECT_EQ(SequenceOf(frames[255 - 101]), "FF");
    EXPECT_EQ(SequenceOf(frames[256 - 101]), "00");
    EXPECT_EQ(SequenceOf(frames[257 - 101]), "01");
}

TEST_F(MemnetTest, ReloadingStartsTheSequenceAgain) {
    OpenDevice(Udp());
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(QueryVersion(type, version), 0);
    // The sequence counter lives in the loaded library, not in the connection. It starts again
    // only because unloading really drops the library; a second handle kept open would keep the
    // count.
    lib.Unload();
    lib.Load();
    auto& dev = OpenDevice(Udp());
    ASSERT_EQ(QueryVersion(type, version), 0);
    EXPECT_EQ(dev.Frames().at(0), "PG000A000107+07|");
}

TEST_F(MemnetTest, TwofishIs128BitEcb) {
    // The published answer for the all-zero key and block.
    const uint8_t key[16] = {};
    uint8_t block[16] = {};
    memnet::EncryptBlocks(block, sizeof block, key);
    std::string hex;
    for (uint8_t b : block)
        hex += memnet::Hex(b, 2);
    EXPECT_EQ(hex, "9F589F5CF6122C32B6BFEC2F2AE8C35A");
    // Both functions work in place, so decrypting the same buffer must bring back the block it
    // started with.
    memnet::DecryptBlocks(block, sizeof block, key);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 16), std::vector<uint8_t>(16, 0));
}

TEST_F(MemnetTest, CipheredRequestAndReply) {
    auto& dev = OpenDevice(Ciphered());
    ExpectDefaultVersion();
    const std::string wire = dev.Frames().at(0);
    // The first 8 characters stay readable. 01 marks a ciphered frame where a plain one has 00,
    // and the length 0012 is 18: the two marker characters and 16 cipher bytes. The plain frame
    // has exactly 16 characters, one block, so it needs no padding.
    EXPECT_EQ(wire.substr(0, 8), "PG001201");
    EXPECT_EQ(wire.size(), 8u + 16u);
    EXPECT_EQ(dev.PlainFrames().at(0), "PG000A000107+07|");
}

TEST_F(MemnetTest, CipheredRequestIsPaddedWithSpaces) {
    Options o = Ciphered();
    o.accessCode = "4321";
    auto& dev = OpenDevice(o);
    // "00" + code + 10 data characters: a plain frame of 30 characters.
    EXPECT_EQ(lib.PL_DoCommSession("00", "02", "4321", 0, 0, "0010ABCDEF", nullptr), 0);
    const std::string wire = dev.Frames().at(0);
    // Twofish works on blocks of 16, so the 30 characters are filled up to 32. The length 0022 is
    // 34: the marker's 2 and the 32 cipher bytes.
    ASSERT_EQ(wire.size(), 8u + 32u);
    EXPECT_EQ(wire.substr(0, 8), "PG002201");
    // The access code must not be readable on the wire.
    EXPECT_EQ(wire.find("4321"), std::string::npos);
    // Decrypted here by hand, since the padding is what is being checked. The inner length 0018 is
    // 24, which runs to the bar and leaves out the two spaces.
    std::string plain = wire.substr(8);
    memnet::DecryptBlocks(reinterpret_cast<uint8_t*>(plain.data()), plain.size(), TEST_KEY.data());
    EXPECT_EQ(plain, "PG0018000107+0043210010ABCDEF|  ");
}

TEST_F(MemnetTest, HostIsResolvedOnceAndComparedAsAddress) {
    // Three spellings of 127.0.0.1. The replies come from that address, so comparing the sender
    // with the host's text would reject them.
    for (const std::string host : {"127.1", "localhost", "127.000.000.001"}) {
        sim::NetDeviceSim dev(Udp());
        ASSERT_TRUE(lib.PL_OpenConnection1(DeviceParams(dev.Port(), 0, 1, host))) << host;
        int32_t type = 0;
        std::string version;
        EXPECT_EQ(QueryVersion(type, version), 0) << host;
        lib.PL_CloseConnections();
    }
}

TEST_F(MemnetTest, MemoryWriteAndReadWithAccessCode) {
    Options o = Udp();
    o.accessCode = "1234";
    auto& dev = OpenDevice(o);
    EXPECT_EQ(lib.PL_DoCommSession("00", "02", "1234", 0, 0, "0010DEADBEEF", nullptr), 0);
    // The data is the address 0010 followed by the bytes DE AD BE EF, so 0x12 holds the third of
    // them.
    EXPECT_EQ(dev.Memory()[0x12], 0xBE);
    // The caller may pass one object as data and answer.
    std::string text = "001004";
    // "001004" asks for 4 bytes from address 0010. The answer repeats the address, so its length
    // is 4 + 8 = 12. With one object for both, the library must be done with the data before it
    // stores the answer.
    EXPECT_EQ(lib.PL_DoCommSession("01", "02", "1234", 12, 0, text, &text), 0);
    EXPECT_EQ(text, "0010DEADBEEF");
    std::string answer = "keep";
    // A wrong access code gives 14 and leaves the answer as it was.
    EXPECT_EQ(lib.PL_DoCommSession("01", "02", "9999", 12, 0, "001004", &answer), 14);
    EXPECT_EQ(answer, "keep");
}

TEST_F(MemnetTest, ReplyLineChecks) {
    OpenDevice(Udp());
    std::string answer;
    // Answer length other than expected; no answer wanted but too short a reply line.
    EXPECT_EQ(lib.PL_DoCommSession("07", "08", "", 6, 0, "", &answer), 9);
    EXPECT_EQ(lib.PL_DoCommSession("07", "08", "", 0, 0, "", nullptr), 0);
    // Wrong response code.
    EXPECT_EQ(lib.PL_DoCommSession("07", "09", "", 8, 0, "", &answer), 3);
    // Cmd "01" compares all its data but the last two characters.
    EXPECT_EQ(lib.PL_DoCommSession("01", "02", "", 8, 0, "001002", &answer), 0);
    EXPECT_EQ(answer, "00100000");
}

// One fault and the result code it must lead to. With answerWanted false the session gets a null
// answer, which changes the result for a denied access.
struct FaultCase {
    const char* name;
    Options options;
    Fault fault;
    int32_t expected;
    bool answerWanted = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class MemnetFaultTest : public MemnetTest, public ::testing::WithParamInterface<FaultCase> {};

// A fault either puts something to be skipped around a good reply, with result 0, or spoils the
// exchange, which then uses up all its attempts and leaves the answer alone.
TEST_P(MemnetFaultTest, VersionQueryUnderFault) {
    const FaultCase& c = GetParam();
    auto& dev = OpenDevice(c.options);
    dev.SetFault(c.fault);
    std::string answer = "keep";
    const int32_t rc =
        lib.PL_DoCommSession("07", "08", "", 8, 0, "", c.answerWanted ? &answer : nullptr);
    EXPECT_EQ(rc, c.expected);
    const auto frames = dev.PlainFrames();
    if (c.expected == 0) {
        // A single frame shows that the unwanted packets were skipped while waiting within the
        // first attempt, not overcome by asking again.
        EXPECT_EQ(frames.size(), 1u);
        EXPECT_EQ(answer, "29010203");
        return;
    }
    EXPECT_EQ(answer, "keep");
    // Three attempts, each with a number of its own.
    ASSERT_EQ(frames.size(), 3u);
    // With a new number for each attempt, a late reply to an earlier one can be told apart and
    // skipped.
    EXPECT_EQ(SequenceOf(frames[0]), "01");
    EXPECT_EQ(SequenceOf(frames[1]), "02");
    EXPECT_EQ(SequenceOf(frames[2]), "03");
}

// Result 2 stands for no acceptable reply in time; a foreign sender or the wrong cipher marker
// counts as that too. Codes 11 to 14 come from replies that were taken as the device's but were
// faulty or refused. A denied access gives 14 when an answer is wanted and 3 when none is.
INSTANTIATE_TEST_SUITE_P(
    Replies, MemnetFaultTest,
    ::testing::Values(FaultCase{"ForeignSender", Udp(), Fault::ForeignSender, 2},
                      FaultCase{"Silence", Udp(), Fault::Silence, 2},
                      FaultCase{"StaleSequence", Udp(), Fault::StaleSequence, 0},
                      FaultCase{"StaleSequenceTcp", Tcp(), Fault::StaleSequence, 0},
                      FaultCase{"StaleSequenceCiphered", Ciphered(), Fault::StaleSequence, 0},
                      FaultCase{"NoiseFirst", Udp(), Fault::NoiseFirst, 0},
                      FaultCase{"SplitReply", Udp(), Fault::SplitReply, 0},
                      FaultCase{"SplitReplyTcp", Tcp(), Fault::SplitReply, 0},
                      FaultCase{"BadLengthFirst", Udp(), Fault::BadLengthFirst, 0},
                      FaultCase{"FloodFirst", Udp(), Fault::FloodFirst, 0},
                      FaultCase{"OversizedBody", Udp(), Fault::OversizedBody, 11},
                      FaultCase{"OversizedBodyTcp", Tcp(), Fault::OversizedBody, 11},
                      FaultCase{"CipheredReplyWhenPlain", Udp(), Fault::WrongMarker, 2},
                      FaultCase{"PlainReplyWhenCiphered", Ciphered(), Fault::WrongMarker, 2},
                      FaultCase{"CipherNotBlocks", Ciphered(), Fault::CipherNotBlocks, 13},
                      FaultCase{"BadInnerLength", Ciphered(), Fault::BadInnerLength, 13},
                      FaultCase{"NonHex", Udp(), Fault::NonHex, 12},
                      FaultCase{"AccessDenied", Udp(), Fault::AccessDenied, 14},
                      FaultCase{"AccessDeniedNoAnswer", Udp(), Fault::AccessDenied, 3, false},
                      FaultCase{"AccessDeniedCipheredTcp", Ciphered(Transport::Tcp),
                                Fault::AccessDenied, 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemnetTest, EchoMustMatchTheData) {
    auto& dev = OpenDevice(Udp());
    dev.SetFault(Fault::WrongEcho);
    std::string answer;
    // The read compares "0010" with the start of the reply, and the changed echo gives 10. The
    // write in the next call is checked against its echo as well.
    EXPECT_EQ(lib.PL_DoCommSession("01", "02", "", 8, 0, "001002", &answer), 10);
    EXPECT_EQ(lib.PL_DoCommSession("00", "02", "", 0, 0, "0010AA", nullptr), 10);
    // A read with less than three data characters compares nothing.
    EXPECT_EQ(lib.PL_DoCommSession("01", "02", "", 0, 0, "0", nullptr), 0);
}
