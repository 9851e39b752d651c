// Opening and closing Memnet.so: what an open needs, and that no thread or socket outlives a
// connection or the loaded library.
#include "MemnetLibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using Transport = sim::NetDeviceSim::Transport;
using Options = sim::NetDeviceSim::Options;

namespace {

// A socket bound to a loopback port and kept from listening; closed with the object.
class BoundPort {
public:
    // The port stays zero in the address, so the system picks a free one, and getsockname reads
    // back which. Holding the socket keeps other programs from taking the port during the test.
    explicit BoundPort(int type, uint32_t address = INADDR_LOOPBACK)
        : m_fd(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(address);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~BoundPort() { close(m_fd); }
    uint16_t port() const { return m_port; }

private:
    int m_fd;
    uint16_t m_port = 0;
};

int32_t Version(MemnetLibrary& lib) {
    int32_t type = 0;
    std::string version;
    return lib.PL_GetDeviceVersion(&type, &version);
}

} // namespace

TEST_F(MemnetTest, TcpWithoutListenerDoesNotOpen) {
    BoundPort closed(SOCK_STREAM);
    // The port is bound but nobody listens on it, so a TCP connect is refused at once.
    EXPECT_FALSE(lib.PL_OpenConnection1(DeviceParams(closed.port(), CONN_TCP)));
    // 1 is the result of a query without a connection: the failed open must leave none behind.
    EXPECT_EQ(Version(lib), 1);
}

TEST_F(MemnetTest, OpenFailsWhenTheLocalPortIsTaken) {
    // Flags of 0 mean UDP, so the port is taken with a datagram socket. INADDR_ANY takes it on all
    // local addresses, so the clash does not depend on the one the library binds to.
    BoundPort taken(SOCK_DGRAM, INADDR_ANY);
    TConnectionParams p = DeviceParams(9, 0);
    p.LocalPort = taken.port();
    EXPECT_FALSE(lib.PL_OpenConnection1(p));
}

TEST_F(MemnetTest, OpenFailsOnAnUnusableRecord) {
    // Each record breaks one thing: an empty host, remote port 0, a remote port above 65535, and a
    // negative local port.
    EXPECT_FALSE(lib.PL_OpenConnection1(DeviceParams(9, 0, 1, "")));
    EXPECT_FALSE(lib.PL_OpenConnection1(DeviceParams(0, 0)));
    EXPECT_FALSE(lib.PL_OpenConnection1(DeviceParams(70000, 0)));
    TConnectionParams p = DeviceParams(9, 0);
    p.LocalPort = -1;
    EXPECT_FALSE(lib.PL_OpenConnection1(p));
}

TEST_F(MemnetTest, ReopeningKeepsOneListener) {
    sim::NetDeviceSim dev(Options{});
    // Counted with the simulator already running, so the difference measured later is the
    // library's own thread.
    const size_t before = ThreadCountNear(ThreadCount());
    ASSERT_TRUE(lib.PL_OpenConnection1(DeviceParams(dev.Port())));
    const size_t fds = OpenFdCount();
    // Opened again without closing. The thread count must stay at one more than before and the
    // descriptors at the first open's number, so the new connection replaces the old one.
    ASSERT_TRUE(lib.PL_OpenConnection1(DeviceParams(dev.Port())));
    EXPECT_EQ(ThreadCountNear(before + 1), before + 1);
    EXPECT_EQ(OpenFdCountNear(fds), fds);
    EXPECT_EQ(Version(lib), 0);
    lib.PL_CloseConnections();
    EXPECT_EQ(ThreadCountNear(before), before);
    EXPECT_EQ(Version(lib), 1);
}

class MemnetCycleTest : public MemnetTest, public ::testing::WithParamInterface<Transport> {};

TEST_P(MemnetCycleTest, AThousandConnectionsLeaveNothingBehind) {
    // Both counts are taken before the simulator exists and compared after the inner block has
    // destroyed it, so what either side leaves behind would show.
    const size_t threads = ThreadCount();
    const size_t fds = OpenFdCount();
    {
        Options o;
        o.transport = GetParam();
        o.key = TEST_KEY;
        sim::NetDeviceSim dev(o);
        const uint8_t flags = CONN_TWOFISH | (GetParam() == Transport::Tcp ? CONN_TCP : 0);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(lib.PL_OpenConnection1(DeviceParams(dev.Port(), flags))) << i;
            // A full exchange in each round means that the connection being closed has really been
            // used, cipher included.
            ASSERT_EQ(Version(lib), 0) << i;
            lib.PL_CloseConnections();
        }
    }
    EXPECT_EQ(ThreadCountNear(threads), threads);
    EXPECT_EQ(OpenFdCountNear(fds), fds);
}

INSTANTIATE_TEST_SUITE_P(Transports, MemnetCycleTest,
                         ::testing::Values(Transport::Udp, Transport::Tcp), [](const auto& info) {
                             // The returned text becomes the end of the test's name, so it has to
                             // be unique within the suite.
                             return info.param == Transport::Udp ? "Udp" : "Tcp";
                         });

TEST_F(MemnetTest, UnloadingClosesAnOpenConnection) {
    const size_t threads = ThreadCount();
    const size_t fds = OpenFdCount();
    {
        sim::NetDeviceSim dev(Options{});
        ASSERT_TRUE(lib.PL_OpenConnection1(DeviceParams(dev.Port())));
        ASSERT_EQ(Version(lib), 0);
        // Unloaded with the connection open and no PL_CloseConnections: the unloading itself has
        // to stop the thread and close the socket. The fixture's destructor later finds a null
        // handle and does nothing.
        lib.Unload();
    }
    EXPECT_EQ(ThreadCountNear(threads), threads);
    EXPECT_EQ(OpenFdCountNear(fds), fds);
}

TEST_F(MemnetTest, TimeoutZeroCountsAsTwoSeconds) {
    // One second counts as 20 ms here; three attempts each wait the whole time-out.
    using namespace std::chrono;
    for (const auto& [timeout, least] : {std::pair{0, 120}, std::pair{5, 300}}) {
        // OpenDevice replaces the device of the previous round, so the fault has to be set again
        // on the new one.
        auto& dev = OpenDevice(Options{}, static_cast<uint8_t>(timeout));
        dev.SetFault(sim::NetDeviceSim::Fault::Silence);
        const auto start = steady_clock::now();
        EXPECT_EQ(Version(lib), 2);
        EXPECT_GE(duration_cast<milliseconds>(steady_clock::now() - start).count(), least)
            << timeout;
    }
}
