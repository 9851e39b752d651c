// The QX391 tables. Each entry of Families is one row or one numbered family: member N lies at
// Address + (N - First) * Step; the rows are generated entry by entry in this order.
#include "QX391Defs.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "standalone/common/DefsBuilder.h"
#include "standalone/common/DeviceTables.h"

namespace {

// A short name that keeps the columns of the tables below narrow. It marks a key that stands
// alone, such as edKonto, where numbered families give their first and last member or their count.
constexpr int One = OneRow;

// clang-format off
const std::initializer_list<TRowFamily> Families = {
    // key             first last kind address step p1  p2
    {"cmWeRR",             1,  14, 12, 0x0000,   1,  0,   5},
    {"cmWeRo",             1,  14, 12, 0x000E,   1,  0,   3},
    {"cmWeTyp",            1,  14,  1, 0x000E,   1,  6,   2},
    {"cmSBOpis",           1, 200,  2, 0x001C,   1,  0,   0},
    {"cbUzyjAPN2",       One, One,  2, 0x00E4,   0,  0,   1},
    {"cmAPNProto1",      One, One,  0, 0x00E5,   0,  0,   0},
    {"cmAPNProto2",      One, One,  0, 0x00E5,   0,  1,   0},
    {"cbUseCipher1",     One, One,  0, 0x00E6,   0,  0,   0},
    {"cbUseCipher2",     One, One,  0, 0x00E6,   0,  1,   0},
    {"rbAccessCln",      One, One,  1, 0x00E7,   0,  0,   4},
    {"rbAccessSrv",      One, One,  1, 0x00E7,   0,  4,   4},
    {"edWeLicz",           1,  14,  4, 0x00E8,   2,  0,   0},
    {"edStacja",           1, 200,  7, 0x0104,  20,  0,  20},
    {"edNazwaAPN",         1,   2,  7, 0x10A4, 101,  0, 101},
    {"edUzytkownikAPN",    1,   2,  7, 0x116E,  51,  0,  51},
    {"edHasloAPN",         1,   2,  7, 0x11D4,  51,  0,  51},
    {"edKonto",          One, One,  7, 0x123A,   0,  0,  15},
    {"edCipherKey",      One, One, 17, 0x1249,   0,  0,  16},
    {"edWeWyz",            1,  14,  2, 0x1259,   1,  0,   0},
    {"edHBIlPow",        One, One,  2, 0x1267,   0,  0,   0},
    {"cmTestAction",     One, One, 12, 0x1268,   0,  0,   5},
    {"cbRoaming",        One, One,  0, 0x1268,   0,  5,   1},
    {"edDlugoscCLIP",    One, One,  1, 0x1269,   0,  0,   6},
    {"cbTestOnRing",     One, One,  1, 0x1269,   0,  7,   1},
    {"edResetIlWyzw",    One, One,  2, 0x126A,   0,  0,   0},
    {"edWePob",            1,  14,  2, 0x126B,   1,  0,   0},
    {"edCzestSMS",       One, One,  2, 0x1279,   0,  0,   0},
    {"cmWyRR",             1,   4, 12, 0x127A,   1,  0,   5},
    {"cmWyRo",             1,   4, 12, 0x127A,   1,  5,   3},
    {"cmWyTyp1",         One, One,  0, 0x127E,   0,  0,   0},
    {"cmWyTyp2",         One, One,  0, 0x127E,   0,  1,   0},
    {"cmWyTyp3",         One, One,  0, 0x127E,   0,  2,   0},
    {"cmWyTyp4",         One, One,  0, 0x127E,   0,  3,   0},
    {"cbSN",             One, One,  0, 0x127E,   0,  6,   0},
    {"rgMode",           One, One,  0, 0x127E,   0,  7,   0},
    {"edWyCzas",           1,   4,  3, 0x127F,   2,  0,   0},
    {"edHBGodz",         One, One,  8, 0x1287,   0,  0,   0},
    {"edHBMin",          One, One,  9, 0x1287,   0,  0,   0},
    {"edHBGodzGPRS",     One, One,  8, 0x1289,   0,  0,   0},
    {"edHBMinGPRS",      One, One,  9, 0x1289,   0,  0,   0},
    {"edMaxSMS",         One, One,  2, 0x128B,   0,  0,   0},
    {"rgTrybKom",        One, One, 12, 0x128C,   0,  0,   2},
    {"edIntGPRS",        One, One,  2, 0x128D,   0,  0,   1},
    {"edPIN",            One, One,  5, 0x128E,   0, 48,   4},
    {"edSMSCenter",      One, One,  7, 0x1292,   0,  0,  20},
    {"edLocalPort",      One, One, 13, 0x12A6,   0,  0,   5},
    {"edRemotePort",       1,   2, 13, 0x12AB,   5,  0,   5},
    {"edUser1Port",      One, One, 13, 0x12B5,   0,  0,   5},
    {"edRemoteIP",         1,   2, 14, 0x12BA,  15,  0,  15},
    {"edUser1IP",        One, One, 14, 0x12D8,   0,  0,  15},
    {"edUser2IP",        One, One, 14, 0x12E7,   0,  0,  15},
    {"edCzasWyj",        One, One,  3, 0x12F6,   0,  0,   0},
    {"edWeOp",           One, One,  2, 0x12F8,   0,  0,   0},
    {"edOpoznRap",       One, One,  2, 0x12FA,   0,  0,   0},
    {"edSBKod8",         One, One,  7, 0x12FB,   0,  0, 161},
    {"edSBKodLong",        4,   5,  7, 0x139C, 161,  0, 161},
    {"edSBKodLong",        2,   3,  7, 0x14DE, 161,  0, 161},
    {"edSBLongWeA",        1,  14,  7, 0x1762, 161,  0, 161},
    {"edSBLongWeP",        1,  14,  7, 0x2030, 161,  0, 161},
    {"edSBLongWyA",        1,   4,  7, 0x28FE, 161,  0, 161},
    {"edSBLongWyP",        1,   4,  7, 0x2B82, 161,  0, 161},
    {"edWeOpis",           1,  14,  7, 0x2E06,  20,  0,  20},
    {"edSBNazwa",          1, 200,  7, 0x2F1E,  20,  0,  20},
};
// clang-format on

// clang-format off
const std::initializer_list<TFactoryValue> FactoryHead = {
    {"rgMode", One, "0"},
    {"edWePob", 14, "4"},
};
// edWeOpis follows: "Wejście N"
const std::initializer_list<TFactoryValue> FactoryAfterNames = {
    {"edWeWyz", 14, "10"}, {"cmWeRo", 14, "0"}, {"cmWeTyp", 14, "1"}, {"edWeLicz", 14, "0"},
    {"edResetIlWyzw", One, "1"}, {"edWyCzas", 4, "10"}, {"cbWyA", 4, "0"}, {"cbWyP", 4, "0"},
    {"cmWyTyp1", One, "1"}, {"cmWyTyp2", One, "1"}, {"cmWyTyp3", One, "0"},
    {"cmWyTyp4", One, "0"}, {"cmWyRo", 4, "0"}, {"cmWyRR", 4, "0"}, {"edSBKod8", One, "FF"},
    {"edHBGodz", One, "0"}, {"edHBMin", One, "30"}, {"edHBGodzGPRS", One, "0"},
    {"edHBMinGPRS", One, "10"}, {"edHBIlPow", One, "3"}, {"edMaxSMS", One, "20"},
    {"cmTestAction", One, "0"}, {"edDlugoscCLIP", One, "60"}, {"cbTestOnRing", One, "0"},
    {"edCzestSMS", One, "1"}, {"edPIN", One, "    "},
};
// edSMSCenter follows
const std::initializer_list<TFactoryValue> FactoryAfterCenter = {
    {"cmWeRR", 14, "0"}, {"edSBNumA", 14, ""}, {"edSBNumP", 14, ""}, {"edSBNumVA", One, ""},
    {"edSBNumVP", One, ""}, {"edSBNum230A", One, ""}, {"edSBNum230P", One, ""},
    {"edSBNumTest", One, ""}, {"edSBKodLong2", One, ""}, {"edSBKodLong3", One, ""},
    {"edSBKodLong4", One, ""}, {"edSBKodLong5", One, ""}, {"edSBLongWyA", 4, ""},
    {"edSBLongWyP", 4, ""}, {"edSBLongWeA", 14, ""}, {"edSBLongWeP", 14, ""},
    {"edWeOp", One, "20"}, {"edCzasWyj", One, "40"}, {"edOpoznRap", One, "5"},
    {"edKonto", One, ""}, {"edIntGPRS", One, "30"}, {"edLocalPort", One, "8082"},
    {"edRemoteIP1", One, "0"}, {"edRemotePort1", One, "8083"}, {"edRemoteIP2", One, "0"},
    {"edRemotePort2", One, "8083"}, {"cbSN", One, "0"}, {"edUser1IP", One, "0"},
    {"edUser2IP", One, "0"}, {"edUser1Port", One, "8085"}, {"rbAccessCln", One, "1"},
    {"rbAccessSrv", One, "1"}, {"cbUseCipher", 2, "0"},
};
// edCipherKey follows
const std::initializer_list<TFactoryValue> FactoryTail = {
    {"edNazwaAPN1", One, ""}, {"edUzytkownikAPN1", One, ""}, {"edHasloAPN1", One, ""},
    {"edNazwaAPN2", One, ""}, {"edUzytkownikAPN2", One, ""}, {"edHasloAPN2", One, ""},
    {"rgTrybKom", One, "2"}, {"cmAPNProto", 2, "1"}, {"cbRoaming", One, "0"},
    {"cbUzyjAPN2", One, "0"},
};

// These values go into DefaultValues and are separate from the factory ones: edSBKodLong2 is empty
// in the factory tables but "E2" here, while edSBKod8 is "FF" in both. A changed code may
// therefore need changing in two places.
const std::initializer_list<TFactoryValue> DefaultHead = {
    {"edSBKodLong2", One, "E2"}, {"edSBKodLong3", One, "E7"}, {"edSBKodLong4", One, "E3"},
    {"edSBKodLong5", One, "E8"}, {"edSBKod8", One, "FF"}, {"edSBLongWyA", 4, ""},
    {"edSBLongWyP", 4, ""},
};
// clang-format on

// Members 1 to 14 of Key: Prefix followed by N as one hex digit.
void AddInputCodes(QStringList& Lines, const char* Key, char Prefix) {
    // With prefix '1', member 9 gives "19", member 10 gives "1A" and member 14 gives "1E".
    // Fourteen members fit into one hex digit, which ends at 15, so a family with more than 15
    // would produce longer codes. toUpper() is needed because QString::number() writes hex digits
    // in lower case.
    for (int n = 1; n <= 14; ++n)
        Lines << QString::fromLatin1(Key) + QString::number(n) + QLatin1Char('=') +
                     QLatin1Char(Prefix) + QString::number(n, 16).toUpper();
}

} // namespace

