// The device tables of the four standalone programs and their event names.
#include "standalone/common/DeviceTables.h"
#include "foundation/MAFTools.h"
#include "standalone/common/EventNames.h"

#include "MemAccessSim.h"

#include <gtest/gtest.h>

namespace {

TEST(StandaloneTables, OperationSlotsFollowTheMapAndQX273HasNoStatus) {
    const struct {
        TStandaloneModel Model;
        int StatusRow;
        int StatusAnsLen;
    } cases[] = {{TStandaloneModel::QX391, 7, 56},
                 {TStandaloneModel::QX652, 7, 46},
                 {TStandaloneModel::QX658, 7, 43},
                 {TStandaloneModel::QX273, -1, 0}};
    for (const auto& c : cases) {
        InitStandaloneTables(c.Model);
        int row = 0;
        EXPECT_TRUE(FindOperation(osGet, row));
        EXPECT_EQ(row, 2);
        EXPECT_EQ(CommOpRecs[row].Cmd, std::string("01"));
        // A failed search returns false and also sets row to -1, which is why the answer length
        // below is looked up only for a row of 0 or more.
        EXPECT_EQ(FindOperation(osGetStatus, row), c.StatusRow >= 0);
        EXPECT_EQ(row, c.StatusRow);
        if (row >= 0) {
            EXPECT_EQ(CommOpRecs[row].AnsLen, c.StatusAnsLen);
        }
        // For the three models with a status, row still holds 7 here, so the -1 expected next
        // shows that a failed search overwrites an earlier result.
        EXPECT_FALSE(FindOperation(7, row));
        EXPECT_EQ(row, -1);
        EXPECT_EQ(DeviceRecord.Capabilities, 0x3Eu);
        EXPECT_EQ(DeviceRecord.ProtocolMask, 0xE0u);
    }
}

// InitStandaloneTables fills shared tables, so each group of checks holds for the model set up
// just before it; a check moved across such a call would test another model.
TEST(StandaloneTables, IdentityCountsAndMapOfEachModel) {
    InitStandaloneTables(TStandaloneModel::QX391);
    EXPECT_EQ(DeviceRecord.DeviceCode, 26);
    EXPECT_EQ(GetShortString(DeviceRecord.Name), "QX-391");
    EXPECT_EQ(MemoryMap.AccessCodeAddress, 0x3F22);
    EXPECT_EQ(MemoryMap.ConfigIdAddress, 0x3F0E);
    EXPECT_EQ(MemoryMap.EventSize, 8);
    EXPECT_EQ(MemoryMap.EventsPerBlock, 5);
    EXPECT_EQ(DeviceCounts.FeatureFlags, 0x4C);
    InitStandaloneTables(TStandaloneModel::QX652);
    EXPECT_EQ(DeviceRecord.DeviceCode, 34);
    EXPECT_EQ(MemoryMap.FirstAddress, 0x0018);
    EXPECT_EQ(MemoryMap.LastAddress, 0x0CB4);
    EXPECT_EQ(CommOpRecs[orGetEvent].AnsLen, 306);
    InitStandaloneTables(TStandaloneModel::QX273);
    EXPECT_EQ(DeviceRecord.DeviceCode, 23);
    EXPECT_EQ(MemoryMap.BlockSize, 44);
    EXPECT_EQ(MemoryMap.EventsPerBlock, 1);
    EXPECT_EQ(MemoryMap.ConfigIdLength, 0);
    EXPECT_STREQ(CommOpRecs[orSet].Description, "Zapis konfiguracji");
    EXPECT_STREQ(CommOpRecs[orGetEvent].Description, "Odczyt zdarzenia");
    // The standalone dialect: two length digits.
    EXPECT_EQ(MAFDialect().GetLengthDigits, 2);
}

TEST(StandaloneTables, TheSimulatorsProfilesAgreeWithTheTables) {
    const struct {
        TStandaloneModel Model;
        const char* Profile;
    } cases[] = {{TStandaloneModel::QX391, "QX391"},
                 {TStandaloneModel::QX652, "QX652"},
                 {TStandaloneModel::QX658, "QX658"},
                 {TStandaloneModel::QX273, "QX273"}};
    for (const auto& c : cases) {
        const TStandaloneTables& t = StandaloneTables(c.Model);
        const sim::TMemSimProfile* p = sim::MemSimProfile(c.Profile);
        // The lines below read through p, so an unknown profile has to end the test here.
        ASSERT_NE(p, nullptr) << c.Profile;
        EXPECT_EQ(p->DevType, t.Device.DeviceCode) << c.Profile;
        EXPECT_EQ(p->AccessCodeAddress, t.Map.AccessCodeAddress) << c.Profile;
        EXPECT_EQ(static_cast<int>(p->EventSize), t.Map.EventSize) << c.Profile;
        // An operation table can be too short to hold the status slot. The size is compared before
        // indexing, and the length then counts as 0, matched by an empty Status in the profile.
        const size_t statusLength =
            t.Operations.size() > orGetStatus ? t.Operations[orGetStatus].AnsLen : 0;
        EXPECT_EQ(p->Status.size(), statusLength) << c.Profile;
    }
    EXPECT_EQ(sim::MemSimProfile("QX999"), nullptr);
}

TEST(StandaloneEventNames, SixtyNineLinesWithTheirTabs) {
    const QStringList& names = EventNames();
    ASSERT_EQ(names.size(), 69);
    EXPECT_EQ(names[47], QString::fromUtf8("Wysłanie pakietu Ethernetem "));
    EXPECT_EQ(names[68],
              QString::fromUtf8("Włączenie modułu GSM - powrót dobrego napięcia zasilania"));
    QString text;
    EventName(5, text);
    EXPECT_EQ(text, QString::fromUtf8("\t*** Powrót linii wyjściowej do stanu normalnego"));
    // Code 55 lies inside the list of 69 names and 200 beyond it, yet both give the same text with
    // their number, as 0 does.
    for (const int code : {0, 55, 200}) {
        EventName(code, text);
        EXPECT_EQ(text, "\t\t\t\tWeryfikacja (" + QString::number(code) + ")");
    }
}

TEST(StandaloneEventNames, TheTimeStampIsReadAsBcd) {
    // Each hex digit stands for one decimal digit, so 0x59 reads as 59 and not 89. The order is
    // year, month, day, hour, minute, second, and year 0x09 becomes 2009.
    const uint8_t bytes[] = {0x09, 0x12, 0x31, 0x23, 0x59, 0x58};
    QString text;
    EventTimeText(bytes, text);
    EXPECT_EQ(text, "2009-12-31 23:59:58");
}

TEST(StandaloneHexText, AWordAtIndexZeroOfAnEmptyTextGivesFourDigits) {
    QString text;
    PutHexWord(text, 0, 0x3F0E);
    EXPECT_EQ(text, "3F0E");
    // The index counts bytes of two digits each, so byte 3 is characters 6 and 7. The text ends
    // after byte 1, and the gap at byte 2 is filled with "00".
    PutHexByte(text, 3, 0xA5);
    EXPECT_EQ(text, "3F0E00A5");
    EXPECT_EQ(GetHexByte(text, 3), 0xA5);
}

} // namespace
