// The QX417 control-to-memory table, device record, memory map and operation table.
#include "qx417/QX417Defs.h"

#include <gtest/gtest.h>

#include <QHash>
#include <map>

namespace {

// Searches from the front with an exact match of case. A doubled name gives its first row, and an
// unknown name gives null, which callers must check.
const TDataRec* Row(const QString& name) {
    for (const TDataRec& r : QX417DataRecs())
        if (r.Name == name) return &r;
    return nullptr;
}

// Bytes a row's value takes in the image.
int Width(const TDataRec& r) {
    // Bit fields count as the one byte they lie in, so several rows may have the same address and
    // a width of 1.
    switch (r.Kind) {
    case 0:
    case 1:
    case 2:
    case 12:
        return 1;
    case 3:
    case 4:
    case 8:
    case 9:
    case 24:
        return 2;
    case 10:
    case 18:
        // Two digits share a byte and an odd count is rounded up: four digits take 2 bytes, two
        // digits take 1.
        return (r.Param2 + 1) / 2;
    case 14:
        return 15;
    default:
        // Here Param2 is already the size in bytes; for short texts it includes the length byte.
        return r.Param2;
    }
}

// Bits of the first byte a row takes (whole bytes for the kinds that are not bit fields).
int BitMask(const TDataRec& r) {
    if (r.Kind == 0) return 1 << r.Param1;
    // Param2 is the number of bits and Param1 the lowest of them: cmWyPart_4 has 2 bits from bit
    // 6, so 3 shifted by 6 gives 0xC0.
    if (r.Kind == 1 || r.Kind == 12) return ((1 << r.Param2) - 1) << r.Param1;
    return 0xFF;
}

} // namespace

TEST(QX417Table, HasTheRowsOfEveryKind) {
    const TDataRecs& rows = QX417DataRecs();
    ASSERT_EQ(rows.size(), 1351u);
    std::map<int, int> counts;
    for (const TDataRec& r : rows)
        ++counts[r.Kind];
    // The counts add up to the 1351 rows. The maps are compared whole, so a row of a kind not
    // listed here fails too.
    const std::map<int, int> expected = {
        {0, 337}, {1, 262}, {12, 165}, {7, 217}, {17, 187}, {18, 56}, {2, 52}, {3, 24},
        {10, 20}, {4, 14},  {13, 4},   {14, 4},  {5, 3},    {8, 2},   {9, 2},  {24, 2}};
    EXPECT_EQ(counts, expected);
}

TEST(QX417Table, CoversTheConfigurationRangeInAddressOrder) {
    const TDataRecs& rows = QX417DataRecs();
    EXPECT_EQ(rows.front().Name, "edCzasWyj1");
    EXPECT_EQ(rows.front().Address, QX417MemoryMapDefs.FirstAddress);
    EXPECT_EQ(rows.back().Name, "edKodOpis_20");
    // The last text starts at 0x1DEF and takes 20 bytes, so the final address is 0x1E02.
    EXPECT_EQ(rows.back().Address + Width(rows.back()) - 1, QX417MemoryMapDefs.LastAddress);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TDataRec& r = rows[i];
        SCOPED_TRACE(r.Name.toStdString());
        if (i > 0) {
            // Equal addresses are allowed because bit fields share a byte; only a step backwards
            // is wrong.
            EXPECT_LE(rows[i - 1].Address, r.Address);
        }
        EXPECT_GE(r.Address, QX417MemoryMapDefs.FirstAddress);
        EXPECT_LE(r.Address + Width(r) - 1, QX417MemoryMapDefs.LastAddress);
        EXPECT_EQ(r.Group, 0);
        EXPECT_EQ(r.SubIndex, 0);
        EXPECT_EQ(r.Mask, 0u);
    }
}

// No two rows share a bit of the image; only the hours and minutes of one word share it.
TEST(QX417Table, FieldsDoNotOverlap) {
    QHash<int, int> used;      // address -> bits taken
    QHash<int, QString> owner; // address -> a row that took it
    for (const TDataRec& r : QX417DataRecs()) {
        // Leaving these rows out is needed because hours and minutes have the same address and
        // width, and the check would report each pair as an overlap.
        if (r.Kind == 9) continue; // minutes of the word its hours row took
        const int mask = BitMask(r);
        for (int a = r.Address; a < r.Address + Width(r); ++a) {
            // Only the first byte of a row can be shared in part. Any further byte is taken whole,
            // whatever the kind.
            const int bits = a == r.Address ? mask : 0xFF;
            EXPECT_EQ(used.value(a) & bits, 0) << r.Name.toStdString() << " overlaps "
                                               << owner.value(a).toStdString() << " at " << a;
            // Marked only after the check, otherwise a row would collide with itself.
            used[a] |= bits;
            owner[a] = r.Name;
        }
    }
}

