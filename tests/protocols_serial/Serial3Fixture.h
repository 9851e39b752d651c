#pragma once
// The fixture of the interface-3 serial library tests: the built library loaded by path,
// its settings folder a fresh temporary folder where COM3 is linked to a simulated device.
#include "ProtocolLibrary.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// The COM port number the fixtures give their simulated device.
constexpr int32_t kSimPort = 3;

// Opens COM port Number through PL_OpenConnection1 (the record all zero but LocalPort).
bool OpenPort(testsupport::TProtocolLibrary& Lib, int32_t Number);
// Loads the built library Name, failing the test when an export of interface 3 is missing.
std::unique_ptr<testsupport::TProtocolLibrary> LoadInterface3(const std::string& Name);

template <class TSim> class TSimLibTest : public ::testing::Test {
protected:
    explicit TSimLibTest(const std::string& Name) : m_name(Name) {}

    void SetUp() override {
        setenv("TOLVERN_APP_DIR", m_folder.path().c_str(), 1);
        // A silent device costs 150 ms per read instead of a second.
        setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "150", 1);
        m_sim.LinkAs(m_folder.path(), kSimPort);
        m_sim.Start();
        m_lib = LoadInterface3(m_name);
        ASSERT_TRUE(m_lib);
        ASSERT_TRUE(OpenPort(*m_lib, kSimPort));
    }
    void TearDown() override {
        m_lib.reset();
        m_sim.Stop();
        unsetenv("TOLVERN_APP_DIR");
        unsetenv("TOLVERN_COMM_READ_TIMEOUT_MS");
    }

    testsupport::TProtocolLibrary& Lib() { return *m_lib; }

    std::string m_name;
    testsupport::TempDir m_folder;
    TSim m_sim;
    std::unique_ptr<testsupport::TProtocolLibrary> m_lib;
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

// Bytes written as a string from a list of byte values.
std::string Bytes(std::initializer_list<int> Values);
