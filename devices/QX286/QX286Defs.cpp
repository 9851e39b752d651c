/*
 * Describes the transmitter as constant tables and expands them into the framework's working
 * tables on demand. Operations are addressed by position: a group names its write and read rows,
 * and a map row names its group. Repeated controls are kept as runs, from which MemberName makes
 * the numbered names, DataRecs the map rows and Lines the value lists. BuildTables ties this
 * together, clearing the shared tables before it fills them, so moving a row in one table changes
 * what the others point at.
 */
#include "QX286Defs.h"

#include "devlib/GsmDefs.h"
#include "foundation/ModConsts.h"

#include <algorithm>
#include <span>

namespace QX286Defs {

namespace {

constexpr uint16_t ds = opInDataSets;

} // namespace

// Rows are found by position, so a row inserted in the middle shifts every number that points past
// it. The group {5, 6, 71} means write with SetGrWejscia and read with GetGrWejscia, and
// SpecialOps in the header picks rows 19, 20 and 17.
const std::array<TCommOpRec, OpCount> CommOps = {{
    {"GetDevVer", "AT+POVER", 8, "+PVER: ", 0, 0, okVersionRead, "Odczyt wersji urządzenia", 0, 1,
     0},
    {"SetGrInne", "AT+PZ_IN", 8, "+P_IN: ", ds, 0x40, okGroupWrite, "Zapis grupy \"Inne\"", 0, 1,
     1},
    {"GetGrInne", "AT+PO_IN", 8, "+P_IN: ", ds, 0x40, okGroupRead, "Odczyt grupy \"Inne\"", 0, 1,
     1},
    {"SetGrSB", "AT+PZSB", 96, "+PSB: ", ds, 0x20, okGroupWrite,
     "Zapis konfiguracji stacji bazowych", 0, 1, 1},
    {"GetGrSB", "AT+POSB", 96, "+PSB: ", ds, 0x20, okGroupRead,
     "Odczyt konfiguracji stacji bazowych", 0, 1, 1},
    {"SetGrWejscia", "AT+PZWE", 142, "+PWE: ", ds, 0x1, okGroupWrite, "Zapis grupy \"Wejścia\"", 0,
     1, 1},
    {"GetGrWejscia", "AT+POWE", 142, "+PWE: ", ds, 0x1, okGroupRead, "Odczyt grupy \"Wejścia\"", 0,
     1, 1},
    {"SetSMSCenter", "AT+PZCSMS", 0, "+PCSMS: ", ds, 0x40, okGroupWrite, "Zapis numeru centrum SMS",
     0, 0, 1},
    {"GetSMSCenter", "AT+POCSMS", 0, "+PCSMS: ", ds, 0x40, okGroupRead, "Odczyt numeru centrum SMS",
     0, 0, 1},
    {"SetSMS", "AT+PZSMS", 2, "+PSMS: ", ds, 0x10, okGroupWrite, "Zapis SMS", 1, 0, 1},
    {"GetSMS", "AT+POSMS", 2, "+PSMS: ", ds, 0x10, okGroupRead, "Odczyt SMS", 1, 0, 1},
    {"SetPIN", "AT+PZPIN", 4, "+PPIN: ", ds, 0x40, okGroupWrite, "Zapis kodu PIN", 0, 0, 1},
    {"GetPIN", "AT+POPIN", 4, "+PPIN: ", ds, 0x40, okGroupRead, "Odczyt kodu PIN", 0, 0, 1},
    {"SetSBNum", "AT+PZGSM", 2, "+PGSM: ", ds, 0x100, okGroupWrite, "Zapis numerów stacji bazowych",
     1, 0, 1},
    {"GetSBNum", "AT+POGSM", 2, "+PGSM: ", ds, 0x100, okGroupRead, "Odczyt numerów stacji bazowych",
     1, 0, 1},
    {"SetGrWyjscia", "AT+PZWY", 9, "+PWY: ", ds, 0x2, okGroupWrite, "Zapis grupy \"Wyjścia\"", 0, 1,
     1},
    {"GetGrWyjscia", "AT+POWY", 9, "+PWY: ", ds, 0x2, okGroupRead, "Odczyt grupy \"Wyjścia\"", 0, 1,
     1},
    {"SetKodCA", "AT+PZKD", 4, "+PKD: ", 0, 0, okSpecialWrite, "Ustawienie kodu CA", 0, 0, 1},
    {"GetKodCA", "AT+POKD", 4, "+PKD: ", 0, 0, okSpecialRead, "Odczyt kodu CA", 0, 0, 1},
    {"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, okSpecialRead, "Odczyt ilości zdarzeń", 0, 1, 1},
    {"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, okSpecialRead, "Odczyt zdarzeń", 0, 1, 1},
}};

// Group numbers of the map: inputs, outputs, base-station configuration, base-station
// numbers, "Inne", SMS centre, PIN, SMS texts.
enum : uint16_t { gInputs, gOutputs, gStations, gNumbers, gInne, gSmsCenter, gPin, gSms };

// The order has to match the enum above, because map rows store its values as indexes into this
// array. A row gives the write operation, the read operation and the block size. The outputs block
// is 9 bytes: four words at 0 to 7 and the flag byte at 8. Groups made of dkShortText rows have
// size 0.
const std::array<TDataGroup, GroupCount> DataGroups = {{
    {5, 6, 71},  // inputs, with gaps (zero-filled)
    {15, 16, 9}, // outputs
    {3, 4, 48},  // base-station configuration
    {13, 14, 0}, // base-station numbers, one a sub-number
    {1, 2, 4},   // "Inne" (byte 0 written by no control)
    {7, 8, 0},   // SMS centre
    {11, 12, 4}, // PIN
    {9, 10, 0},  // SMS texts, one a sub-number
}};

namespace {

// A run of map rows: Count members Name<First>.. (Count 0: Name alone), member i at Offset +
// i·Step, bit P1 + i·P1Step, sub-number Sub + i (Sub 255: none).
struct TRecRun {
    const char* Name;
    int Count;
    uint8_t Kind;
    uint16_t Offset;
    uint16_t Step;
    // For bit kinds this is the lowest bit. For dkPaddedText it is the fill character, as in the
    // '0' of edPIN.
    uint16_t P1;
    uint16_t P1Step;
    // Width in bits for a bit field, or text length for dkPaddedText; 0 where the kind needs
    // neither.
    uint16_t P2;
    uint16_t Group;
    uint16_t Sub;
    uint32_t Set;
    int First = 1;
};

constexpr uint16_t none = NoSubIndex;

// Several runs share bytes on purpose. Input 3 keeps cmWeRR3 in bits 0-2, cmWeRo3 in bits 3-5 and
// cmWeTyp3 in bits 6-7 of byte 30, so widening one field overwrites its neighbour. cmWyMonoBi has
// Step 0 and P1Step 1, which puts its four members in bits 0 to 3 of byte 8.
const TRecRun RecRuns[] = {
    {"edWeWyz", 8, dkByte, 0, 1, 0, 0, 0, gInputs, none, 0x1},
    {"edWePob", 8, dkByte, 14, 1, 0, 0, 0, gInputs, none, 0x1},
    {"cmWeRR", 8, dkBitField, 28, 1, 0, 0, 3, gInputs, none, 0x1},
    {"cmWeRo", 8, dkChoiceBitField, 28, 1, 3, 0, 3, gInputs, none, 0x1},
    {"cmWeTyp", 8, dkBitField, 28, 1, 6, 0, 2, gInputs, none, 0x1},
    {"edResetIlWyzw", 0, dkByte, 42, 0, 0, 0, 0, gInputs, none, 0x1},
    {"edWeLicz", 8, dkWordMinus1, 43, 2, 0, 0, 0, gInputs, none, 0x1},
    {"edStacja", 36, dkShortText, 0, 0, 0, 0, 0, gNumbers, 0, 0x100},
    {"cmSBOpis", 36, dkChoiceByte, 0, 1, 0, 0, 0, gStations, none, 0x20},
    {"edHBGodz", 0, dkHours, 43, 0, 0, 0, 0, gStations, none, 0x20},
    {"edHBMin", 0, dkMinutes, 43, 0, 0, 0, 0, gStations, none, 0x20},
    {"cmRodzPow", 0, dkBitField, 47, 0, 0, 0, 3, gStations, none, 0x20},
    {"cmDlugoscCLIP", 0, dkBitField, 47, 0, 3, 0, 2, gStations, none, 0x20},
    {"cbTestOnRing", 0, dkBit, 47, 0, 5, 0, 0, gStations, none, 0x20},
    {"edSBLongWeA", 8, dkShortText, 0, 0, 0, 0, 0, gSms, 0, 0x10},
    {"edSBLongWeP", 8, dkShortText, 0, 0, 0, 0, 0, gSms, 14, 0x10},
    {"edSBKodLong", 2, dkShortText, 0, 0, 0, 0, 0, gSms, 30, 0x10, 4},
    {"edSBKod8", 0, dkShortText, 0, 0, 0, 0, 0, gSms, 32, 0x10},
    {"edCzestSMS", 0, dkByte, 1, 0, 0, 0, 0, gInne, none, 0x40},
    {"edMaxSMS", 0, dkByte, 2, 0, 0, 0, 0, gInne, none, 0x40},
    {"edHBIlPow", 0, dkByte, 3, 0, 0, 0, 0, gInne, none, 0x40},
    {"edSMSCenter", 0, dkShortText, 0, 0, 0, 0, 0, gSmsCenter, none, 0x40},
    {"edPIN", 0, dkPaddedText, 0, 0, '0', 0, 4, gPin, none, 0x40},
    {"edWyCzas", 4, dkWord, 0, 2, 0, 0, 0, gOutputs, none, 0x2},
    {"cmWyMonoBi", 4, dkBit, 8, 0, 0, 1, 0, gOutputs, none, 0x2},
    {"cbSN", 0, dkBit, 8, 0, 6, 0, 0, gOutputs, none, 0x2},
};

// A run of factory lines: Count members Name<First>.. (Count 0: Name alone), all Value.
struct TLineRun {
    const char* Name;
    int Count;
    // An empty string is a real, empty value; only nullptr makes Lines take the next entry of its
    // Filled list.
    const char* Value;
    int First = 1;
};

// nullptr values are filled in by FactoryLines: the secrets and the SMS centre.
const TLineRun FactoryRuns[] = {
    {"cbUzyjZarvek", 0, "0"}, {"CACode", 0, nullptr},    {"edWePob", 8, "4"},
    {"edWeWyz", 8, "10"},     {"edWeLicz", 8, "1"},      {"cmWeRo", 8, "0"},
    {"cmWeTyp", 8, "1"},      {"edResetIlWyzw", 0, "1"}, {"edWyCzas", 4, "1"},
    {"cmWyMonoBi", 4, "1"},   {"cmRodzPow", 0, "0"},     {"edSBKod8", 0, "FF"},
    {"edHBGodz", 0, "0"},     {"edHBMin", 0, "30"},      {"edHBIlPow", 0, "10"},
    {"edMaxSMS", 0, "40"},    {"cmDlugoscCLIP", 0, "0"}, {"cbTestOnRing", 0, "1"},
    {"edCzestSMS", 0, "1"},   {"edPIN", 0, nullptr},     {"edSMSCenter", 0, nullptr},
    {"edTargetNum", 0, ""},   {"edStacja", 36, ""},      {"cmSBOpis", 36, "0"},
    {"cmWeRR", 8, "0"},       {"cbSN", 0, "0"},          {"edSBKodLong", 2, "", 4},
    {"edSBLongWeA", 8, ""},   {"edSBLongWeP", 8, ""},
};

const TLineRun DefaultRuns[] = {
    {"edSBKodLong4", 0, "Niskie napiecie AKU"},
    {"edSBKodLong5", 0, "Napiecie AKU OK"},
    {"edSBLongWeA", 8, ""},
    {"edSBLongWeP", 8, ""},
};

// The masks match those in CommOps. The rows are not in ascending mask order (0x100 stands before
// 0x40), so a mask cannot be turned into a row number by its bit position.
const TSetRow Sets[SetCount] = {
    {0x1, "Wejścia"},
    {0x2, "Wyjścia"},
    {0x4, "Powiązania"},
    {0x8, "Klawiatura"},
    {0x10, "Informacje tekstowe"},
    {0x20, "Stacje bazowe - Konfiguracja"},
    {0x100, "Stacje bazowe - Numery"},
    {0x40, "Inne"},
    {0x80, "Stacje bazowe - Kody SMS"},
};

// With Count 0 the name is used as it stands. Otherwise the number is First + I, so edSBKodLong
// with First 4 gives edSBKodLong4 and edSBKodLong5.
QString MemberName(const char* Name, int Count, int First, int I) {
    const QString name = QString::fromLatin1(Name);
    return Count == 0 ? name : name + QString::number(First + I);
}

QStringList Lines(std::span<const TLineRun> Runs, const QStringList& Filled) {
    TListBuilder l;
    qsizetype filled = 0;
    for (const TLineRun& r : Runs) {
        // The value is fetched once per run, outside the member loop, so all members share it and
        // one nullptr run uses up one Filled entry. If Filled is too short, QStringList::value
        // yields an empty string instead of failing.
        const QString value = r.Value ? QString::fromUtf8(r.Value) : Filled.value(filled++);
        for (int i = 0; i < std::max(r.Count, 1); ++i)
            l.Add(MemberName(r.Name, r.Count, r.First, i), value);
    }
    return l.Lines;
}

} // namespace

// Expands each run, treating Count 0 as one member. The third member of edWeLicz becomes edWeLicz3
// at offset 43 + 2 * 2 = 47. The sub-number is tested against none before i is added, since none +
// i would otherwise pass for a real sub-number.
TDataRecs DataRecs() {
    TRecBuilder b;
    for (const TRecRun& r : RecRuns)
        for (int i = 0; i < std::max(r.Count, 1); ++i)
            b.Add(MemberName(r.Name, r.Count, r.First, i), r.Kind,
                  static_cast<uint16_t>(r.Offset + r.Step * i),
                  static_cast<uint16_t>(r.P1 + r.P1Step * i), r.P2, r.Group,
                  r.Sub == none ? none : static_cast<uint16_t>(r.Sub + i), r.Set);
    // A returned member is not moved implicitly, so without std::move the whole list would be
    // copied.
    return std::move(b.Recs);
}

QStringList FactoryLines() {
    const TGsmSecrets secrets = ReadGsmSecrets();
    // The three values must stand in the order of the nullptr runs in FactoryRuns: CACode, edPIN,
    // edSMSCenter. Reordering those runs alone would put one secret under another's name.
    return Lines(FactoryRuns, {secrets.AccessCode, secrets.Pin, GsmDefaultSmsCenter()});
}

QStringList DefaultLines() {
    return Lines(DefaultRuns, {});
}

RTransmissionSets TransmissionSets() {
    return GsmTransmissionSets(Sets);
}

void BuildTables() {
    // Clearing has to come before the assignments, which put this device's rows in place of
    // whatever an earlier device left.
    ATFTools::ClearDeviceTables();
    ATFTools::CommOps.assign(CommOps.begin(), CommOps.end());
    ATFTools::DataGroups.assign(DataGroups.begin(), DataGroups.end());
    ATFTools::DataRecs = DataRecs();
    ATFTools::TransmissionSets = TransmissionSets();
    ATFTools::SpecialOps = SpecialOps;
    FactoryValues = FactoryLines();
    DefaultValues = DefaultLines();
}

} // namespace QX286Defs
