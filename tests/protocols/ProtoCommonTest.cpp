// The pieces every protocol library shares: settings file, folders, COM port paths.
#include "TestPaths.h"
#include "protocols/common/ComPort.h"
#include "protocols/common/IniReader.h"
#include "protocols/common/LibTools.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testsupport::TempDir;

TEST(IniReader, ProfileRules) {
    TempDir dir;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the reader opens it.
    std::ofstream(dir / "TOLVERN.INI") << "[Other]\r\nPort=9\r\n"
                                          "[port]\r\n Port = 3 \r\nPORT=4\r\nDelay=$10\r\n"
                                          "Name=\"quoted\"\r\nBad=12x\r\n"
                                          "[PORT]\r\nTimeout=7\r\n";
    const TIniReader ini((dir / "TOLVERN.INI").string());
    // The key is written " Port = 3 ", so blanks around key and value are dropped. Port=9 under
    // [Other] must not leak into this section.
    EXPECT_EQ(ini.ReadInteger("Port", "port", 0), 3);   // letter case, first key wins
    EXPECT_EQ(ini.ReadInteger("PORT", "Delay", 0), 16); // hexadecimal
    EXPECT_EQ(ini.ReadString("Port", "Name", ""), "quoted");
    // The whole text has to be a number. The leading 12 of "12x" is not used, and the caller's
    // default comes back.
    EXPECT_EQ(ini.ReadInteger("Port", "Bad", -5), -5);     // not a number
    EXPECT_EQ(ini.ReadInteger("Port", "Timeout", 10), 10); // only the first section counts
    EXPECT_EQ(ini.ReadString("Missing", "Port", "d"), "d");
    // A missing file is no error: construction succeeds and reads give their defaults.
    const TIniReader none((dir / "none.ini").string());
    EXPECT_EQ(none.ReadInteger("Port", "Port", 1), 1);
}

TEST(IniReader, Integers) {
    struct TCase {
        const char* Text;
        bool Ok;
        int32_t Value;
    };
    // Hexadecimal takes the full 32-bit pattern, so $FFFFFFFF becomes -1, while decimal stops at
    // INT32_MAX and refuses 2147483648. A prefix without digits is refused too.
    const TCase cases[] = {{"0", true, 0},
                           {"-12", true, -12},
                           {"0x1F", true, 31},
                           {"$FFFFFFFF", true, -1},
                           {"2147483647", true, INT32_MAX},
                           {"2147483648", false, 0},
                           {"", false, 0},
                           {"1.5", false, 0},
                           {"$", false, 0}};
    for (const TCase& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(ParseInteger(c.Text, v), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

TEST(LibFolders, ProgramSubfolderWithFallback) {
    TempDir dir;
    const std::string root = dir.path().string() + "/";
    EXPECT_EQ(SettingsFolderOf(root, true), root); // no "Program" folder yet
    std::filesystem::create_directory(dir / "PROGRAM");
    // The folder is found whatever its letter case, and the result keeps the spelling on disk,
    // since later opens on a case-sensitive file system need it.
    EXPECT_EQ(SettingsFolderOf(root, true), root + "PROGRAM/");
    EXPECT_EQ(SettingsFolderOf(root, false), root);
}

TEST(LibFolders, ProgramFolderFromTheEnvironment) {
    TempDir dir;
    // The variable belongs to the whole process, so it must be unset again before the fallback
    // below can be tested.
    setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
    EXPECT_EQ(LoadingProgramFolder(), dir.path().string() + "/");
    unsetenv("TOLVERN_APP_DIR");
    const std::string own = LoadingProgramFolder();
    EXPECT_EQ(own.back(), '/');
    // Without the variable the folder must hold an entry named protocol_tests, so renaming that
    // entry breaks this check.
    EXPECT_TRUE(std::filesystem::exists(own + "protocol_tests"));
}

TEST(ComPort, LinkBesideTheSettingsFileElseTheSystemPort) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    std::filesystem::create_symlink("/dev/null", dir / "COM3");
    std::filesystem::create_symlink("/dev/null", dir / "com12");
    EXPECT_EQ(ComPortPath(folder, 3), folder + "COM3");
    // A folder given without its final slash works too, and the link is matched in lower case.
    EXPECT_EQ(ComPortPath(dir.path().string(), 12), folder + "com12");
    // Without a link, port N maps to /dev/ttyS(N-1), so port 1 gives ttyS0. Numbers outside 1 to
    // 255 give an empty path.
    EXPECT_EQ(ComPortPath(folder, 1), "/dev/ttyS0");
    EXPECT_EQ(ComPortPath(folder, 10), "/dev/ttyS9");
    EXPECT_EQ(ComPortPath(folder, 255), "/dev/ttyS254");
    EXPECT_EQ(ComPortPath(folder, 0), "");
    EXPECT_EQ(ComPortPath(folder, 256), "");
    // The folders in order: the settings folder, then "Program" beside the program.
    std::filesystem::create_directory(dir / "Program");
    // COM3 now exists in both folders and COM4 in the second alone, which separates "first folder
    // wins" from "search goes on".
    std::filesystem::create_symlink("/dev/zero", dir / "Program" / "COM3");
    std::filesystem::create_symlink("/dev/zero", dir / "Program" / "COM4");
    const std::vector<std::string> beside = ComPortFolders(folder, false);
    EXPECT_EQ(beside, (std::vector<std::string>{folder, folder + "Program/"}));
    EXPECT_EQ(ComPortFolders(folder, true), std::vector<std::string>{folder + "Program/"});
    EXPECT_EQ(ComPortPath(beside, 3), folder + "COM3");
    EXPECT_EQ(ComPortPath(beside, 4), folder + "Program/COM4");
    // The com12 link lies in the settings folder, which is not searched here, so port 12 falls
    // back to ttyS11.
    EXPECT_EQ(ComPortPath(ComPortFolders(folder, true), 12), "/dev/ttyS11");
    // A dangling link still names the port (opening it then fails).
    std::filesystem::create_symlink(dir / "gone", dir / "COM5");
    EXPECT_EQ(ComPortPath(folder, 5), folder + "COM5");
}

} // namespace
