// The QX652 tables. Each entry of a family table is one row or one numbered family: member N
// lies at Address + (N - First) * Step; the rows are generated entry by entry in this order.
#include "standalone/qx652/QX652Defs.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "standalone/common/DeviceTables.h"

namespace {

// Describes where the settings lie by address and which values they start with, and installs these
// tables for the program. HeadFamilies is common to the callers of QX65xDataRecs, which appends
// the tail it is given. The factory and default texts are lists of name=value lines, and
// MainsReports decides whether the mains report entries are among them. InitQX652Defs ties the
// parts together: it sets up the general tables, then assigns the records, factory values and
// defaults.
constexpr int One = OneRow;

// clang-format off
const std::initializer_list<TRowFamily> HeadFamilies = {
    // key             first last kind address step p1  p2
    {"cmWeRR1",          One, One, 12, 0x0018,   0,  0,   5},
    {"cmWeTyp1",         One, One,  1, 0x0018,   0,  5,   2},
    {"cmWeRR2",          One, One, 12, 0x0019,   0,  0,   5},
    {"cmWeTyp2",         One, One,  1, 0x0019,   0,  5,   2},
    {"cmWeRR3",          One, One, 12, 0x001A,   0,  0,   5},
    {"cmWeTyp3",         One, One,  1, 0x001A,   0,  5,   2},
    {"cmWeRR4",          One, One, 12, 0x001B,   0,  0,   5},
    {"cmWeTyp4",         One, One,  1, 0x001B,   0,  5,   2},
    {"cmSBOpis",           1,  10,  3, 0x001C,   2,  0,   0},
    {"cbUzyjAPN2",       One, One,  2, 0x0030,   0,  0,   1},
    {"cmAPNProto1",      One, One,  0, 0x0031,   0,  0,   0},
    {"cmAPNProto2",      One, One,  0, 0x0031,   0,  1,   0},
    {"cbUseCipher1",     One, One,  0, 0x0032,   0,  0,   0},
    {"cbUseCipher2",     One, One,  0, 0x0032,   0,  1,   0},
    {"rbAccessCln",      One, One,  1, 0x0033,   0,  0,   4},
    {"rbAccessSrv",      One, One,  1, 0x0033,   0,  4,   4},
    {"edStacja",           1,  10,  7, 0x0034,  20,  0,  20},
    {"edSMSCenter",      One, One,  7, 0x00FC,   0,  0,  20},
    {"edSBNumKomut",     One, One,  7, 0x0110,   0,  0,  20},
    {"edNazwaAPN",         1,   2,  7, 0x0124, 101,  0, 101},
    {"edUzytkownikAPN",    1,   2,  7, 0x01EE,  51,  0,  51},
    {"edHasloAPN",         1,   2,  7, 0x0254,  51,  0,  51},
    {"edKonto",          One, One,  7, 0x02BA,   0,  0,  15},
    {"edCipherKey",      One, One, 17, 0x02C9,   0,  0,  16},
    {"edWeWyz",            1,   4,  2, 0x02D9,   1,  0,   0},
    {"edHBIlPow",        One, One,  2, 0x02DD,   0,  0,   0},
    {"cmTestAction",     One, One, 12, 0x02DE,   0,  0,   5},
    {"cbRoaming",        One, One,  0, 0x02DE,   0,  5,   1},
    {"edDlugoscCLIP",    One, One,  1, 0x02DF,   0,  0,   6},
    {"cbTestOnRing",     One, One,  1, 0x02DF,   0,  7,   1},
    {"edResetIlWyzw",    One, One,  2, 0x02E0,   0,  0,   0},
    {"edWePob",            1,   4,  2, 0x02E1,   1,  0,   0},
    {"edCzestSMS",       One, One,  2, 0x02E5,   0,  0,   0},
    {"cmKomutR",         One, One, 12, 0x02E6,   0,  0,   5},
    {"edKomuPotw",       One, One,  2, 0x02E7,   0,  0,   0},
    {"cmWyTyp1",         One, One,  0, 0x02E8,   0,  0,   0},
    {"cmWyTyp2",         One, One,  0, 0x02E8,   0,  1,   0},
    {"cbSN",             One, One,  0, 0x02E8,   0,  6,   0},
    {"edWyCzas",           1,   2,  3, 0x02E9,   2,  0,   0},
    {"edHBGodz",         One, One,  8, 0x02ED,   0,  0,   0},
    {"edHBMin",          One, One,  9, 0x02ED,   0,  0,   0},
    {"edHBGodzGPRS",     One, One,  8, 0x02EF,   0,  0,   0},
    {"edHBMinGPRS",      One, One,  9, 0x02EF,   0,  0,   0},
    {"edMaxSMS",         One, One,  2, 0x02F1,   0,  0,   0},
    {"rgTrybKom",        One, One, 12, 0x02F2,   0,  0,   2},
    {"edPIN",            One, One,  5, 0x02F3,   0, 48,   4},
    {"edLocalPort",      One, One, 13, 0x02F7,   0,  0,   5},
    {"edRemotePort",       1,   2, 13, 0x02FC,   5,  0,   5},
    {"edUser1Port",      One, One, 13, 0x0306,   0,  0,   5},
    {"edRemoteIP",         1,   2, 14, 0x030B,  15,  0,  15},
    {"edUser1IP",        One, One, 14, 0x0329,   0,  0,  15},
    {"edUser2IP",        One, One, 14, 0x0338,   0,  0,  15},
};

// The QX652 from the mains report delay on.
const std::initializer_list<TRowFamily> TailFamilies = {
    {"edOpRaportu230",   One, One,  2, 0x0347,   0,  0,   0},
    {"edSBKod8",         One, One,  7, 0x0348,   0,  0, 161},
    {"edSBKodLong",        4,   5,  7, 0x03E9, 161,  0, 161},
    {"edSBKodA230",      One, One,  7, 0x052B,   0,  0, 161},
    {"edSBKodP230",      One, One,  7, 0x05CC,   0,  0, 161},
    {"edSBLongWeA",        1,   4,  7, 0x066D, 161,  0, 161},
    {"edSBLongWeP",        1,   4,  7, 0x08F1, 161,  0, 161},
    {"edWeOpis",           1,   4,  7, 0x0B75,  20,  0,  20},
    {"edSBNazwa",          1,  10,  7, 0x0BC5,  20,  0,  20},
};
// clang-format on

// A part of the factory text that only the QX652 has (the mains reports).
QStringList Mains(bool MainsReports, std::initializer_list<TFactoryValue> Values) {
    // Without mains reports the result is an empty list, and appending it adds nothing. The
    // callers can therefore place these entries between the others without a branch, and the
    // remaining lines keep their order.
    QStringList lines;
    if (MainsReports) AddFactoryValues(lines, Values);
    return lines;
}

} // namespace

