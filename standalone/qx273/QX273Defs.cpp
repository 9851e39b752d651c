// The QX273 tables. Each entry of Families is one row or one numbered family: member N lies at
// Address + (N - First) * Step; the rows are generated entry by entry in this order.
#include "standalone/qx273/QX273Defs.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/ModConsts.h"
#include "standalone/common/DefsBuilder.h"
#include "standalone/common/DeviceTables.h"

namespace {

// A family with One in both bounds is a single row whose key stands without a number. The others
// append N: edStacja has first 1, address 0x0048 and step 20, so edStacja36 lies at 0x0048 + 35 *
// 20 = 0x0304 and its 20 bytes end where edNazwaAPN1 starts, at 0x0318. Lengthening a family
// therefore means moving the addresses behind it. Rows may share an address: the four at 0x04D6
// split one byte by p1 and p2 as 0 and 3, 3 and 2, 5 and 1, 6 and 2, without overlap.
constexpr int One = OneRow;

// clang-format off
const std::initializer_list<TRowFamily> Families = {
    // key             first last kind address step p1  p2
    {"cmWeRR",             1,   8, 12, 0x0000,   1,  0,   5},
    {"cmWeTyp",            1,   8,  1, 0x0000,   1,  6,   2},
    {"cmSBOpis",           1,  36,  2, 0x0010,   1,  0,   0},
    {"cbUzyjAPN2",       One, One,  2, 0x0034,   0,  0,   1},
    {"cmAPNProto1",      One, One,  0, 0x0035,   0,  0,   0},
    {"cmAPNProto2",      One, One,  0, 0x0035,   0,  1,   0},
    {"cbUseCipher1",     One, One,  0, 0x0036,   0,  0,   0},
    {"cbUseCipher2",     One, One,  0, 0x0036,   0,  1,   0},
    {"rbAccessSrv",      One, One,  1, 0x0037,   0,  0,   4},
    {"rbAccessCln",      One, One,  1, 0x0037,   0,  4,   4},
    {"edStacja",           1,  36,  7, 0x0048,  20,  0,  20},
    {"edNazwaAPN",         1,   2,  7, 0x0318, 101,  0, 101},
    {"edUzytkownikAPN",    1,   2,  7, 0x03E2,  51,  0,  51},
    {"edHasloAPN",         1,   2,  7, 0x0448,  51,  0,  51},
    {"edKonto",          One, One,  7, 0x04AE,   0,  0,  15},
    {"edCipherKey",      One, One, 17, 0x04BD,   0,  0,  16},
    {"edWeWyz",            1,   8,  2, 0x04CD,   1,  0,   0},
    {"edHBIlPow",        One, One,  2, 0x04D5,   0,  0,   0},
    {"cmRodzPow",        One, One,  1, 0x04D6,   0,  0,   3},
    {"cmDlugoscCLIP",    One, One,  1, 0x04D6,   0,  3,   2},
    {"cbTestOnRing",     One, One,  1, 0x04D6,   0,  5,   1},
    {"cmRodzPowGPRS",    One, One,  1, 0x04D6,   0,  6,   2},
    {"edResetIlWyzw",    One, One,  2, 0x04D7,   0,  0,   0},
    {"edWePob",            1,   8,  2, 0x04D8,   1,  0,   0},
    {"edCzestSMS",       One, One,  2, 0x04E0,   0,  0,   0},
    {"cmWyMonoBi1",      One, One,  0, 0x04E1,   0,  0,   0},
    {"cmWyMonoBi2",      One, One,  0, 0x04E1,   0,  1,   0},
    {"cmWyMonoBi3",      One, One,  0, 0x04E1,   0,  2,   0},
    {"cmWyMonoBi4",      One, One,  0, 0x04E1,   0,  3,   0},
    {"cbSN",             One, One,  0, 0x04E1,   0,  6,   0},
    {"edWyCzas",           1,   4,  3, 0x04E2,   2,  0,   0},
    {"edHBGodz",         One, One,  8, 0x04EA,   0,  0,   0},
    {"edHBMin",          One, One,  9, 0x04EA,   0,  0,   0},
    {"edHBGodzGPRS",     One, One,  8, 0x04EC,   0,  0,   0},
    {"edHBMinGPRS",      One, One,  9, 0x04EC,   0,  0,   0},
    {"edMaxSMS",         One, One,  2, 0x04EE,   0,  0,   0},
    {"rgTrybKom",        One, One, 12, 0x04EF,   0,  0,   2},
    {"cbMSISDN",         One, One,  0, 0x04F0,   0,  0,   1},
    {"cbRoaming",        One, One,  0, 0x04F0,   0,  1,   1},
    {"edIntGPRS",        One, One,  2, 0x04F1,   0,  0,   1},
    {"edPIN",            One, One,  5, 0x04F6,   0, 48,   4},
    {"edSMSCenter",      One, One,  7, 0x04FA,   0,  0,  20},
    {"edLocalPort",      One, One, 13, 0x050E,   0,  0,   5},
    {"edRemotePort",       1,   2, 13, 0x0513,   5,  0,   5},
    {"edUser1Port",      One, One, 13, 0x051D,   0,  0,   5},
    {"edRemoteIP",         1,   2, 14, 0x0527,  15,  0,  15},
    {"edUser1IP",        One, One, 14, 0x0545,   0,  0,  15},
    {"edUser2IP",        One, One, 14, 0x0554,   0,  0,  15},
    {"edSBKod8",         One, One,  7, 0x0563,   0,  0, 161},
    {"edSBKodLong",        4,   5,  7, 0x0604, 161,  0, 161},
    {"edSBLongWeA",        1,   8,  7, 0x0746, 161,  0, 161},
    {"edSBLongWeP",        1,   8,  7, 0x0C4E, 161,  0, 161},
    {"edWeOpis",           1,   8,  7, 0x1156,  20,  0,  20},
    {"edSBNazwa",          1,  36,  7, 0x11F6,  20,  0,  20},
    {"edNrTech",         One, One,  7, 0x14C6,   0,  0,  20},
};
// clang-format on

} // namespace