// clang-format off
const TQX391Options InputKinds = {
    {"nieaktywna", 5}, {"24 godzinna", 0}, {"śledząca", 1}, {"opóźniona", 2},
    {"natychmiastowa", 3}, {"uzbr./rozbr. impulsem", 6}, {"uzbr./rozbr. poziomem", 7},
    {"24 godzinna cicha", 4},
};
// Here the values happen to match the positions, 0 to 7. In InputKinds they do not, as its first
// entry has the value 5. Code that uses these lists has to go by the value and not by the index,
// and entries can then be reordered without changing what is stored.
const TQX391Options OutputFunctions = {
    {"nieaktywne", 0}, {"czas na wejście/wyjście", 1}, {"stan uzbrojenia", 2}, {"alarm", 3},
    {"alarm + uzbr./rozbr.", 4}, {"sterowane SMS", 5}, {"sterowane CLIP", 6},
    {"sterowane SMS i CLIP", 7},
};
// clang-format on

const TDataRecs& QX391DataRecs() {
    // The rows are built at the first call and kept for the later ones. As a worked address,
    // edStacja3 lies at 0x0104 + 2 * 20 = 0x012C, and edSBKodLong5, whose family starts at 4, at
    // 0x139C + 161 = 0x143D. An address alone does not identify a row: edHBGodz and edHBMin both
    // have 0x1287 and differ in kind.
    static const TDataRecs rows = BuildDataRecs(Families);
    return rows;
}

