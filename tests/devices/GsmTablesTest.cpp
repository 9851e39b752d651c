// The GSM model's tables as its definitions build them: sizes, rows checked against the
// device's documentation, defaults, data sets, packet ids and the secrets from the settings.
#include "GsmModel.h"

#include "devlib/ATFTools.h"
#include "devlib/TransmissionSets.h"
#include "foundation/CommonTools.h"
#include "foundation/Folders.h"
#include "foundation/ModConsts.h"
#include "platform/Tag.h"

#include <gtest/gtest.h>

#include "foundation/ModTools.h"
#include "platform/SpinEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>

#include <span>

namespace {

using namespace ATFTools;

// Compares the tables that the model's definitions build with rows and counts written out here,
// for whichever of the two models the executable was built. Making a TGsmModel fills the global
// tables, and the tests then look rows up by index, so an inserted, lost or moved row shows even
// when its contents are right. Sample rows stand for the large tables, while totals and uniqueness
// are checked over the whole. The last tests follow the tables into the editor's control tags and
// into the settings file.
struct TOpRow {
    int Index;
    const char* Name;
    const char* Command;
    const char* Reply;
    uint32_t DataLen;
    // The data sets the operation belongs to, one bit for each. Zero means it is sent outside the
    // sets, like the version or the clock.
    uint16_t SetMask;
    // In these rows 0x2 marks the reading of a group and 0x4 its writing.
    uint32_t Kind;
    // Set to 1 where the command takes a sub-number after the access code, as the texts and the
    // station numbers do.
    uint8_t Indexed;
    uint8_t Binary;
};

// Rows of the operation table as the device's documentation lists them.
const TOpRow Ops539[] = {
    {0, "GetDevVer", "AT+POVER", "+PVER: ", 8, 0, 0x1, 0, 1},
    {1, "SetCzas", "AT+PZTIME", "+PTIME: ", 17, 0, 0x40, 0, 0},
    {3, "SetGrInne", "AT+PZ_IN", "+P_IN: ", 8, 0x80, 0x4, 0, 1},
    {8, "GetGrWejscia", "AT+POWE", "+PWE: ", 176, 0x1, 0x2, 0, 1},
    {11, "SetSMS", "AT+PZSMS", "+PSMS: ", 2, 0x10, 0x4, 1, 0},
    {15, "SetSBNum", "AT+PZGSM", "+PGSM: ", 2, 0x200, 0x4, 1, 0},
    {19, "SetGPRS", "AT+PZGPRS", "+PGPRS: ", 51, 0x400, 0x4, 0, 0},
    {26, "GetAPNPwdA", "AT+POAPNPASSA", "+PAPNPASSA: ", 0, 0x400, 0x2, 0, 0},
    {33, "SetSzyfr", "AT+PZSZYFR", "+PSZYFR: ", 74, 0x40, 0x4, 0, 0},
    {35, "SetKodCA", "AT+PZKD", "+PKD: ", 4, 0, 0x40, 0, 0},
    {38, "GetLastEvents", "AT+POBZ", "+PBZ: ", 1, 0, 0x20, 0, 1},
};
// This model has no encryption set, so the bits of the sets above it move down by one: station
// numbers are 0x100 here and 0x200 on the QX539. Rows behind the encryption pair move up by two,
// which takes SetKodCA from 35 to 33.
const TOpRow Ops547[] = {
    {3, "SetGrInne", "AT+PZ_IN", "+P_IN: ", 8, 0x40, 0x4, 0, 1},
    {10, "GetSMSCenter", "AT+POCSMS", "+PCSMS: ", 0, 0x40, 0x2, 0, 0},
    {15, "SetSBNum", "AT+PZGSM", "+PGSM: ", 2, 0x100, 0x4, 1, 0},
    {20, "GetGPRS", "AT+POGPRS", "+PGPRS: ", 50, 0x200, 0x2, 0, 0},
    {33, "SetKodCA", "AT+PZKD", "+PKD: ", 4, 0, 0x40, 0, 0},
    {36, "GetLastEvents", "AT+POBZ", "+PBZ: ", 1, 0, 0x20, 0, 1},
};

// One row of the map from a control to its place in a packet, in the order of the fields of
// TDataRec that the test compares.
struct TRecRow {
    int Index;
    const char* Name;
    uint8_t Kind;
    // Sub counts from zero, so edStacja5 has 4; 255 stands for a group without sub-numbers.
    // Address counts from zero likewise: cmSBOpis36 has 35.
    uint16_t Address, Param1, Param2, Group, Sub;
    uint32_t Set;
};
// Rows from the start, the middle and the very end: 257 is the last of 258, so a row missing
// anywhere before it would shift it.
const TRecRow Recs539[] = {
    {0, "edWeWyz1", 2, 0, 0, 0, 0, 255, 0x1},
    {42, "cmWeRo1", 12, 28, 3, 3, 0, 255, 0x1},
    {98, "edWeLicz14", 4, 83, 0, 0, 0, 255, 0x1},
    {105, "edStacja5", 7, 0, 0, 0, 3, 4, 0x200},
    {172, "cmSBOpis36", 11, 35, 0, 0, 2, 255, 0x20},
    {182, "cmRodzPowGPRS", 1, 47, 6, 2, 2, 255, 0x20},
    {213, "edSBKodLong2", 7, 0, 0, 0, 7, 28, 0x10},
    {217, "edSBKod8", 7, 0, 0, 0, 7, 32, 0x10},
    {224, "edCipherKey", 5, 2, 48, 32, 15, 255, 0x40},
    {230, "edPIN", 5, 0, 48, 4, 6, 255, 0x80},
    {240, "cbSN", 0, 8, 6, 0, 1, 255, 0x2},
    {251, "edKonto", 7, 51, 0, 0, 8, 255, 0x400},
    {257, "edHasloAPN2", 7, 0, 0, 0, 14, 255, 0x400},
};
// Again up to the last row, 248 of 249. The account sits at 50 and not 51, in step with a GPRS
// packet of 50 bytes where the QX539 has 51.
const TRecRow Recs547[] = {
    {105, "edStacja5", 7, 0, 0, 0, 3, 4, 0x100},
    {218, "edOpoznRap", 2, 0, 0, 0, 4, 255, 0x40},
    {222, "edSMSCenter", 7, 0, 0, 0, 5, 255, 0x40},
    {232, "rgInOutMode", 0, 8, 7, 0, 1, 255, 0x2},
    {242, "edKonto", 7, 50, 0, 0, 8, 255, 0x200},
    {248, "edHasloAPN2", 7, 0, 0, 0, 14, 255, 0x200},
};

// The totals that differ between the models, gathered in one place so that the tests need no
// branches of their own.
struct TModelCounts {
    size_t Ops, Groups, Sets, Recs, Factory, Defaults;
    // Indexes into CommOps, so they move with the table: the last is SetKodCA, at 35 or 33, and
    // the one before it GetLastEvents, at 38 or 36.
    std::array<int32_t, 5> Special;
    QStringList Offered;
};

TModelCounts Expected() {
    // The values are given by position and must stay in the order of the fields. There are two
    // more factory values than map records, 260 against 258. The 34 defaults fit six edSBKodLong
    // texts, 0 to 5, and 14 texts each for edSBLongWeA and edSBLongWeP.
    if (Is539)
        return {39,
                16,
                11,
                258,
                260,
                34,
                {2, 1, 37, 38, 35},
                {QString::fromUtf8("Wejścia"), QString::fromUtf8("Wyjścia"), "Informacje tekstowe",
                 "Stacje bazowe - Konfiguracja", "Stacje bazowe - Numery",
                 "Szyfrowanie i downloading", "Inne", "GPRS"}};
    return {37,
            15,
            10,
            249,
            251,
            34,
            {2, 1, 35, 36, 33},
            {QString::fromUtf8("Wejścia"), QString::fromUtf8("Wyjścia"), "Informacje tekstowe",
             "Stacje bazowe - Konfiguracja", "Stacje bazowe - Numery", "Inne", "GPRS"}};
}

using TPairs = std::span<const char* const[2]>;

class GsmTablesTest : public ::testing::Test {
protected:
    // Made anew for each test, so tables altered by one test are built again for the next.
    TGsmModel Model;
};

TEST_F(GsmTablesTest, TheTablesHaveTheModelsSizesAndSpecialOperations) {
    const TModelCounts e = Expected();
    EXPECT_EQ(CommOps.size(), e.Ops);
    EXPECT_EQ(DataGroups.size(), e.Groups);
    EXPECT_EQ(TransmissionSets.size(), e.Sets);
    EXPECT_EQ(DataRecs.size(), e.Recs);
    EXPECT_EQ(static_cast<size_t>(FactoryValues.size()), e.Factory);
    EXPECT_EQ(static_cast<size_t>(DefaultValues.size()), e.Defaults);
    // The order matters as well as the numbers, since each place in the array stands for one
    // particular operation.
    EXPECT_EQ(SpecialOps, e.Special);
    // Every group's operations are the write and the read of one reply.
    for (const TDataGroup& g : DataGroups) {
        // An assertion, because the number is used as an index right below and a negative one must
        // stop the test here.
        ASSERT_GE(g.WriteOp, 0);
        EXPECT_EQ(CommOps[g.WriteOp].Kind, okGroupWrite);
        EXPECT_EQ(CommOps[g.ReadOp].Kind, okGroupRead);
        // Compared as text: both operations have to expect the same answer, or a group would be
        // written and read under different names.
        EXPECT_STREQ(CommOps[g.WriteOp].ReplyPrefix, CommOps[g.ReadOp].ReplyPrefix);
    }
}

TEST_F(GsmTablesTest, OperationRowsAreThoseOfTheDevice) {
    // The two arrays differ in length and so in type; the spans give them a common one to choose
    // between.
    for (const TOpRow& r :
         Is539 ? std::span<const TOpRow>(Ops539) : std::span<const TOpRow>(Ops547)) {
        SCOPED_TRACE(r.Index);
        // at() throws on an index past the end, so a table that is too short fails the test and is
        // not read beyond its last row.
        const TCommOpRec& op = CommOps.at(static_cast<size_t>(r.Index));
        EXPECT_STREQ(op.Name, r.Name);
        EXPECT_STREQ(op.Command, r.Command);
        EXPECT_STREQ(op.ReplyPrefix, r.Reply);
        EXPECT_EQ(op.DataLen, r.DataLen);
        EXPECT_EQ(op.SetMask, r.SetMask);
        EXPECT_EQ(op.Kind, r.Kind);
        EXPECT_EQ(op.Indexed, r.Indexed);
        EXPECT_EQ(op.Binary, r.Binary);
        // The flag follows from the mask: an operation with a set bit carries opInDataSets, one
        // without has no flags at all.
        EXPECT_EQ(op.Flags, r.SetMask ? opInDataSets : 0);
    }
}

// Every APN operation (rows 21 to 32) belongs to the GPRS set, on both models.
TEST_F(GsmTablesTest, AllTwelveApnOperationsBelongToTheGprsSet) {
    // Twelve rows in a run, each checked by itself, so that one left out of the set is named by
    // its index.
    for (int i = 21; i <= 32; ++i)
        EXPECT_EQ(CommOps[static_cast<size_t>(i)].SetMask, Is539 ? 0x400 : 0x200) << i;
}

TEST_F(GsmTablesTest, MapRowsAreThoseOfTheDevice) {
    for (const TRecRow& r :
         Is539 ? std::span<const TRecRow>(Recs539) : std::span<const TRecRow>(Recs547)) {
        SCOPED_TRACE(r.Name);
        // Looked up by position and only then compared by name, which catches two rows that
        // changed places.
        const TDataRec& row = DataRecs.at(static_cast<size_t>(r.Index));
        EXPECT_EQ(row.Name, QString::fromLatin1(r.Name));
        EXPECT_EQ(row.Kind, r.Kind);
        EXPECT_EQ(row.Address, r.Address);
        EXPECT_EQ(row.Param1, r.Param1);
        EXPECT_EQ(row.Param2, r.Param2);
        EXPECT_EQ(row.Group, r.Group);
        EXPECT_EQ(row.SubIndex, r.Sub);
        EXPECT_EQ(row.Mask, r.Set);
    }
}

TEST_F(GsmTablesTest, DefaultsHoldEachNameOnceWithTheModelsValues) {
    EXPECT_EQ(FactoryValues.value(0), "CACode=D4B8");
    QSet<QString> names;
    for (const QString& line : FactoryValues) {
        // A value is looked up by name, so a second line with the same name would leave one of the
        // two without effect.
        EXPECT_FALSE(names.contains(NameOfLine(line))) << line.toStdString();
        names.insert(NameOfLine(line));
    }
    const char* const values539[][2] = {{"edPIN", "8462"},
                                        {"edHBMinGPRS", "10"},
                                        {"cmDlugoscCLIP", "2"},
                                        {"edLocalPort", "8082"},
                                        {"edCipherKey", "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72"},
                                        {"edSBKod8", "FF"},
                                        {"rgTrybKom", "2"}};
    const char* const values547[][2] = {
        {"edPIN", "8462"},  {"edHBMinGPRS", "30"},  {"cmDlugoscCLIP", "0"}, {"edOpoznRap", "1"},
        {"edIntGPRS", "1"}, {"edRemotePort2", "0"}, {"edCipherKey", ""}};
    for (const auto& v : Is539 ? TPairs(values539) : TPairs(values547))
        EXPECT_EQ(GetValueStr(FactoryValues, v[0], QString()), QString::fromLatin1(v[1])) << v[0];
    // The codes follow the input number in hexadecimal: 1 gives 11 and 14 gives 1E for the first
    // event, and 14 gives 5E for the second.
    const char* const fields539[][2] = {{"edSBKodLong0", "B1"},
                                        {"edSBKodLong5", "E8"},
                                        {"edSBLongWeA1", "11"},
                                        {"edSBLongWeA14", "1E"},
                                        {"edSBLongWeP14", "5E"}};
    // Readable texts take the place of codes on this model, written without Polish letters. The
    // input texts are empty here because they are made from the descriptions.
    const char* const fields547[][2] = {{"edSBKodLong2", "Brak 230V"},
                                        {"edSBKodLong4", "Niskie napiecie AKU"},
                                        {"edSBLongWeA1", ""},
                                        {"edSBLongWeP14", ""}};
    // "?" is what a missing name returns, so an entry that is there but empty can be told from one
    // that is absent.
    for (const auto& v : Is539 ? TPairs(fields539) : TPairs(fields547))
        EXPECT_EQ(GetValueStr(DefaultValues, v[0], QStringLiteral("?")), QString::fromLatin1(v[1]))
            << v[0];
}

TEST_F(GsmTablesTest, TheChooserOffersTheSetsThatOperationsUse) {
    TObjectStrings list;
    // Starts with all bits set, so the zero checked below must have been written by the call.
    uint16_t changed = 0xFFFF;
    GetTransmissionSets(list, changed);
    QStringList captions;
    for (const TObjectString& s : list)
        captions << s.Text;
    // Eight of eleven sets are offered on the QX539 and seven of ten on the QX547; the order is
    // that of the chooser.
    EXPECT_EQ(captions, Expected().Offered);
    EXPECT_EQ(changed, 0);
}

// The description record as the host reads its bytes.
TEST_F(GsmTablesTest, TheDescriptionRecordHasTheDevicesBytes) {
    const TLibraryIdInfo id = DeviceDefinitions().Id;
    EXPECT_EQ(id.Kind, 1u);
    EXPECT_EQ(id.Version, 4u);
    const TDevLibraryInfo info = DeviceDefinitions().Info;
    // The host reads this record as raw memory, so offsets are checked and not field names: a
    // change of a field's size or padding would shift what follows.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    EXPECT_EQ(bytes[0], Is539 ? 0x12 : 0x0F);
    EXPECT_EQ(bytes[1], 0);
    // The name is stored with its length in front, 6 here, and its characters start at the next
    // byte.
    EXPECT_EQ(bytes[2], 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 3), 6),
              Is539 ? "QX-539" : "QX-547");
    // These two bytes are the numbers the host prints between device and name, 0x3E and 0x0C for
    // the QX539.
    EXPECT_EQ(bytes[260], Is539 ? 0x3E : 0x06);
    EXPECT_EQ(bytes[264], Is539 ? 0x0C : 0x04);
}

