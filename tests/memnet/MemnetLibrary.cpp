/*
 * Loads the Memnet shared library at run time, binds its exports to typed function pointers and
 * gives the tests a fixture and resource counters. SetUp puts a setting in the environment and
 * loads the library; OpenDevice then starts a simulated device and connects the library to its
 * port, after which the query helpers can run. The counters read /proc/self, so a test can compare
 * threads and descriptors before and after a connection.
 */
#include "MemnetLibrary.h"

#include <chrono>
#include <thread>

#include "TestPaths.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace {

// F is deduced from the field, so the cast follows its declared type; dlsym checks no signatures.
// A failed ASSERT leaves only Bind, so Load goes on to bind the other names.
template <typename F> void Bind(void* handle, const char* name, F& target) {
    target = reinterpret_cast<F>(dlsym(handle, name));
    ASSERT_NE(target, nullptr) << name;
}

// Reading /proc/self/fd opens a descriptor that is itself listed. Both sides of a comparison
// include it, so it cancels out.
size_t EntriesOf(const char* folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

const sim::NetDeviceSim::Key TEST_KEY = {0x3A, 0x11, 0x7C, 0x42, 0x90, 0x05, 0xE8, 0x6D,
                                         0xB3, 0x27, 0x5F, 0xC4, 0x18, 0xA9, 0x0E, 0x71};

void MemnetLibrary::Load() {
    const auto path = testsupport::ProtocolLibrary("Memnet");
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Returning here keeps a null handle from dlsym, which would take it as a search of the global
    // scope.
    ASSERT_NE(m_handle, nullptr) << dlerror();
    Bind(m_handle, "TL_GetTolvLibraryInfo", TL_GetTolvLibraryInfo);
    Bind(m_handle, "PL_GetProtLibraryInfo", PL_GetProtLibraryInfo);
    Bind(m_handle, "PL_OpenConnection1", PL_OpenConnection1);
    Bind(m_handle, "PL_CloseConnections", PL_CloseConnections);
    Bind(m_handle, "PL_DoCommSession", PL_DoCommSession);
    Bind(m_handle, "PL_GetResultDesc", PL_GetResultDesc);
    Bind(m_handle, "PL_GetDeviceVersion", PL_GetDeviceVersion);
}

// Clearing the handle makes a second call harmless, such as the destructor's after a test has
// unloaded. The function pointers keep their old addresses, so call nothing through them until
// Load() has run again.
void MemnetLibrary::Unload() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

TConnectionParams DeviceParams(int32_t port, uint8_t flags, uint8_t timeout,
                               const std::string& host) {
    TConnectionParams p{};
    SetShortString(p.Host, host);
    p.RemotePort = port;
    p.LocalPort = 0;
    p.Flags = flags;
    p.Timeout = timeout;
    // The key is filled in whatever the flags say; OpenDevice sets CONN_TWOFISH only for a device
    // that has a key.
    std::copy(TEST_KEY.begin(), TEST_KEY.end(), p.Key);
    return p;
}

// In "PG000A000107+07|" the characters at 8 and 9 are "01". A frame shorter than 8 characters
// makes substr throw.
std::string SequenceOf(const std::string& plainFrame) {
    return plainFrame.substr(8, 2);
}

size_t ThreadCount() {
    return EntriesOf("/proc/self/task");
}

namespace {

// Count() once it equals expected, or after a second of waiting for it.
size_t CountNear(size_t (*Count)(), size_t expected) {
    size_t n = Count();
    // 200 pauses of 5 ms make the second. A count that fits at once costs no pause, and after the
    // last one the real count is returned, so a failing test shows it.
    for (int i = 0; i < 200 && n != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        n = Count();
    }
    return n;
}

} // namespace

size_t ThreadCountNear(size_t expected) {
    // A joined thread can stay listed in /proc for a moment; a starting one can lag.
    return CountNear(ThreadCount, expected);
}

size_t OpenFdCount() {
    return EntriesOf("/proc/self/fd");
}

size_t OpenFdCountNear(size_t expected) {
    return CountNear(OpenFdCount, expected);
}

void MemnetTest::SetUp() {
    setenv("TOLVERN_MEMNET_SECOND_MS", SECOND_MS, 1);
    lib.Load();
}

// The new device is built before the old one is destroyed, and references from earlier calls end
// with the old one. The open is checked with EXPECT because ASSERT cannot be used in a function
// that returns a value.
sim::NetDeviceSim& MemnetTest::OpenDevice(sim::NetDeviceSim::Options options, uint8_t timeout) {
    uint8_t flags = 0;
    if (options.transport == sim::NetDeviceSim::Transport::Tcp) flags |= CONN_TCP;
    if (options.key) flags |= CONN_TWOFISH;
    device = std::make_unique<sim::NetDeviceSim>(options);
    EXPECT_TRUE(lib.PL_OpenConnection1(DeviceParams(device->Port(), flags, timeout)));
    return *device;
}

int32_t MemnetTest::QueryVersion(int32_t& type, std::string& version) {
    return lib.PL_GetDeviceVersion(&type, &version);
}

void MemnetTest::ExpectDefaultVersion() {
    int32_t type = 0;
    std::string version;
    ASSERT_EQ(QueryVersion(type, version), 0);
    // The reply data is "29010203": the first two hex digits, 0x29, are 41, and the rest is the
    // version text.
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "010203");
}
