// The launcher's device table: the look-up by code, version and marker, and the marks of
// the device list.
#include "platform/ProgramFile.h"
#include "qvConsts.h"

#include <gtest/gtest.h>

namespace {

TEST(LauncherDeviceTable, FindDeviceDefByCodeVersionAndMarker) {
    struct TCase {
        int64_t Code;
        const char* Version;
        const char* Marker;
        int Row;
    };
    const TCase cases[] = {
        {18, "0601", "", 5},
        {18, "0512", "", 7},
        {18, "05FF", "", 7},
        {18, "0600", "", 5},
        {18, "06", "", 5}, // equal to the lower bound
        {18, "", "", 5},   // no version: the first row with the code
        {18, "", "tolvern2009", 5},
        {18, "", "TolvernIII", 7},
        {18, "0700", "TolvernIII", -1}, // above row 7's upper bound
        {12, "", "Tolvern2009", -1},
        {12, "", "TOLVERNIII", 10},
        {41, "0203", "", 0},
        {0, "", "", -1},
        {16, "", "", -1},
        {274, "", "", -1}, // 0x112: only the low byte would match row 5
        {0x100000029, "", "", -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            FindDeviceDef(c.Code, QString::fromLatin1(c.Version), QString::fromLatin1(c.Marker)),
            c.Row)
            << c.Code << " " << c.Version << " " << c.Marker;
}

TEST(LauncherDeviceTable, FeatureMarksOfTheDeviceList) {
    const auto marks = [](int Row) {
        QStringList items;
        for (uint32_t bit : {dfSMS, dfCLIP, dfGPRS, dfEthernet})
            ShowFlagMark((DeviceDefs[static_cast<size_t>(Row)].Flags & bit) != 0, items);
        return items.join(QString());
    };
    EXPECT_EQ(marks(4), QStringLiteral("   *")); // Wavern
    for (int row : {9, 10, 11})
        EXPECT_EQ(marks(row), QStringLiteral("**  ")) << row;
    for (int row : {0, 1, 2, 3, 6})
        EXPECT_EQ(marks(row), QStringLiteral("*** ")) << row;
}

TEST(LauncherDeviceTable, ProgramFilesMapToTheExecutableNames) {
    EXPECT_EQ(PlatformProgramName(QStringLiteral("QX417.EXE")), QStringLiteral("QX417"));
    EXPECT_EQ(PlatformProgramName(QStringLiteral("Tolvern3.exe")), QStringLiteral("Tolvern3"));
    EXPECT_EQ(PlatformProgramName(QStringLiteral("QX417")), QStringLiteral("QX417"));
    EXPECT_EQ(PlatformProgramName(QStringLiteral(".EXE")), QStringLiteral(".EXE"));
}

} // namespace