// The factory values loaded and saved again: each name once, none lost.
TEST_F(GsmTablesTest, TheDefaultsSaveEveryFactoryName) {
    std::unique_ptr<TGsmEditor> form = Model.Editor();
    QStringList saved;
    ASSERT_TRUE(form->SaveConfig(saved, 0));
    for (const QString& line : FactoryValues) {
        const QString name = NameOfLine(line);
        // Exactly one is required, so a lost name and a doubled one both fail.
        int count = 0;
        for (const QString& s : saved)
            if (NameOfLine(s) == name) ++count;
        EXPECT_EQ(count, 1) << name.toStdString();
    }
    // Neither the load nor the save may count as a change by the user.
    EXPECT_FALSE(form->DataChanged());
}

TEST_F(GsmTablesTest, ControlsAreBoundToTheirPackets) {
    std::unique_ptr<TGsmEditor> form = Model.Editor();
    // The tag packs the write operation into the low 16 bits and the sub-number above them: 15 is
    // the row of SetSBNum and 4 the fifth station.
    EXPECT_EQ(GetTag(form->edStacja[4]) & tfAddressMask, 15 + 4 * 65536);
    // 255 in the upper part marks a packet without sub-numbers, as in the map records.
    EXPECT_EQ(GetTag(form->edWePob[2]) & tfAddressMask, 7 + 255 * 65536);
    // These lists leave some entries out, so the position of an item is not its stored value and
    // the item has to carry it. The reaction list below has no such need.
    EXPECT_TRUE(GetTag(form->cmSBOpis[0]) & tfItemObject);
    EXPECT_TRUE(GetTag(form->cmWeRo[0]) & tfItemObject);
    EXPECT_FALSE(GetTag(form->cmWeRR[0]) & tfItemObject);
    EXPECT_TRUE(GetTag(form->edKodDostepu) & tfSelfHandled);
}