// The rows are built from Families at the first call and live until the program ends, so the
// returned reference stays valid. The page builder takes its edit lengths from these same rows, so
// a length changed in Families reaches the edits too.
const TDataRecs& QX273DataRecs() {
    static const TDataRecs rows = BuildDataRecs(Families);
    return rows;
}

// Each line is Key=Value. A count makes AddFactoryValues write that many keys numbered from 1 with
// one value, so {"edWeWyz", 8, "10"} gives edWeWyz1=10 to edWeWyz8=10, while One writes the key as
// it stands. Values passed in or differing by number cannot be put that way and are appended
// between the blocks.
QStringList QX273FactoryLines(const QString& AccessCode, const QString& CipherKey) {
    QStringList lines;
    lines << QStringLiteral("CACode=") + AccessCode;
    // clang-format off
    AddFactoryValues(lines, {
        {"edWeOpis", 8, ""}, {"edWePob", 8, "4"}, {"edWeWyz", 8, "10"}, {"cmWeTyp", 8, "1"},
        {"cbSN", One, "0"}, {"edResetIlWyzw", One, "1"}, {"edWyCzas", 4, "10"},
        {"cmWyMonoBi1", One, "1"}, {"cmWyMonoBi2", One, "1"}, {"cmWyMonoBi3", One, "0"},
        {"cmWyMonoBi4", One, "0"}, {"cmRodzPow", One, "0"}, {"cmRodzPowGPRS", One, "0"},
        {"edSBKod8", One, "FF"}, {"edHBGodz", One, "0"}, {"edHBMin", One, "30"},
        {"edHBGodzGPRS", One, "0"}, {"edHBMinGPRS", One, "10"}, {"edHBIlPow", One, "3"},
        {"edMaxSMS", One, "20"}, {"cmDlugoscCLIP", One, "0"}, {"cbTestOnRing", One, "0"},
        {"edCzestSMS", One, "1"}, {"edPIN", One, "    "},
    });
    lines << QStringLiteral("edSMSCenter=") + QLatin1String(QX273FactorySMSCenter);
    // The cbAlarm, cbPowrot and edSBNum keys have no row in Families; they belong to the editor's
    // report lists. edSBKodLong4 and edSBKodLong5 are spelled out with One because a count would
    // start numbering at 1.
    AddFactoryValues(lines, {
        {"cmWeRR", 8, "0"}, {"cbAlarm", 8, "0"}, {"cbPowrot", 8, "0"}, {"cbAlarmV", One, "0"},
        {"cbPowrotV", One, "0"}, {"edSBNumA", 8, ""}, {"edSBNumP", 8, ""},
        {"edSBNumVA", One, ""}, {"edSBNumVp", One, ""}, {"edSBNumTest", One, ""},
        {"edSBKodLong4", One, ""}, {"edSBKodLong5", One, ""},
    });
    // QString::arg replaces every %1 in the text, so n = 3 gives "edSBLongWeA3=ALARM 3".
    for (int n = 1; n <= 8; ++n)
        lines << QStringLiteral("edSBLongWeA%1=ALARM %1").arg(n);
    AddFactoryValues(lines, {
        {"edSBLongWeP", 8, ""}, {"edKonto", One, ""}, {"edIntGPRS", One, "30"},
        {"edLocalPort", One, "8082"}, {"edRemoteIP1", One, "0"}, {"edRemotePort1", One, "8083"},
        {"edRemoteIP2", One, "0"}, {"edRemotePort2", One, "8083"}, {"edUser1IP", One, "0"},
        {"edUser2IP", One, "0"}, {"edUser1Port", One, "8085"}, {"rbAccessCln", One, "0"},
        {"rbAccessSrv", One, "1"}, {"cbUseCipher", 2, "0"},
    });
    lines << QStringLiteral("edCipherKey=") + CipherKey;
    // The count 2 for cmAPNProto yields cmAPNProto1 and cmAPNProto2, which Families holds as two
    // single rows with the digit in their keys. cbUseCipher above works the same way.
    AddFactoryValues(lines, {
        {"edNazwaAPN1", One, ""}, {"edUzytkownikAPN1", One, ""}, {"edHasloAPN1", One, ""},
        {"edNazwaAPN2", One, ""}, {"edUzytkownikAPN2", One, ""}, {"edHasloAPN2", One, ""},
        {"rgTrybKom", One, "2"}, {"cmAPNProto", 2, "1"}, {"cbRoaming", One, "0"},
        {"cbUzyjAPN2", One, "0"}, {"cbMSISDN", One, "0"}, {"edNrTech", One, ""},
    });
    // clang-format on
    return lines;
}

