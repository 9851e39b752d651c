// What the three interface-3 serial libraries share: identity, description, result texts,
// the connection rules and the line settings.
#include "PanelSim.h"
#include "Serial3Fixture.h"

#include <filesystem>

namespace {

struct TLibCase : TNamedCase {
    uint16_t ProtocolId;
    const char* Description;
    uint16_t Priority;
    int32_t LastCode;
    const char* LastText;
    uint32_t Baud;
};

// The tables differ in length, so the same text for wrong call parameters sits at 11 in Tolvwire
// and at 12 in Cmdwire.
const TLibCase kLibraries[] = {
    {{"Tolvwire"}, PROT_PANEL, "Tolvern", 0, 11, "Błąd parametrów wywołania", 9600},
    {{"Cmdwire"}, PROT_AT, "AT", 2, 12, "Błąd parametrów wywołania", 9600},
    {{"Bytewire"}, PROT_BYTEBYBYTE, "ByteByByte", 4, 10, "Błąd weryfikacji danych", 115200},
};

// Unlike TSimLibTest, this fixture attaches no device and opens no port, so tests can look at the
// library before any connection exists.
class Serial3Library : public ::testing::TestWithParam<TLibCase> {
protected:
    void SetUp() override {
        setenv("TOLVERN_APP_DIR", m_folder.path().c_str(), 1);
        m_lib = LoadInterface3(GetParam().Name);
        ASSERT_TRUE(m_lib);
    }
    void TearDown() override {
        m_lib.reset();
        unsetenv("TOLVERN_APP_DIR");
    }

    testsupport::TempDir m_folder;
    std::unique_ptr<testsupport::TProtocolLibrary> m_lib;
};

TEST_P(Serial3Library, DescribesItselfAsLocalProtocolLibraryOfInterface3) {
    const TLibraryIdInfo id = m_lib->TL_GetTolvLibraryInfo();
    EXPECT_EQ(id.Kind, LIB_KIND_PROTOCOL);
    EXPECT_EQ(id.Version, 3u);
    const RProtLibraryInfo3 info = m_lib->PL_GetProtLibraryInfo3();
    EXPECT_EQ(info.ProtocolId, GetParam().ProtocolId);
    EXPECT_EQ(GetShortString(info.Name), GetParam().Description);
    EXPECT_EQ(info.Transport, TRANSPORT_LOCAL);
    EXPECT_EQ(info.Priority, GetParam().Priority);
}

TEST_P(Serial3Library, ResultTextsEndWithTheTable) {
    EXPECT_EQ(m_lib->ResultDesc(0), "OK");
    EXPECT_EQ(m_lib->ResultDesc(1), "Błąd zapisu");
    EXPECT_EQ(m_lib->ResultDesc(GetParam().LastCode), GetParam().LastText);
    EXPECT_EQ(m_lib->ResultDesc(GetParam().LastCode + 1), "???");
    EXPECT_EQ(m_lib->ResultDesc(-1), "???");
    m_lib->PL_GetResultDesc(nullptr, 0); // no answer wanted
}

// Code 1 stands for the missing connection here, and neither the session nor the version query may
// touch the caller's variables.
TEST_P(Serial3Library, WithoutConnectionSessionsGiveOneAndLeaveOutputs) {
    std::string answer = "kept";
    EXPECT_EQ(m_lib->PL_DoCommSession("\x03", "\x04", "+", 0, 0, "", &answer), 1);
    EXPECT_EQ(answer, "kept");
    int32_t type = -5;
    std::string version = "kept";
    EXPECT_EQ(m_lib->PL_GetDeviceVersion(&type, &version), 1);
    EXPECT_EQ(type, -5);
    EXPECT_EQ(version, "kept");
}

TEST_P(Serial3Library, OpenFailsWithoutAPort) {
    // The dangling link still resolves to a path, so port 7 fails at the open itself, while 0 and
    // 256 fail because they have no path.
    std::filesystem::create_symlink(m_folder / "missing", m_folder / "COM7");
    EXPECT_FALSE(OpenPort(*m_lib, 7));
    EXPECT_FALSE(OpenPort(*m_lib, 0));
    EXPECT_FALSE(OpenPort(*m_lib, 256));
    // Failed opens must leave the library unconnected, so a session still gives 1.
    EXPECT_EQ(m_lib->PL_DoCommSession("\x03", "\x04", "+", 0, 0, "", nullptr), 1);
}

TEST_P(Serial3Library, OpensTheLinkedPortWithItsBaudRateAndReopens) {
    // The panel simulator serves all three libraries because no bytes are exchanged; it only
    // provides the line whose speed is read back after the open.
    sim::TPanelSim line;
    line.LinkAs(m_folder.path(), kSimPort);
    ASSERT_TRUE(OpenPort(*m_lib, kSimPort));
    EXPECT_EQ(line.SlaveBaud(), GetParam().Baud);
    // The port is opened exclusively: a second open succeeds only because the first
    // connection was closed before it.
    EXPECT_TRUE(OpenPort(*m_lib, kSimPort));
    m_lib->PL_CloseConnections();
    EXPECT_TRUE(OpenPort(*m_lib, kSimPort));
}

TEST_P(Serial3Library, UnloadingReleasesThePort) {
    sim::TPanelSim line;
    line.LinkAs(m_folder.path(), kSimPort);
    ASSERT_TRUE(OpenPort(*m_lib, kSimPort));
    // The old object must go before the new load. With both alive, dlopen would hand back the
    // library already in memory, nothing would be unloaded, and the test would prove nothing.
    m_lib.reset(); // unloaded without a close
    m_lib = LoadInterface3(GetParam().Name);
    ASSERT_TRUE(m_lib);
    // The port is opened exclusively, so this succeeds only if unloading closed the earlier
    // connection.
    EXPECT_TRUE(OpenPort(*m_lib, kSimPort));
}

INSTANTIATE_TEST_SUITE_P(Libraries, Serial3Library, ::testing::ValuesIn(kLibraries), TCaseName());

} // namespace
