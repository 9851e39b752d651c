// The control-to-memory table of the QX417: the device's configuration memory from 0x0004 to
// 0x1E02. Each entry below is one row or one numbered family of rows; the rows are generated
// entry by entry in this order and then kept in order of address (entries that share an address
// keep their order here).
#include "QX417Defs.h"

#include <algorithm>

namespace {

// Decides how MakeRow spreads the members of a family over memory. Step suits members that repeat
// at a fixed byte distance, such as a flag at the same bit of each three-byte input record. Bits
// suits flags packed side by side, where members 1 to 8 may share one byte; the Step column is not
// read there, so those entries carry 0.
enum class TLayout : uint8_t {
    Step, // member n at Address + (n - First) * Step, Param1 the same for every member
    Bits, // member n in bit Param1 + (n - First) counted on from bit 0 of Address
};

// One table line that stands for Last - First + 1 rows, or for a single row when First is One. A
// key may come back in several entries when its members do not lie at one regular distance:
// edEvSMS_ has 15, 16, 13 and 14 from 0x0BC0 onward as separate lines, while 1 to 12 run from
// 0x12CC in steps of 41.
struct TRowFamily {
    // Converted with fromLatin1, so keep to Latin-1 characters. The finished name is also what the
    // secret masking and the default values search for, so a renamed key has to be renamed there
    // as well.
    const char* Key; // row name, or the text the member number is appended to
    // Numbering may begin at 0, as vMonitoring does, which is why the marker for an unnumbered row
    // is -1 and not 0. A lone numbered row such as edEvSMS_15 has First and Last both 15.
    int First;       // first member number; -1: one row named Key
    // Inclusive; not read when First is One.
    int Last;
    uint8_t Kind;
    // For rows that are bit fields, the lowest bit of the field. Together with Param2 it divides a
    // shared byte without overlap: at 0x00AC the pairs 0+4, 4+1, 5+1 and 6+2 use bits 0 to 3, 4, 5
    // and 6 to 7.
    uint16_t Param1;
    // Width of the field in the unit of its kind: bits in the bit fields, bytes in text rows such
    // as edStacja with 20, digits in edKbKod_, where 4 digits take 2 bytes.
    uint16_t Param2;
    uint16_t Address; // address of the first member
    // Length of the whole repeating record, not of this field, so families can interleave:
    // cmWeRRMonA_ starts at 0x00B7 and cmWeRRMonP_ at 0x00C7, both with step 32, and their members
    // alternate every 16 bytes. vMonitoring with step 16 meets both, number 0 at 0x00B8 and number
    // 1 at 0x00C8.
    uint16_t Step;
    TLayout Layout;
};

// Must stay outside the range of member numbers, since MakeRow and BuildTable tell an unnumbered
// row by First == One alone.
constexpr int One = -1;
constexpr TLayout S = TLayout::Step;
constexpr TLayout B = TLayout::Bits;

// clang-format off
constexpr TRowFamily Families[] = {
    // key                 first last kind p1  p2   address step
    {"edCzasWyj",             1,   2,  3,  0,   0, 0x0004,  2, S},
    {"edWeOp",                1,   2,  3,  0,   0, 0x0008,  2, S},
    {"edHBGodz",            One, One,  8,  0,   0, 0x000C,  0, S},
    {"edHBMin",             One, One,  9,  0,   0, 0x000C,  0, S},
    {"edHBGodzGPRS",        One, One,  8,  0,   0, 0x000E,  0, S},
    {"edHBMinGPRS",         One, One,  9,  0,   0, 0x000E,  0, S},
    {"vLLNaruszenie_",        1,  14,  4,  0,   0, 0x0010,  2, S},
    {"edWePob_",              1,  14,  3,  0,   0, 0x002C,  2, S},
    {"edWyczas_",             1,   4,  3,  0,   0, 0x0048,  2, S},
    {"edOpoznAl",             1,   2,  3,  0,   0, 0x0050,  2, S},
    {"edLimitCzasuNar",       1,   2, 24,  0,   0, 0x0054,  2, S},
    {"edAutouzb",             1,   2,  2,  0,   0, 0x0058,  1, S},
    {"edCzestSMS",            1,   2,  2,  0,   0, 0x005A,  1, S},
    {"edHBIlPow",           One, One,  2,  0,   0, 0x005C,  0, S},
    {"edDlugoscCLIP",       One, One,  1,  0,   6, 0x005D,  0, S},
    {"cbTestOnRing",        One, One,  1,  7,   1, 0x005D,  0, S},
    {"edMaxSMSWe",          One, One,  2,  0,   0, 0x005E,  0, S},
    {"edMaxSMSPozar",       One, One,  2,  0,   0, 0x005F,  0, S},
    {"edMaxSMSWy",          One, One,  2,  0,   0, 0x0060,  0, S},
    {"edMaxSMSTest",        One, One,  2,  0,   0, 0x0061,  0, S},
    {"edMaxSMSTech",        One, One,  2,  0,   0, 0x0062,  0, S},
    {"cbUzyjAPN2",          One, One,  2,  0,   0, 0x0063,  0, S},
    {"cmAPNProto",            1,   2,  1,  0,   1, 0x0064,  0, B},
    {"cbUseCipher",           1,   2,  1,  0,   1, 0x0065,  0, B},
    {"rbAccessCln",         One, One,  1,  0,   4, 0x0066,  0, S},
    {"rbAccessSrv",         One, One,  1,  4,   4, 0x0066,  0, S},
    {"rgTrybKom",           One, One, 12,  0,   1, 0x0067,  0, S},
    {"vLiczbaStref",        One, One,  1,  0,   1, 0x0068,  0, S},
    {"cbNasluch",           One, One,  1,  1,   1, 0x0068,  0, S},
    {"cmUzbSMS1",           One, One,  1,  2,   1, 0x0068,  0, S},
    {"cmUzbSMS2",           One, One,  1,  3,   1, 0x0068,  0, S},
    {"cbRetransmSMS",       One, One,  1,  4,   1, 0x0068,  0, S},
    {"cbRoaming",           One, One,  1,  5,   1, 0x0068,  0, S},
    {"cbSN",                One, One,  1,  6,   1, 0x0068,  0, S},
    {"rgMode",              One, One,  1,  7,   1, 0x0068,  0, S},
    {"edOpoznRap",          One, One,  2,  0,   0, 0x0069,  0, S},
    {"edCzulosc",           One, One,  2,  0,   0, 0x006A,  0, S},
    // inputs: three bytes a line
    {"cmWeRo_",               1,  14, 12,  0,   4, 0x006B,  3, S},
    {"cmWeGlownaPart_",       1,  14,  1,  4,   1, 0x006B,  3, S},
    {"cbWeDodPart_",          1,  14,  1,  5,   1, 0x006B,  3, S},
    {"vWeN_",                 1,  14,  1,  6,   1, 0x006B,  3, S},
    {"cmWeTyp_",              1,  14,  1,  7,   1, 0x006B,  3, S},
    {"vWeL_",                 1,  14,  1,  0,   1, 0x006C,  3, S},
    {"vWeZ_",                 1,  14,  1,  1,   1, 0x006C,  3, S},
    {"vWeU_",                 1,  14,  1,  2,   1, 0x006C,  3, S},
    {"vWeG_",                 1,  14,  1,  3,   1, 0x006C,  3, S},
    {"vWeD_",                 1,  14,  1,  4,   1, 0x006C,  3, S},
    {"cbWeR_",                1,  14,  1,  5,   1, 0x006C,  3, S},
    {"cbWeC_",                1,  14,  1,  6,   1, 0x006C,  3, S},
    {"cbWeK_",                1,  14,  1,  7,   1, 0x006C,  3, S},
    {"vSpare",                1,  14,  1,  0,   1, 0x006D,  3, S},
    {"cbKon1We_",             1,  14,  1,  0,   1, 0x0095,  0, B},
    {"cbKon2We_",             1,  14,  1,  0,   1, 0x0097,  0, B},
    {"edCzasKon",             1,   2,  2,  0,   0, 0x0099,  1, S},
    {"edWeWyz_",              1,  14,  2,  0,   0, 0x009B,  1, S},
    {"edResetIlWyzw",         1,   2,  2,  0,   0, 0x00A9,  1, S},
    // outputs: three bytes an output
    {"cmWyRo_",               1,   4, 12,  0,   5, 0x00AB,  3, S},
    {"cbWyC_",                1,   4,  1,  5,   1, 0x00AB,  3, S},
    {"cmWyZach_",             1,   4,  1,  6,   1, 0x00AB,  3, S},
    {"cmWyTyp_",              1,   4,  1,  7,   1, 0x00AB,  3, S},
    {"cmWyLSledzona_",        1,   4, 12,  0,   4, 0x00AC,  3, S},
    {"spare",                 1,   4,  1,  4,   1, 0x00AC,  3, S},
    {"cbWyS_",                1,   4,  1,  5,   1, 0x00AC,  3, S},
    {"cmWyPart_",             1,   4, 12,  6,   2, 0x00AC,  3, S},
    {"cbWyZatrzask_",         1,   4,  1,  0,   1, 0x00AD,  3, S},
    {"cbWyPuls_",             1,   4,  1,  1,   1, 0x00AD,  3, S},
    // notification rows of 16 bytes: inputs, outputs, events, test
    {"cmWeRRMonA_",           1,  14, 12,  0,   5, 0x00B7, 32, S},
    {"cmWeRRClnA_",           1,  14, 12,  5,   2, 0x00B7, 32, S},
    {"vMonitoring",           0,  67, 17,  0,   7, 0x00B8, 16, S},
    {"vClient",               0,  67, 17,  0,   7, 0x00BF, 16, S},
    {"cmWeMonDNLA_",          1,  14,  0,  0,   1, 0x00C6, 32, S},
    {"cmWeMonDPOA_",          1,  14,  0,  1,   1, 0x00C6, 32, S},
    {"cmWeRRMonP_",           1,  14, 12,  0,   5, 0x00C7, 32, S},
    {"cmWeRRClnP_",           1,  14, 12,  5,   2, 0x00C7, 32, S},
    {"cmWeMonDNLP_",          1,  14,  0,  0,   1, 0x00D6, 32, S},
    {"cmWeMonDPOP_",          1,  14,  0,  1,   1, 0x00D6, 32, S},
    {"cmWyRRMonA_",           1,   4, 12,  0,   5, 0x0277, 32, S},
    {"cmWyRRClnA_",           1,   4, 12,  5,   2, 0x0277, 32, S},
    {"cmWyMonDNLA_",          1,   4,  0,  0,   1, 0x0286, 32, S},
    {"cmWyMonDPOA_",          1,   4,  0,  1,   1, 0x0286, 32, S},
    {"cmWyRRMonP_",           1,   4, 12,  0,   5, 0x0287, 32, S},
    {"cmWyRRClnP_",           1,   4, 12,  5,   2, 0x0287, 32, S},
    {"cmWyMonDNLP_",          1,   4,  0,  0,   1, 0x0296, 32, S},
    {"cmWyMonDPOP_",          1,   4,  0,  1,   1, 0x0296, 32, S},
    {"cmEvRRMon_",            1,  16, 12,  0,   5, 0x02F7, 16, S},
    {"cmEvRRMon_",           17,  31, 12,  0,   5, 0x0407, 16, S},
    {"cmEvRRCln_",            1,  16, 12,  5,   2, 0x02F7, 16, S},
    {"cmEvRRCln_",           17,  31, 12,  5,   2, 0x0407, 16, S},
    {"cbDodajNrLinii_",       1,  16,  0,  0,   1, 0x0306, 16, S},
    {"cbDodajNrLinii_",      17,  31,  0,  0,   1, 0x0416, 16, S},
    {"cbDodajOpis_",          1,  16,  0,  1,   1, 0x0306, 16, S},
    {"cbDodajOpis_",         17,  31,  0,  1,   1, 0x0416, 16, S},
    {"cmTestAction",        One, One, 12,  0,   5, 0x03F7,  0, S},
    {"NotUsed1",            One, One, 12,  5,   2, 0x03F7,  0, S},
    {"cbDodajNrLinii_",     One, One,  0,  0,   1, 0x0406,  0, S},
    {"cbDodajOpis_",        One, One,  0,  1,   1, 0x0406,  0, S},
    // phone book
    {"vUprawnieniaSB",        1,  50, 17,  0,   2, 0x04F7,  2, S},
    {"edStacja",              1,  50,  7,  0,  20, 0x055B, 20, S},
    // GSM and GPRS
    {"edSMSCenter",         One, One,  7,  0,  20, 0x0943,  0, S},
    {"cbResetPPoz",           1,   2,  1,  0,   1, 0x0957,  1, S},
    {"cmOdsylanieSMS",        1,   2, 12,  1,   2, 0x0957,  1, S},
    {"cbDodajNrLinii",        1,   2,  1,  3,   1, 0x0957,  1, S},
    {"cbDodajNrKodu",         1,   2,  1,  4,   1, 0x0957,  1, S},
    {"cb3BledneKody",         1,   2,  1,  5,   1, 0x0957,  1, S},
    {"edNazwaAPN",            1,   2,  7,  0, 101, 0x0959, 101, S},
    {"edUzytkownikAPN",       1,   2,  7,  0,  51, 0x0A23, 51, S},
    {"edHasloAPN",            1,   2,  7,  0,  51, 0x0A89, 51, S},
    {"edCipherKey",         One, One, 17,  0,  16, 0x0AEF,  0, S},
    {"edLocalPort",         One, One, 13,  0,   5, 0x0AFF,  0, S},
    {"edRemotePort",          1,   2, 13,  0,   5, 0x0B04,  5, S},
    {"edUser1Port",         One, One, 13,  0,   5, 0x0B0E,  0, S},
    {"edRemoteIP",            1,   2, 14,  0,  15, 0x0B13, 15, S},
    {"edUser1IP",           One, One, 14,  0,  15, 0x0B31,  0, S},
    {"edUser2IP",           One, One, 14,  0,  15, 0x0B40,  0, S},
    {"edKonto",               1,   2,  7,  0,  15, 0x0B4F, 15, S},
    {"edPIN",               One, One,  5, 48,   4, 0x0B6D,  0, S},
    {"vLLCzas_",              1,  14,  2,  0,   0, 0x0B71,  1, S},
    {"edMaksCzasPol",       One, One,  2,  0,   0, 0x0B7F,  0, S},
    {"cbDodajNrDoSMS",      One, One,  0,  0,   1, 0x0B80,  0, S},
    {"edZawieszUzb",          1,   2,  2,  0,  12, 0x0B81,  1, S},
    {"edCzasPotw",            1,   2,  2,  0,  12, 0x0B83,  1, S},
    {"edCzasBlok",            1,   2,  2,  0,  12, 0x0B85,  1, S},
    {"vSpare1",             One, One,  5,  0,  16, 0x0B87,  0, S}, // second row of that name
    // report codes and SMS texts, 41 bytes each
    {"edSBKod8",            One, One,  7,  0,  41, 0x0B97,  0, S},
    {"edEvSMS_",             15,  15,  7,  0,  41, 0x0BC0,  0, S},
    {"edEvSMS_",             16,  16,  7,  0,  41, 0x0BE9,  0, S},
    {"edEvSMS_",             13,  13,  7,  0,  41, 0x0C12,  0, S},
    {"edEvSMS_",             14,  14,  7,  0,  41, 0x0C3B,  0, S},
    {"edEvSMS_",             17,  17,  7,  0,  41, 0x0C64,  0, S},
    {"edEvSMS_",             19,  19,  7,  0,  41, 0x0C8D,  0, S},
    {"edEvSMS_",             18,  18,  7,  0,  41, 0x0CB6,  0, S},
    {"edEvSMS_",             20,  20,  7,  0,  41, 0x0CDF,  0, S},
    {"edSBLongWeA_",          1,  14,  7,  0,  41, 0x0D08, 41, S},
    {"edSBLongWeP_",          1,  14,  7,  0,  41, 0x0F46, 41, S},
    {"edSBLongWyA_",          1,   4,  7,  0,  41, 0x1184, 41, S},
    {"edSBLongWyP_",          1,   4,  7,  0,  41, 0x1228, 41, S},
    {"edEvSMS_",              1,  12,  7,  0,  41, 0x12CC, 41, S},
    {"edEvSMS_",             21,  30,  7,  0,  41, 0x14B8, 41, S},
    // user codes and keypads
    {"edKbKod_",              1,  20, 10,  0,   4, 0x1652,  2, S},
    {"vSpare2",             One, One,  5,  0,   2, 0x167A,  0, S}, // second row of that name
    {"cmKbPart_",             1,  20,  0,  0,   1, 0x168E,  0, B},
    {"cbKbU_",                1,  20,  0,  0,   1, 0x1691,  0, B},
    {"cbKbR_",                1,  20,  0,  0,   1, 0x1694,  0, B},
    {"cbKbB_",                1,  20,  0,  0,   1, 0x1697,  0, B},
    {"cbKbZ_",                1,  20,  0,  0,   1, 0x169A,  0, B},
    {"cbKbW_",                1,  20,  0,  0,   1, 0x169D,  0, B},
    {"cbKbP_",                1,  20,  0,  0,   1, 0x16A0,  0, B},
    {"cbPart1Kb_",            1,   3,  0,  0,   1, 0x16A3,  0, B},
    {"cbKodAktPrzymus",       1,   2,  0,  3,   1, 0x16A3,  2, S},
    {"cmKodPrzymusu",         1,   2,  0,  4,   1, 0x16A3,  2, S},
    {"cbKodAktPozar",         1,   2,  0,  5,   1, 0x16A3,  2, S},
    {"cbKodAktResetPP",       1,   2,  0,  6,   1, 0x16A3,  2, S},
    {"cbKodAktSzybUzb",       1,   2,  0,  7,   1, 0x16A3,  2, S},
    {"cbKodAktNapad",         1,   2,  0,  0,   1, 0x16A4,  2, S},
    {"cbStanUzbP1Kb_",        1,   3,  0,  1,   1, 0x16A4,  0, B},
    {"cbP1SabKb_",            1,   3,  0,  4,   1, 0x16A4,  0, B},
    {"cbCAKb_",               1,   2,  0,  7,   1, 0x16A4,  2, S},
    {"cbPart2Kb_",            1,   3,  0,  0,   1, 0x16A5,  0, B},
    {"cbStanUzbP2Kb_",        1,   3,  0,  1,   1, 0x16A6,  0, B},
    {"cbP2SabKb_",            1,   3,  0,  4,   1, 0x16A6,  0, B},
    // descriptions, 20 bytes each
    {"edWeOpis_",             1,  14,  7,  0,  20, 0x16A7, 20, S},
    {"edWyOpis_",             1,   4,  7,  0,  20, 0x17BF, 20, S},
    {"edSBNazwa",             1,  50,  7,  0,  20, 0x180F, 20, S},
    {"edNazwaPartycji",       1,   2,  7,  0,  20, 0x1BF7, 20, S},
    // arming schedule: nine bytes a day
    {"cbRozbPart1_",          1,   7,  0,  0,   1, 0x1C1F,  9, S},
    {"cbRozbPart2_",          1,   7,  0,  1,   1, 0x1C1F,  9, S},
    {"cbUzbPart1_",           1,   7,  0,  2,   1, 0x1C1F,  9, S},
    {"cbUzbPart2_",           1,   7,  0,  3,   1, 0x1C1F,  9, S},
    {"edRozbPart1H_",         1,   7, 18,  0,   2, 0x1C20,  9, S},
    {"edRozbPart1M_",         1,   7, 18,  0,   2, 0x1C21,  9, S},
    {"edRozbPart2H_",         1,   7, 18,  0,   2, 0x1C22,  9, S},
    {"edRozbPart2M_",         1,   7, 18,  0,   2, 0x1C23,  9, S},
    {"edUzbPart1H_",          1,   7, 18,  0,   2, 0x1C24,  9, S},
    {"edUzbPart1M_",          1,   7, 18,  0,   2, 0x1C25,  9, S},
    {"edUzbPart2H_",          1,   7, 18,  0,   2, 0x1C26,  9, S},
    {"edUzbPart2M_",          1,   7, 18,  0,   2, 0x1C27,  9, S},
    {"edSMSHdr",            One, One,  7,  0,  21, 0x1C5E,  0, S},
    {"edKodOpis_",            1,  20,  7,  0,  20, 0x1C73, 20, S},
};
// clang-format on

TDataRec MakeRow(const TRowFamily& f, int n) {
    TDataRec r{};
    // The number is appended without padding, so the third edWePob_ row is edWePob_3 and not
    // edWePob_03; the default values build their names in the same form. For an unnumbered row n
    // is ignored and the key is the full name.
    r.Name = f.First == One ? QString::fromLatin1(f.Key)
                            : QString::fromLatin1(f.Key) + QString::number(n);
    r.Kind = f.Kind;
    r.Param2 = f.Param2;
    // Distance from the family's first member, not the member number itself. cmEvRRMon_20 belongs
    // to the entry that starts at 17, so i is 3 and the address 0x0407 + 3 * 16 = 0x0437. An
    // unnumbered row needs the explicit 0, because subtracting its First of -1 from n = 0 would
    // give 1.
    const int i = f.First == One ? 0 : n - f.First;
    if (f.Layout == TLayout::Bits) {
        // Param1 is the starting bit, which need not be 0: the cbStanUzbP1Kb_ family starts from
        // 1, so member 3 gets bit 3 of 0x16A4, and bit 0 is left to cbKodAktNapad1.
        const int bit = f.Param1 + i;
        // After every eight bits the row moves on one byte. cbKbU_20 counts to bit 19, which is 2
        // bytes and 3 bits further: address 0x1693, bit 3. Twenty flags thus take three bytes, and
        // the next family, cbKbR_, can start at 0x1694.
        r.Address = static_cast<uint16_t>(f.Address + bit / 8);
        r.Param1 = static_cast<uint16_t>(bit % 8);
    } else {
        // Computed as int and cut to 16 bits without a check, so a new entry has to stay below
        // 0x10000. The highest row here, edKodOpis_20, comes to 0x1C73 + 19 * 20 = 0x1DEF.
        r.Address = static_cast<uint16_t>(f.Address + i * f.Step);
        // The bit stays the same in each record, since only the address moves on: cbWeR_1 and
        // cbWeR_2 are both bit 5, at 0x006C and 0x006F.
        r.Param1 = f.Param1;
    }
    return r;
}

// Expands the families into single rows in two passes, first in table order, then sorted by
// address. The second pass is needed because families interleave in memory: all fourteen cmWeRo_
// rows are produced before cmWeGlownaPart_1, which lies back at 0x006B beside cmWeRo_1.
TDataRecs BuildTable() {
    TDataRecs rows;
    rows.reserve(QX417DataRecCount);
    for (const TRowFamily& f : Families) {
        if (f.First == One)
            rows.push_back(MakeRow(f, 0));
        else
            for (int n = f.First; n <= f.Last; ++n)
                rows.push_back(MakeRow(f, n));
    }
    // Must be stable, as the comparison sees the address alone. Rows that share one, such as
    // edHBGodz and edHBMin at 0x000C, could otherwise change places, and with them the lines of
    // the default configuration, which follow this order. The sort also settles which of two rows
    // with the same name comes first: vSpare1 at 0x006D stands before vSpare1 at 0x0B87.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TDataRec& a, const TDataRec& b) { return a.Address < b.Address; });
    return rows;
}

} // namespace

const TDataRecs& QX417DataRecs() {
    // Built at the first call and kept, so static initialisers of other units can use it before
    // main. Its source, Families, is constexpr and therefore ready from the start. If two threads
    // make the first call together, one builds the table and the other waits.
    static const TDataRecs rows = BuildTable();
    return rows;
}