// Builds the factory settings as "key=value" lines. The fixed tables are split at the places where
// a line has to be worked out or comes from the caller, so the order of the steps below is the
// order of the resulting list.
QStringList QX391FactoryLines(const QString& AccessCode, const QString& CipherKey) {
    QStringList lines;
    lines << QStringLiteral("CACode=") + AccessCode;
    AddFactoryValues(lines, FactoryHead);
    // arg() replaces both %1 marks with the same number, so n = 3 gives "edWeOpis3=Wejście 3".
    for (int n = 1; n <= 14; ++n)
        lines << QStringLiteral("edWeOpis%1=Wejście %1").arg(n);
    AddFactoryValues(lines, FactoryAfterNames);
    // The number comes from a named constant and not from a table, which is why the list is split
    // here.
    lines << QStringLiteral("edSMSCenter=") + QLatin1String(QX391FactorySMSCenter);
    AddFactoryValues(lines, FactoryAfterCenter);
    // The key comes from the caller, who may have read it from the settings file, so it cannot
    // stand in the constant tables around it.
    lines << QStringLiteral("edCipherKey=") + CipherKey;
    AddFactoryValues(lines, FactoryTail);
    return lines;
}

// Unlike the factory lines, these take no parameters and do not depend on the settings file, so
// each call gives the same list.
QStringList QX391DefaultLines() {
    QStringList lines;
    AddFactoryValues(lines, DefaultHead);
    // Alarm and restore codes differ in the prefix alone: input 1 gets "11" and "51", input 14
    // gets "1E" and "5E". The prefixes have to stay different, or the two events of an input would
    // share one code.
    AddInputCodes(lines, "edSBLongWeA", '1');
    AddInputCodes(lines, "edSBLongWeP", '5');
    lines << QStringLiteral("edConfigID=");
    return lines;
}

// Sets up the shared tables for this model and then assigns DataRecs, FactoryValues and
// DefaultValues as a whole, so earlier contents of these three are replaced and not added to.
void InitQX391Defs() {
    InitStandaloneTables(TStandaloneModel::QX391);
    DataRecs = QX391DataRecs();
    const TIniFile& ini = SettingsFile();
    // The section name is written with a hyphen, unlike the model name in the code, and has to
    // match the settings file exactly apart from case.
    const QString section = QStringLiteral("QX-391");
    // The access code and the cipher key can be set in the settings file. The built-in constants
    // are the fallback when an entry is absent, so a file without this section still gives a
    // complete list.
    FactoryValues = QX391FactoryLines(ini.ReadString(section, QStringLiteral("FactoryAccessCode"),
                                                     QLatin1String(QX391FactoryAccessCode)),
                                      ini.ReadString(section, QStringLiteral("FactoryCipherKey"),
                                                     QLatin1String(QX391FactoryCipherKey)));
    DefaultValues = QX391DefaultLines();
}