// clang-format off
namespace QX652 {
// The list order is the order on screen, while the number is the value, so the two may differ: the
// inactive kind comes first but has value 5. Reordering is harmless; changing a number changes the
// meaning of stored settings.
const TDeviceOptions InputKinds = {
    {"nieaktywna", 5}, {"24 godzinna", 0}, {"śledząca", 1}, {"opóźniona", 2},
    {"natychmiastowa", 3}, {"uzbr./rozbr. impulsem", 6}, {"uzbr./rozbr. poziomem", 7},
    {"24 godzinna cicha", 4},
};
// Here position and value coincide, but the code still has to go by the value.
const TDeviceOptions OutputFunctions = {
    {"nieaktywne", 0}, {"czas na wejście/wyjście", 1}, {"stan uzbrojenia", 2}, {"alarm", 3},
    {"alarm + uzbr./rozbr.", 4}, {"sterowane SMS", 5}, {"sterowane CLIP", 6},
    {"sterowane SMS i CLIP", 7},
};
// Both lists share 0 and 4, so those two choices survive a change of medium.
const TDeviceOptions DiallerReportModesGsm = {{"Brak", 0}, {"SMS", 4}};
// The values 16, 12 and 20 are found in the GPRS list alone; a selection of one of them has no
// item in the GSM list.
const TDeviceOptions DiallerReportModesGprs = {
    {"Brak", 0}, {"Tylko GPRS", 16}, {"GPRS+SMS", 12}, {"GPRS/SMS", 20}, {"Tylko SMS", 4},
};
} // namespace QX652
// clang-format on

TDataRecs QX65xDataRecs(std::initializer_list<TRowFamily> Tail) {
    // The head rows come first and the tail rows follow in the order given. Addresses are spelled
    // out in the tables, so the tail does not shift by itself when the head grows. Example of the
    // step: edSBKodLong starts with member 4 at 0x03E9, so member 5 lies 161 higher at 0x048A, and
    // another 161 leads to edSBKodA230 at 0x052B.
    TDataRecs r = BuildDataRecs(HeadFamilies);
    const TDataRecs tail = BuildDataRecs(Tail);
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

const TDataRecs& QX652DataRecs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TDataRecs rows = QX65xDataRecs(TailFamilies);
    return rows;
}