// These texts differ from the factory configuration: there edSBKodLong4 and edSBKodLong5 are empty
// and the alarm codes read "ALARM n", here each report gets a short code.
QStringList QX273DefaultLines() {
    QStringList lines;
    AddFactoryValues(
        lines, {{"edSBKodLong4", One, "E3"}, {"edSBKodLong5", One, "E8"}, {"edSBKod8", One, "FF"}});
    // n = 3 gives "edSBLongWeA3=13", so the alarm codes run from 11 to 18. No digit may follow %1
    // in such a text, since arg would read it as part of a two-digit marker.
    for (int n = 1; n <= 8; ++n)
        lines << QStringLiteral("edSBLongWeA%1=1%1").arg(n);
    // The return codes run from 51 to 58 in the same way.
    for (int n = 1; n <= 8; ++n)
        lines << QStringLiteral("edSBLongWeP%1=5%1").arg(n);
    return lines;
}

QString QX273Firmware(const QString& Version) {
    // mid counts from 0, so "xx020B" gives "020B". A text of fewer than three characters gives an
    // empty string, which sorts below every version and so leads to map A.
    return Version.mid(2, 4);
}

TQX273Map QX273MapOf(const QString& Firmware) {
    // The newest version is tested first, because "0208" would also pass the "0206" test.
    // Comparing as text works while the versions are four characters wide: digits sort before
    // letters, so "020B" lies above "0208" and gets map C.
    if (Firmware >= QLatin1String("0208")) return TQX273Map::C;
    if (Firmware >= QLatin1String("0206")) return TQX273Map::B;
    return TQX273Map::A;
}

RMemoryMap QX273MemoryMap(TQX273Map Map) {
    // The model's own map is copied and only the two addresses below are changed, so its remaining
    // fields are the same for all three maps.
    RMemoryMap m = StandaloneTables(TStandaloneModel::QX273).Map;
    // The access code follows the configuration, which grew with the firmware.
    const uint16_t code = Map == TQX273Map::C ? 0x14DA : Map == TQX273Map::B ? 0x14C6 : 0x1156;
    // The three addresses follow from Families. edNrTech, the last row, starts at 0x14C6 and takes
    // 20 bytes, so in map C the code lies at 0x14DA. Map B puts it at 0x14C6 and has no room for
    // edNrTech; map A puts it at 0x1156, where edWeOpis would start, and so ends before edWeOpis,
    // edSBNazwa and edNrTech. A row added at the end has to move the address of map C.
    m.AccessCodeAddress = code;
    m.LastAddress = code - 1;
    return m;
}

void InitQX273Defs() {
    InitStandaloneTables(TStandaloneModel::QX273);
    DataRecs = QX273DataRecs();
    const TIniFile& ini = SettingsFile();
    const QString section = QStringLiteral("QX-273");
    // Both texts go into the lines as they are read, without a check of length or digits.
    // FactoryValues holds the finished lines, so a later change in the settings file does not
    // reach them until this function runs again.
    FactoryValues = QX273FactoryLines(ini.ReadString(section, QStringLiteral("FactoryAccessCode"),
                                                     QLatin1String(QX273FactoryAccessCode)),
                                      ini.ReadString(section, QStringLiteral("FactoryCipherKey"),
                                                     QLatin1String(QX273FactoryCipherKey)));
    DefaultValues = QX273DefaultLines();
}