TEST(QX417Table, NamesStandOnceButTheTwoSpareRows) {
    QHash<QString, int> seen;
    // Counted in lower case, so two names that differ only in case are caught as doubles.
    for (const TDataRec& r : QX417DataRecs())
        ++seen[r.Name.toLower()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == "vspare1" || it.key() == "vspare2" ? 2 : 1)
            << it.key().toStdString();
}

// Members of the families at the places the device layout gives them.
TEST(QX417Table, RowsLieWhereTheLayoutSays) {
    struct Case {
        const char* Name;
        int Kind, Address, Param1, Param2;
    };
    // The numbers in a name do not give the order in memory: edEvSMS_15 lies at 0x0BC0, long
    // before edEvSMS_1 at 0x12CC, and 32 bytes part cmEvRRMon_16 from cmEvRRMon_17, with
    // cmTestAction between them. An address can therefore not be worked out from a neighbour in
    // the family.
    const Case cases[] = {
        {"edHBMin", 9, 0x000C, 0, 0},
        {"vLLNaruszenie_14", 4, 0x002A, 0, 0},
        {"edLimitCzasuNar2", 24, 0x0056, 0, 0},
        {"edDlugoscCLIP", 1, 0x005D, 0, 6},
        {"cbTestOnRing", 1, 0x005D, 7, 1},
        {"edMaxSMSTech", 2, 0x0062, 0, 0},
        {"cmAPNProto2", 1, 0x0064, 1, 1},
        {"rgMode", 1, 0x0068, 7, 1},
        {"cmWeRo_14", 12, 0x0092, 0, 4},
        {"cbWeK_2", 1, 0x006F, 7, 1},
        {"vSpare14", 1, 0x0094, 0, 1},
        {"cbKon1We_9", 1, 0x0096, 0, 1},
        {"cbKon2We_14", 1, 0x0098, 5, 1},
        {"cmWyPart_4", 12, 0x00B5, 6, 2},
        {"spare3", 1, 0x00B2, 4, 1},
        {"cbWyPuls_4", 1, 0x00B6, 1, 1},
        {"vMonitoring0", 17, 0x00B8, 0, 7},
        {"vClient67", 17, 0x04EF, 0, 7},
        {"cmWeRRClnP_14", 12, 0x0267, 5, 2},
        {"cmWyMonDPOP_4", 0, 0x02F6, 1, 1},
        {"cmEvRRMon_16", 12, 0x03E7, 0, 5},
        {"cmEvRRMon_17", 12, 0x0407, 0, 5},
        {"cbDodajOpis_31", 0, 0x04F6, 1, 1},
        {"cmTestAction", 12, 0x03F7, 0, 5},
        {"cbDodajNrLinii_", 0, 0x0406, 0, 1},
        {"vUprawnieniaSB50", 17, 0x0559, 0, 2},
        {"edStacja50", 7, 0x092F, 0, 20},
        {"cmOdsylanieSMS2", 12, 0x0958, 1, 2},
        {"edHasloAPN2", 7, 0x0ABC, 0, 51},
        {"edRemoteIP2", 14, 0x0B22, 0, 15},
        {"edPIN", 5, 0x0B6D, 48, 4},
        {"edCzasBlok2", 2, 0x0B86, 0, 12},
        {"edEvSMS_15", 7, 0x0BC0, 0, 41},
        {"edEvSMS_20", 7, 0x0CDF, 0, 41},
        {"edEvSMS_1", 7, 0x12CC, 0, 41},
        {"edEvSMS_30", 7, 0x1629, 0, 41},
        {"edKbKod_20", 10, 0x1678, 0, 4},
        {"cmKbPart_20", 0, 0x1690, 3, 1},
        {"cbKbP_9", 0, 0x16A1, 0, 1},
        {"cbPart1Kb_3", 0, 0x16A3, 2, 1},
        {"cbKodAktSzybUzb2", 0, 0x16A5, 7, 1},
        {"cbCAKb_2", 0, 0x16A6, 7, 1},
        {"cbP2SabKb_3", 0, 0x16A6, 6, 1},
        {"edSBNazwa1", 7, 0x180F, 0, 20},
        {"cbUzbPart2_7", 0, 0x1C55, 3, 1},
        {"edUzbPart2M_7", 18, 0x1C5D, 0, 2},
        {"edSMSHdr", 7, 0x1C5E, 0, 21},
        {"edKodOpis_20", 7, 0x1DEF, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDataRec* r = Row(QString::fromLatin1(c.Name));
        // Ends the test on a missing name, since the lines below read through the pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Kind, c.Kind);
        EXPECT_EQ(r->Address, c.Address);
        EXPECT_EQ(r->Param1, c.Param1);
        EXPECT_EQ(r->Param2, c.Param2);
    }
}

TEST(QX417Table, PhoneBookRowsAreKnownByName) {
    int count = 0;
    for (const TDataRec& r : QX417DataRecs())
        count += IsPhoneBookRow(r.Name);
    // Three families of 50 rows and two of 68 make 286. The match ignores case but needs the
    // number: "edStacja" alone is not a phone book row.
    EXPECT_EQ(count, 50 + 50 + 50 + 68 + 68);
    EXPECT_TRUE(IsPhoneBookRow("vmonitoring67"));
    EXPECT_FALSE(IsPhoneBookRow("edSMSCenter"));
    EXPECT_FALSE(IsPhoneBookRow("edStacja"));
}

TEST(QX417Device, RecordCountsAndMap) {
    InitQX417Defs();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&DeviceRecord);
    // Reads the device type straight from the record's memory, low byte first, which pins the byte
    // layout and not just the value of a member.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 41);
    EXPECT_EQ(GetShortString(DeviceRecord.Name), "QX-417");
    EXPECT_EQ(DeviceRecord.Capabilities, 0x3Eu);
    EXPECT_EQ(DeviceRecord.ProtocolMask, 0xE0u);
    EXPECT_EQ(DeviceCounts.Inputs, 14);
    EXPECT_EQ(DeviceCounts.Outputs, 4);
    EXPECT_EQ(DeviceCounts.PhoneSlots, 50);
    EXPECT_EQ(DeviceCounts.FeatureFlags, 0x4C);
    EXPECT_EQ(MemoryMap.ConfigIdAddress, 0x3F6C);
    EXPECT_EQ(MemoryMap.BlockSize, 450);
    EXPECT_EQ(DataRecs.size(), 1351u);
    EXPECT_EQ(CommOpRecs.size(), 9);
}

