#pragma once
// A protocol library of interface 3 loaded by path, as a program binds it, and a test
// fixture that puts a simulated device on its COM port.
#include "TestPaths.h"
#include "foundation/ProtIface.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

class TProtLib3 {
public:
    // Loads the built library Name ("Tolvwire") and binds every export; a missing one fails
    // the test.
    explicit TProtLib3(const std::string& Name);
    ~TProtLib3(); // unloads
    TProtLib3(const TProtLib3&) = delete;
    TProtLib3& operator=(const TProtLib3&) = delete;

    bool Loaded() const { return m_handle != nullptr; }

    TL_GetTolvLibraryInfo_t GetTolvLibraryInfo = nullptr;
    PL_GetProtLibraryInfo3_t GetProtLibraryInfo = nullptr;
    PL_OpenConnection1_t OpenConnection1 = nullptr;
    PL_CloseConnections_t CloseConnections = nullptr;
    PL_DoCommSession3_t DoCommSession = nullptr;
    PL_GetResultDesc_t GetResultDescFn = nullptr;
    PL_GetDeviceVersion_t GetDeviceVersion = nullptr;

    // Opens COM port Number (the connection record all zero but LocalPort).
    bool Open(int32_t Number);
    std::string ResultDesc(int32_t Code);

private:
    void* m_handle = nullptr;
};

// The COM port number the fixtures give their simulated device.
constexpr int32_t kSimPort = 3;

// Loads library Name with the settings folder in a fresh temporary folder, where COM3 is
// linked to the device TSim; read time-outs shortened for tests.
template <class TSim> class TSimLibTest : public ::testing::Test {
protected:
    explicit TSimLibTest(const std::string& Name) : m_name(Name) {}

    void SetUp() override {
        setenv("TOLVERN_APP_DIR", m_folder.path().c_str(), 1);
        setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "150", 1);
        m_sim.LinkAs(m_folder.path(), kSimPort);
        m_sim.Start();
        m_lib = std::make_unique<TProtLib3>(m_name);
        ASSERT_TRUE(m_lib->Loaded());
        ASSERT_TRUE(m_lib->Open(kSimPort));
    }
    void TearDown() override {
        m_lib.reset();
        m_sim.Stop();
        unsetenv("TOLVERN_APP_DIR");
        unsetenv("TOLVERN_COMM_READ_TIMEOUT_MS");
    }

    TProtLib3& Lib() { return *m_lib; }

    std::string m_name;
    testsupport::TempDir m_folder;
    TSim m_sim;
    std::unique_ptr<TProtLib3> m_lib;
};

// A case of a parameterised test, shown by its name rather than its bytes.
struct TNamedCase {
    const char* Name;
};
inline std::ostream& operator<<(std::ostream& Out, const TNamedCase& Case) {
    return Out << Case.Name;
}
// Names the instances of a parameterised test by their cases.
struct TCaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& Info) const {
        return Info.param.Name;
    }
};

// Bytes written as a string ("\x06\x44" and so on) from a list of byte values.
std::string Bytes(std::initializer_list<int> Values);
