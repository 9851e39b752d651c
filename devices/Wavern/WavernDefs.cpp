// The Wavern library: its description, tables and defaults.
#include "WavernDefs.h"

#include "WavernForm.h"
#include "devlib/ATFTools.h"
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/GsmDefs.h"
#include "foundation/ModConsts.h"

namespace Wavern {

namespace {

// Sub-index of the records that are placed by address. The gCodes records carry a real one
// instead, between 0 and 25.
constexpr uint16_t NoSub = 255;

// Rows are addressed by position: Groups, SpecialOps and opSetMAC hold indexes into this table, so
// a new row belongs at the end. One inserted before SetMAC, row 13, would make the MAC change run
// another command. A group write row stands directly before its read row, and both carry the same
// reply prefix and data set bit.
const TCommOpRec Ops[] = {
    {"GetDevVer", "AT+POVER", 8, "+PVER: ", 0, 0, okVersionRead, "Odczyt wersji urządzenia", 0, 1,
     0},
    {"SetCzas", "AT+PZTIME", 17, "+PTIME: ", 0, 0, okSpecialWrite, "Ustawienie czasu", 0, 0, 1},
    {"GetCzas", "AT+POTIME", 17, "+PTIME: ", 0, 0, okVersionRead, "Odczyt czasu", 0, 0, 1},
    {"SetGrInne", "AT+PZ_IN", 8, "+P_IN: ", opInDataSets, 0x40, okGroupWrite,
     "Zapis grupy \"Inne\"", 0, 1, 1},
    {"GetGrInne", "AT+PO_IN", 8, "+P_IN: ", opInDataSets, 0x40, okGroupRead,
     "Odczyt grupy \"Inne\"", 0, 1, 1},
    {"SetGrSB", "AT+PZSB", 99, "+PSB: ", opInDataSets, 0x20, okGroupWrite,
     "Zapis konfiguracji stacji bazowych", 0, 0, 1},
    {"GetGrSB", "AT+POSB", 99, "+PSB: ", opInDataSets, 0x20, okGroupRead,
     "Odczyt konfiguracji stacji bazowych", 0, 0, 1},
    {"SetGrWejscia", "AT+PZWE", 108, "+PWE: ", opInDataSets, 0x01, okGroupWrite,
     "Zapis grupy \"Wejścia\"", 0, 1, 1},
    {"GetGrWejscia", "AT+POWE", 108, "+PWE: ", opInDataSets, 0x01, okGroupRead,
     "Odczyt grupy \"Wejścia\"", 0, 1, 1},
    {"SetSMS", "AT+PZMES", 2, "+PMES: ", opInDataSets, 0x10, okGroupWrite, "Zapis komunikatu", 1, 0,
     1},
    {"GetSMS", "AT+POMES", 2, "+PMES: ", opInDataSets, 0x10, okGroupRead, "Odczyt komunikatu", 1, 0,
     1},
    {"SetSzyfr", "AT+PZSZYFR", 74, "+PSZYFR: ", opInDataSets, 0x02, okGroupWrite,
     "Zapis grupy \"Szyfrowanie i downloading\"", 0, 0, 1},
    {"GetSzyfr", "AT+POSZYFR", 74, "+PSZYFR: ", opInDataSets, 0x02, okGroupRead,
     "Odczyt grupy \"Szyfrowanie i downloading\"", 0, 0, 1},
    {"SetMAC", "AT+PZMAC", 12, "+PMAC: ", 0, 0, okSpecialWrite, "Zapis adresu MAC", 0, 0, 1},
    {"GetMAC", "AT+POMAC", 12, "+PMAC: ", opInDataSets, 0x40, okGroupRead, "Odczyt adresu MAC", 0,
     0, 1},
    {"SetKodCA", "AT+PZKD", 4, "+PKD: ", 0, 0, okSpecialWrite, "Ustawienie kodu CA", 0, 0, 1},
    {"GetKodCA", "AT+POKD", 4, "+PKD: ", 0, 0, okSpecialRead, "Odczyt kodu CA", 0, 0, 1},
    {"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, okSpecialRead, "Odczyt ilości zdarzeń", 0, 1, 1},
    {"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, okSpecialRead, "Odczyt zdarzeń", 0, 1, 1},
    {"SetGrWyjscia", "AT+PZWY", 60, "+PWY: ", opInDataSets, 0x400, okGroupWrite,
     "Zapis grupy \"Wyjścia\"", 0, 1, 1},
    {"GetGrWyjscia", "AT+POWY", 60, "+PWY: ", opInDataSets, 0x400, okGroupRead,
     "Odczyt grupy \"Wyjścia\"", 0, 1, 1},
};

// Group number, its write and read operations, its block length and its data set.
struct TGroupRow {
    // Row of Ops that writes the block, or -1 where there is no group write, as for gMac: the
    // editor sends that address by itself with opSetMAC.
    int Write;
    int Read;
    // Length of the block itself. The row in Ops can differ: the inputs have 54 here and 108
    // there, twice as much, while gSzyfr has 74 in both.
    uint32_t Length;
    // Data set bit that Add copies into the records of the group. gInne and gMac share 0x0040, so
    // one entry of Sets covers both.
    uint32_t Set;
};
// The order must match the enum below, because Add finds a group by that number. The gCodes row
// has length 0: its records are told apart by sub-index and have no offsets in a block.
const TGroupRow Groups[] = {
    {7, 8, 54, 0x0001},   {5, 6, 99, 0x0020},   {3, 4, 4, 0x0040},    {9, 10, 0, 0x0010},
    {11, 12, 74, 0x0002}, {-1, 14, 12, 0x0040}, {19, 20, 30, 0x0400},
};
// These numbers also go into the records, and DataGroups is filled in the same order, so they
// index that table too.
enum : uint16_t { gInputs, gStations, gInne, gCodes, gSzyfr, gMac, gOutputs };

// Names the six different bits used in Groups. A group with a new bit needs a row here as well.
const TSetRow Sets[] = {
    {0x0001, "Wejścia"},
    {0x0400, "Wyjścia"},
    {0x0020, "Stacje bazowe - konfiguracja"},
    {0x0010, "Stacje bazowe - zdarzenia"},
    {0x0002, "Szyfrowanie i downloading"},
    {0x0040, "Inne"},
};

struct TRecBuilder {
    TDataRecs Recs;
    // Group is not checked and must be an index into Groups. The meaning of P1 and P2 depends on
    // Kind: for the address and number texts P2 is the field width.
    void Add(const char* Name, uint8_t Kind, uint16_t Address, uint16_t P1, uint16_t P2,
             uint16_t Group, uint16_t Sub = NoSub) {
        Recs.push_back(
            {QString::fromLatin1(Name), Kind, Address, P1, P2, Group, Sub, Groups[Group].Set});
    }
    // Name1..Name6 (or Count) at Address + Step * i.
    void Family(const char* Name, int Count, uint8_t Kind, uint16_t Address, int Step, uint16_t P1,
                uint16_t P2, uint16_t Group) {
        // Names count from 1 and offsets from 0: edWeLicz with step 2 puts edWeLicz1 at 31 and
        // edWeLicz6 at 41.
        for (int i = 0; i < Count; ++i)
            Add((QByteArray(Name) + QByteArray::number(i + 1)).constData(), Kind,
                static_cast<uint16_t>(Address + Step * i), P1, P2, Group);
    }
    // Event codes: one message each, member i with sub-index FirstSub + i.
    void Codes(const char* Name, int First, int Count, int FirstSub) {
        // The number in the name and the sub-index run side by side: edSBLongWeP from 1 with
        // FirstSub 10 gives edSBLongWeP1 the sub-index 10 and edSBLongWeP6 15.
        for (int i = 0; i < Count; ++i)
            Add((QByteArray(Name) + QByteArray::number(First + i)).constData(), dkShortText, 0, 0,
                0, gCodes, static_cast<uint16_t>(FirstSub + i));
    }
};

TDataRecs BuildRecs() {
    TRecBuilder b;
    b.Family("edWeWyz", 6, dkByte, 0, 1, 0, 0, gInputs);
    b.Family("edWePob", 6, dkByte, 10, 1, 0, 0, gInputs);
    // Three controls share one byte per input: start bits 0, 3 and 6 with widths 3, 3 and 2 fill
    // its 8 bits without overlap. Widening one field means moving its neighbours.
    b.Family("cbWeAkt", 6, dkBitField, 20, 1, 0, 3, gInputs);
    b.Family("cmWeRo", 6, dkChoiceBitField, 20, 1, 3, 3, gInputs);
    b.Family("cmWeTyp", 6, dkBitField, 20, 1, 6, 2, gInputs);
    b.Add("edResetIlWyzw", dkByte, 30, 0, 0, gInputs);
    // Two bytes per input, so the counters take 31 to 42. The highest offset of the group, edWeOp
    // at 53, ends the block of 54.
    b.Family("edWeLicz", 6, dkWordMinus1, 31, 2, 0, 0, gInputs);
    b.Add("edCzasWyj", dkWord, 51, 0, 0, gInputs);
    b.Add("edWeOp", dkByte, 53, 0, 0, gInputs);
    b.Family("cmWyRo", 4, dkByte, 20, 1, 0, 0, gOutputs);
    b.Family("edWyCzas", 4, dkWord, 0, 2, 0, 0, gOutputs);
    b.Add("edHBInterval", dkDHMHex, 0, 0, 4, gStations);
    // From here the fields lie end to end: edLocalIP at 7 is 15 wide, so edLocalPort starts at 22,
    // and its 5 characters put edRemoteIP1 at 27. A changed width shifts what follows.
    b.Add("cbHBAktywny", dkDecimalText, 4, 0, 1, gStations);
    b.Add("cbNrProby", dkDecimalText, 5, 0, 1, gStations);
    b.Add("cbStanWejsc", dkDecimalText, 6, 0, 1, gStations);
    b.Add("edLocalIP", dkIPText, 7, 0, 15, gStations);
    b.Add("edLocalPort", dkDecimalText, 22, 0, 5, gStations);
    b.Add("edRemoteIP1", dkIPText, 27, 0, 15, gStations);
    b.Add("edRemotePort1", dkDecimalText, 42, 0, 5, gStations);
    b.Add("edRemoteIP2", dkIPText, 47, 0, 15, gStations);
    b.Add("edRemotePort2", dkDecimalText, 62, 0, 5, gStations);
    b.Add("edNetMask", dkIPText, 67, 0, 15, gStations);
    b.Add("edGateway", dkIPText, 82, 0, 15, gStations);
    b.Add("cbUzyjRezerwy", dkHexText, 97, 0, 1, gStations);
    b.Add("rgProtocol", dkDecimalText, 98, 0, 1, gStations);
    b.Add("rgDHCP", dkDecimalText, 99, 0, 1, gStations);
    b.Add("edKonto", dkShortText, 100, 0, 0, gStations);
    b.Codes("edSBLongWeA", 1, 6, 0);
    b.Codes("edSBLongWeP", 1, 6, 10);
    // Sub-indexes do not follow the numbers in the names: codes 4 and 5 take 22 and 23, codes 0
    // and 1 take 24 and 25.
    b.Codes("edSBKodLong", 4, 2, 22);
    b.Codes("edSBKodLong", 0, 2, 24);
    b.Add("edCzestSMS", dkByte, 2, 0, 0, gInne);
    b.Add("edHBIlPow", dkByte, 3, 0, 0, gInne);
    b.Add("cbUseCipher", dkDecimalText, 0, 0, 1, gSzyfr);
    b.Add("rbAccess", dkDecimalText, 1, 0, 1, gSzyfr);
    b.Add("edCipherKey", dkPaddedText, 2, '0', 32, gSzyfr);
    b.Add("edUser1IP", dkIPText, 34, 0, 15, gSzyfr);
    b.Add("edUser1Port", dkDecimalText, 49, 0, 5, gSzyfr);
    b.Add("edUser2IP", dkIPText, 54, 0, 15, gSzyfr);
    b.Add("edUser2Port", dkDecimalText, 69, 0, 5, gSzyfr);
    // Starts at 0 again because the MAC has a block of its own, although it belongs to the same
    // data set as gInne.
    b.Add("edMAC", dkPaddedText, 0, 0, 12, gMac);
    // A member is not moved implicitly on return, so without std::move the whole list would be
    // copied.
    return std::move(b.Recs);
}

// Values are text whatever the control is. A leading $ goes with hex digits: $FFFFFF00 is the four
// mask bytes 255.255.255.0.
const char* const StationDefaults[][2] = {
    {"edKonto", "0000"},        {"edLocalPort", "8082"},    {"edRemoteIP1", "0"},
    {"edRemotePort1", "0"},     {"edRemoteIP2", "0"},       {"edRemotePort2", "0"},
    {"edLocalIP", "$0A0000C8"}, {"edNetMask", "$FFFFFF00"}, {"edGateway", "$0A000001"},
    {"cbUzyjRezerwy", "1"},     {"edMAC", "000000000000"},  {"edUser1IP", "0"},
    {"edUser2IP", "0"},         {"edUser1Port", "8083"},    {"edUser2Port", "0"},
    {"rbAccess", "1"},          {"cbUseCipher", "0"},
};

// cbUzyjRezerwy stands in StationDefaults too, with the same value. Change both together, or the
// factory list gives one name two values.
const char* const TestDefaults[][2] = {
    {"cbHBAktywny", "1"},         {"rgDHCP", "1"},    {"rgProtocol", "0"},
    {"cbUzyjRezerwy", "1"},       {"cbNrProby", "0"}, {"cbStanWejsc", "0"},
    {"edHBInterval", "00:00:10"},
};

} // namespace

// The steps add 1 + 36 + 8 + 5 + 4 + 12 + 17 + 1 + 7 = 91 lines. Apart from CACode the names are
// those of the record map, so a renamed control must be renamed here as well.
QStringList FactoryLines(const QString& AccessCode, const QString& CipherKey) {
    TListBuilder l;
    l.Add(QStringLiteral("CACode"), AccessCode);
    l.Family("edWePob", 6, QStringLiteral("4"));
    l.Family("cbWeAkt", 6, QStringLiteral("0"));
    l.Family("edWeWyz", 6, QStringLiteral("10"));
    l.Family("edWeLicz", 6, QStringLiteral("1"));
    l.Family("cmWeRo", 6, QStringLiteral("0"));
    l.Family("cmWeTyp", 6, QStringLiteral("1"));
    l.Family("cmWyRo", 4, QStringLiteral("0"));
    l.Family("edWyCzas", 4, QStringLiteral("5"));
    l.Add("edWeOp", "20");
    l.Add("edCzasWyj", "40");
    l.Add("edResetIlWyzw", "1");
    l.Add("edHBIlPow", "10");
    l.Add("edCzestSMS", "1");
    l.Add("edSBKodLong0", "B1");
    l.Add("edSBKodLong1", "C1");
    l.Add("edSBKodLong4", "E3");
    l.Add("edSBKodLong5", "E8");
    // Input 1 gets the alarm code 11, input 6 gets 16.
    for (int i = 1; i <= 6; ++i)
        l.Add(QStringLiteral("edSBLongWeA") + QString::number(i), QString::number(10 + i));
    // Two spaces stand for no code, the same text the editor's Delete key leaves.
    l.Family("edSBLongWeP", 6, QStringLiteral("  "));
    for (const auto& d : StationDefaults)
        l.Add(d[0], d[1]);
    l.Add(QStringLiteral("edCipherKey"), CipherKey);
    for (const auto& d : TestDefaults)
        l.Add(d[0], d[1]);
    return l.Lines;
}

// Replaces the contents of the tables, so a second run does not double them. Records hold group
// numbers and groups hold operation rows, so the three tables must come from the same build.
void BuildDeviceTables() {
    using namespace ATFTools;
    CommOps.assign(std::begin(Ops), std::end(Ops));
    DataGroups.clear();
    for (const TGroupRow& g : Groups)
        DataGroups.push_back({g.Write, g.Read, g.Length});
    DataRecs = BuildRecs();
    TransmissionSets = GsmTransmissionSets(Sets);
    // Rows of Ops: GetCzas, SetCzas, GetEventCnt, GetLastEvents and SetKodCA. They must be
    // renumbered if those rows move.
    SpecialOps = {2, 1, 17, 18, 15};
    const TGsmSecrets secrets = ReadGsmSecrets();
    ::FactoryValues = FactoryLines(secrets.AccessCode, secrets.CipherKey);
    // A second, shorter list of 2 + 6 + 6 = 14 lines. The input alarm codes are blank here, where
    // the factory list has 11 to 16.
    TListBuilder d;
    d.Add("edSBKodLong4", "Niskie napiecie AKU");
    d.Add("edSBKodLong5", "Napiecie AKU OK");
    d.Family("edSBLongWeA", 6, QStringLiteral("  "));
    d.Family("edSBLongWeP", 6, QStringLiteral("  "));
    DefaultValues = d.Lines;
}

} // namespace Wavern

namespace {

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TWavernForm(Parent);
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    // Built on the first call and kept for the life of the program. The table builder and the
    // window factories are stored as functions here and not run.
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},
        MakeDevLibraryInfo(22, QStringLiteral("Wavern"), 0x36, 0x0C),
        QStringLiteral("D4B8"),
        Wavern::BuildDeviceTables,
        CreateEditor,
        CreateATTransmitWindow,
        FillWavernConnectionParams,
        nullptr,
        true};
    return defs;
}