TEST(QX417Device, SlotsFindTheirOperations) {
    InitQX417Defs();
    const std::pair<int, const char*> slotRows[] = {
        {osGetTime, "GetTime"},    {osSetTime, "SetTime"}, {osGetEvCnt, "GetEvCnt"},
        {osGetEvent, "GetEvent"},  {osGet, "Get"},         {osSet, "Set"},
        {osGetStatus, "GetStatus"}};
    for (const auto& [slot, name] : slotRows) {
        int row = -1;
        ASSERT_TRUE(FindOperation(slot, row)) << name;
        EXPECT_STREQ(CommOpRecs[row].Name, name);
    }
    int row = 0;
    // A failed search must also reset the row, so a caller that passed 0 is not left with what
    // looks like the first operation. A negative slot is handled in the same way.
    EXPECT_FALSE(FindOperation(7, row));
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(FindOperation(-1, row));
    ASSERT_TRUE(FindOperation(osGetStatus, row));
    // The row is the position in the operation table and differs from the slot number, so the
    // table is indexed with the row that was found.
    EXPECT_EQ(row, 7);
    EXPECT_EQ(CommOpRecs[row].AnsLen, 159);
    EXPECT_EQ(QX417Operations[2].CmpLen, 4); // only Get compares
    EXPECT_STREQ(QX417Operations[OpRowGetVer].Name, "GetVer");
    EXPECT_EQ(QX417Operations[OpRowGetVer].Flags, 0);
    EXPECT_STREQ(QX417Operations[OpRowRestart].Cmd, "14");
}

TEST(QX417PhoneBook, EntriesHoldTheirThreeFlagSets) {
    ASSERT_EQ(PhoneBook.size(), 50u);
    // Nine bytes are 72 bits, enough for flags up to 67, while eight bytes would end at 63. The
    // image stores these flags the other way round, as 68 rows of 7 bytes with a bit for each of
    // the 50 phones.
    EXPECT_EQ(PhoneBook[0].MonitoringSet.ByteCount(), 9);
    EXPECT_EQ(PhoneBook[49].UserSet.ByteCount(), 9);
    EXPECT_EQ(PhoneBook[0].RightsSet.ByteCount(), 2);
    EXPECT_NO_THROW(PhoneBook[0].MonitoringSet.IsSet(67)); // the hidden 31st event
}
