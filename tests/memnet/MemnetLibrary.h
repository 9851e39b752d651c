#pragma once
// The built Memnet.so loaded by path, its exports bound by name, and a fixture that runs it
// against the simulated network device.
#include "NetDeviceSim.h"
#include "foundation/ProtIface.h"

#include <gtest/gtest.h>

#include <string>

class MemnetLibrary {
public:
    MemnetLibrary() = default;
    ~MemnetLibrary() { Unload(); }
    MemnetLibrary(const MemnetLibrary&) = delete;
    MemnetLibrary& operator=(const MemnetLibrary&) = delete;

    // Loads the library and binds every export; a missing one fails the test.
    void Load();
    void Unload();
    bool Loaded() const { return m_handle != nullptr; }

    TL_GetTolvLibraryInfo_t TL_GetTolvLibraryInfo = nullptr;
    PL_GetProtLibraryInfo3_t PL_GetProtLibraryInfo = nullptr;
    PL_OpenConnection1_t PL_OpenConnection1 = nullptr;
    PL_CloseConnections_t PL_CloseConnections = nullptr;
    PL_DoCommSession3_t PL_DoCommSession = nullptr;
    PL_GetResultDesc_t PL_GetResultDesc = nullptr;
    PL_GetDeviceVersion_t PL_GetDeviceVersion = nullptr;

private:
    void* m_handle = nullptr;
};

// The key both sides use when the cipher is on.
extern const sim::NetDeviceSim::Key TEST_KEY;

// Connection record for a device on 127.0.0.1 (or `host`) at `port`; the library listens
// on a port of the system's choice.
TConnectionParams DeviceParams(int32_t port, uint8_t flags = 0, uint8_t timeout = 1,
                               const std::string& host = "127.0.0.1");

// The sequence number of a plain request frame.
std::string SequenceOf(const std::string& plainFrame);

// Entries of /proc/self/task and /proc/self/fd.
size_t ThreadCount();
// ThreadCount() once it equals expected, or after a second of waiting for it.
size_t ThreadCountNear(size_t expected);
size_t OpenFdCount();
// OpenFdCount() once it equals expected, or after a second of waiting for it (another thread
// of the test, the simulator's or the sanitizer's, can hold a descriptor for a moment).
size_t OpenFdCountNear(size_t expected);

class MemnetTest : public ::testing::Test {
protected:
    // Short seconds for the connection's time-out: 1 s counts as 20 ms.
    static constexpr const char* SECOND_MS = "100";

    void SetUp() override;

    // A device with the given transport and cipher, and the library opened to it.
    sim::NetDeviceSim& OpenDevice(sim::NetDeviceSim::Options options, uint8_t timeout = 1);
    // The version query: the result code, with `type` and `version` set on 0.
    int32_t QueryVersion(int32_t& type, std::string& version);
    // The version query gives 0 with the simulator's type 0x29 and version "010203".
    void ExpectDefaultVersion();

    MemnetLibrary lib;
    std::unique_ptr<sim::NetDeviceSim> device;
};
