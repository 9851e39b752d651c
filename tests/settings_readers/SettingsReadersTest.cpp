// The programs' TIniFile and the protocol libraries' TIniReader read one shared settings
// file: they must find the same values in it, whatever its line ends and blanks.
#include "TestPaths.h"

#include "foundation/IniFile.h"
#include "protocols/common/IniReader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct TFileCase {
    const char* Name;
    const char* Text;
};

class SettingsReadersTest : public ::testing::TestWithParam<TFileCase> {
protected:
    void SetUp() override { std::ofstream(path, std::ios::binary) << GetParam().Text; }
    testsupport::TempDir dir;
    std::string path = (dir / "TOLVERN.INI").string();
};

TEST_P(SettingsReadersTest, BothReadersFindTheSameValues) {
    const TIniFile ini(QString::fromStdString(path));
    const TIniReader reader(path);
    for (const char* key : {"Delay", "Baud"}) {
        EXPECT_EQ(ini.ReadString("Port", key, "-").toStdString(),
                  reader.ReadString("Port", key, "-"))
            << key;
    }
    EXPECT_EQ(reader.ReadInteger("Port", "Delay", -1), 10);
    EXPECT_EQ(reader.ReadString("Port", "Baud", "-"), "9600");
    // The second section of a name is not read.
    EXPECT_EQ(reader.ReadString("Port", "Later", "-"), "-");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReadersTest,
    ::testing::Values(
        TFileCase{"CrLf", "[Port]\r\nDelay=10\r\nBaud=9600\r\n[port]\r\nLater=1\r\n"},
        TFileCase{"Lf", "[Port]\nDelay=10\nBaud=9600\n[port]\nLater=1\n"},
        TFileCase{"Cr", "[Port]\rDelay=10\rBaud=9600\r[port]\rLater=1\r"},
        TFileCase{"Mixed", "x\r[Port]\n\rDelay=10\r\n\nBaud=9600\r[port]\nLater=1"},
        TFileCase{"Blanks",
                  "[\vPort\xA0]\r\n\fDelay\xA0=\v10\xA0\r\nBaud = 9600\t\r\n[port]\r\nLater=1"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