// The built-in secrets are settings of the device's section; a misfit value is ignored.
TEST_F(GsmTablesTest, SecretsComeFromTheDevicesSectionWhenTheyFit) {
    const QString section = Is539 ? QStringLiteral("QX-539") : QStringLiteral("QX-547");
    struct TCase {
        const char* Key;
        const char* Value;
        const char* Name;
        const char* Expected;
    };
    // Each key comes once with a value that fits and once with one that doesn't: a code of five
    // characters, a PIN with a letter, a key too short. Letters are turned to capitals. On the
    // QX547 the cipher key stays empty in both cases.
    const TCase cases[] = {
        {"AccessCode", "beef", "CACode", "BEEF"},
        {"AccessCode", "12345", "CACode", "D4B8"},
        {"DefaultPIN", "1234", "edPIN", "1234"},
        {"DefaultPIN", "12a4", "edPIN", "8462"},
        {"DefaultCipherKey", "00112233445566778899aabbccddeeff", "edCipherKey",
         Is539 ? "00112233445566778899AABBCCDDEEFF" : ""},
        {"DefaultCipherKey", "0011", "edCipherKey",
         Is539 ? "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72" : ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Value);
        SettingsFile().WriteString(section, QString::fromLatin1(c.Key),
                                   QString::fromLatin1(c.Value));
        // The settings are read while the tables are built, so the value takes effect only after
        // this second build.
        DeviceDefinitions().BuildDeviceTables();
        EXPECT_EQ(GetValueStr(FactoryValues, QString::fromLatin1(c.Name), QString()),
                  QString::fromLatin1(c.Expected));
        // Removed again so that the next case, which may use the same key, starts from the
        // built-in value.
        SettingsFile().DeleteKey(section, QString::fromLatin1(c.Key));
    }
}

} // namespace