// Builds the complete factory text. The access code and cipher key come from the caller, because
// QX65xSettingsFactoryLines may take them from the settings file.
QStringList QX65xFactoryLines(const QString& AccessCode, const QString& CipherKey,
                              bool MainsReports) {
    QStringList lines;
    lines << QStringLiteral("CACode=") + AccessCode;
    AddFactoryValues(lines, {{"edWePob", 4, "4"}});
    // arg() replaces both markers with the row number, so n = 3 gives edWeOpis3=Wejście 3. The
    // value differs from row to row, which is why a loop stands here in place of one shared value.
    for (int n = 1; n <= 4; ++n)
        lines << QStringLiteral("edWeOpis%1=Wejście %1").arg(n);
    // clang-format off
    AddFactoryValues(lines, {
        {"edWeWyz", 4, "10"}, {"cmWeTyp", 4, "1"}, {"edResetIlWyzw", One, "1"},
        {"edWyCzas", 2, "10"}, {"cmWyTyp", 2, "1"}, {"edSBKod8", One, "FF"},
        {"edHBGodz", One, "0"}, {"edHBMin", One, "30"}, {"edHBGodzGPRS", One, "0"},
        {"edHBMinGPRS", One, "10"}, {"edHBIlPow", One, "3"}, {"edMaxSMS", One, "20"},
        {"edStacja", 10, "+48"}, {"edDlugoscCLIP", One, "60"}, {"cbTestOnRing", One, "0"},
        {"edCzestSMS", One, "1"}, {"edPIN", One, "    "},
    });
    lines << QStringLiteral("edSMSCenter=") + QLatin1String(QX652FactorySMSCenter);
    AddFactoryValues(lines, {
        {"cmWeRR", 4, "0"}, {"edSBNumA", 4, ""}, {"edSBNumP", 4, ""}, {"edSBNumVA", One, ""},
        {"edSBNumVP", One, ""},
    });
    // The mains numbers go in right after the other report numbers; the codes and the delay follow
    // in the same way further down.
    lines << Mains(MainsReports, {{"edSBNumA230", One, ""}, {"edSBNumP230", One, ""}});
    AddFactoryValues(lines, {
        {"edSBNumTest", One, ""}, {"edSBKodLong4", One, ""}, {"edSBKodLong5", One, ""},
    });
    lines << Mains(MainsReports, {{"edSBKodA230", One, ""}, {"edSBKodP230", One, ""}});
    AddFactoryValues(lines, {{"edSBLongWeA", 4, ""}, {"edSBLongWeP", 4, ""}});
    lines << Mains(MainsReports, {{"edOpRaportu230", One, "30"}});
    AddFactoryValues(lines, {
        {"edKonto", One, ""}, {"edIntGPRS", One, "30"}, {"edLocalPort", One, "8082"},
        {"edRemoteIP1", One, "0"}, {"edRemotePort1", One, "8083"}, {"edRemoteIP2", One, "0"},
        {"edRemotePort2", One, "8083"}, {"cbSN", One, "0"}, {"edUser1IP", One, "0"},
        {"edUser2IP", One, "0"}, {"edUser1Port", One, "8085"}, {"rbAccessCln", One, "1"},
        {"rbAccessSrv", One, "1"}, {"cbUseCipher", 2, "0"},
    });
    lines << QStringLiteral("edCipherKey=") + CipherKey;
    AddFactoryValues(lines, {
        {"edNazwaAPN1", One, ""}, {"edUzytkownikAPN1", One, ""}, {"edHasloAPN1", One, ""},
        {"edNazwaAPN2", One, ""}, {"edUzytkownikAPN2", One, ""}, {"edHasloAPN2", One, ""},
        {"rgTrybKom", One, "1"}, {"cmAPNProto", 2, "1"}, {"cbUzyjAPN2", One, "0"},
        {"edKomuPotw", One, "10"}, {"cbRoaming", One, "0"}, {"cmTestAction", One, "0"},
        {"cmKomutR", One, "20"}, {"edSBNumKomut", One, ""},
    });
    // clang-format on
    return lines;
}

// These are fallbacks for single fields, separate from the factory text: there the report codes
// are empty, while here they have values.
QStringList QX65xDefaultLines(bool MainsReports) {
    QStringList lines;
    AddFactoryValues(lines, {{"edSBKodLong4", One, "E3"}, {"edSBKodLong5", One, "E8"}});
    lines << Mains(MainsReports, {{"edSBKodA230", One, "E2"}, {"edSBKodP230", One, "E7"}});
    AddFactoryValues(lines, {{"edSBKod8", One, "FF"}});
    // The row number is also the second digit of the code: row 2 gets 12 for the alarm and, in the
    // next loop, 52 for the return. A digit straight after %1 would be read as part of the marker,
    // so none may follow it.
    for (int n = 1; n <= 4; ++n)
        lines << QStringLiteral("edSBLongWeA%1=1%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        lines << QStringLiteral("edSBLongWeP%1=5%1").arg(n);
    lines << QStringLiteral("edConfigID=");
    return lines;
}

// The section name selects whose factory codes are read, and the built-in constants serve as
// defaults for the two keys. The texts are read anew on each call.
QStringList QX65xSettingsFactoryLines(const QString& Section, bool MainsReports) {
    const TIniFile& ini = SettingsFile();
    return QX65xFactoryLines(ini.ReadString(Section, QStringLiteral("FactoryAccessCode"),
                                            QLatin1String(QX652FactoryAccessCode)),
                             ini.ReadString(Section, QStringLiteral("FactoryCipherKey"),
                                            QLatin1String(QX652FactoryCipherKey)),
                             MainsReports);
}

// The general setup comes first and the three assignments after it, so the values set here are the
// ones that remain. Passing true for the mains reports has to match TailFamilies, which contains
// the mains delay and code rows; with false those rows would have no factory lines.
void InitQX652Defs() {
    InitStandaloneTables(TStandaloneModel::QX652);
    DataRecs = QX652DataRecs();
    FactoryValues = QX65xSettingsFactoryLines(QStringLiteral("QX-652"), true);
    DefaultValues = QX65xDefaultLines(true);
}
