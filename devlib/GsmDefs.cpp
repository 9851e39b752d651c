/*
 * Builds the tables that describe a GSM device to the library: its AT operations, data groups,
 * control records, and factory and default values, all shaped by one TGsmTableVariant.
 * BuildGsmTables is the step that puts them in place, replacing the shared tables. Operations come
 * first, because groups and special operations refer to them by index, found by name. Records
 * refer to groups by number, which is the row position in the group table, and carry the same set
 * masks as the operations that move their data. Control names tie the records to the value lists,
 * so a variant flag that switches a control has to be followed in both.
 */
#include "GsmDefs.h"

#include "devlib/DevLibrary.h"
#include "foundation/CommonTools.h"
#include "foundation/Folders.h"
#include "foundation/ModConsts.h"

#include <QRegularExpression>

#include <string_view>

namespace {

// Passed as the sub-number of records whose group is not split into numbered entries. The SMS
// records below use real sub-numbers up to 34, so the marker has to stay outside that range.
constexpr uint16_t NoSub = 255;

// One operation pair of the vocabulary: the write row, then the read row sharing its reply.
struct TOpPair {
    const char* SetName;
    const char* GetName;
    const char* SetCommand;
    const char* GetCommand;
    const char* Reply;
    // The length used for both rows of the pair. It is 0 for family 'P', where BuildOps takes
    // V.GprsLength instead.
    uint32_t DataLen;
    char Family; // 'I' inne, 'B' stations config, 'W' inputs, 'S' SMS, 'N' station numbers,
                 // 'O' outputs, 'P' GPRS block, 'G' APN texts, 'Z' cipher
    uint8_t Indexed;
    uint8_t Binary;
    const char* SetText;
    const char* GetText;
};

// Rows 3 to 34 of the vocabulary, in table order.
const TOpPair Pairs[] = {
    {"SetGrInne", "GetGrInne", "AT+PZ_IN", "AT+PO_IN", "+P_IN: ", 8, 'I', 0, 1,
     "Zapis grupy \"Inne\"", "Odczyt grupy \"Inne\""},
    {"SetGrSB", "GetGrSB", "AT+PZSB", "AT+POSB", "+PSB: ", 96, 'B', 0, 1,
     "Zapis konfiguracji stacji bazowych", "Odczyt konfiguracji stacji bazowych"},
    {"SetGrWejscia", "GetGrWejscia", "AT+PZWE", "AT+POWE", "+PWE: ", 176, 'W', 0, 1,
     "Zapis grupy \"Wejścia\"", "Odczyt grupy \"Wejścia\""},
    {"SetSMSCenter", "GetSMSCenter", "AT+PZCSMS", "AT+POCSMS", "+PCSMS: ", 0, 'I', 0, 0,
     "Zapis numeru centrum SMS", "Odczyt numeru centrum SMS"},
    {"SetSMS", "GetSMS", "AT+PZSMS", "AT+POSMS", "+PSMS: ", 2, 'S', 1, 0, "Zapis SMS",
     "Odczyt SMS"},
    {"SetPIN", "GetPIN", "AT+PZPIN", "AT+POPIN", "+PPIN: ", 4, 'I', 0, 0, "Zapis kodu PIN",
     "Odczyt kodu PIN"},
    {"SetSBNum", "GetSBNum", "AT+PZGSM", "AT+POGSM", "+PGSM: ", 2, 'N', 1, 0,
     "Zapis numerów stacji bazowych", "Odczyt numerów stacji bazowych"},
    {"SetGrWyjscia", "GetGrWyjscia", "AT+PZWY", "AT+POWY", "+PWY: ", 9, 'O', 0, 1,
     "Zapis grupy \"Wyjścia\"", "Odczyt grupy \"Wyjścia\""},
    {"SetGPRS", "GetGPRS", "AT+PZGPRS", "AT+POGPRS", "+PGPRS: ", 0, 'P', 0, 0,
     "Zapis konfiguracji GPRS", "Odczyt konfiguracji GPRS"},
    {"SetAPNA", "GetAPNA", "AT+PZAPNNAMEA", "AT+POAPNNAMEA", "+PAPNNAMEA: ", 0, 'G', 0, 0,
     "Zapis nazwy podstawowego APN", "Odczyt nazwy podstawowego APN"},
    {"SetAPNUsrA", "GetAPNUsrA", "AT+PZAPNUSERA", "AT+POAPNUSERA", "+PAPNUSERA: ", 0, 'G', 0, 0,
     "Zapis nazwy użytkownika podstawowego APN", "Odczyt nazwy użytkownika podstawowego APN"},
    {"SetAPNPwdA", "GetAPNPwdA", "AT+PZAPNPASSA", "AT+POAPNPASSA", "+PAPNPASSA: ", 0, 'G', 0, 0,
     "Zapis hasła podstawowego APN", "Odczyt hasła podstawowego APN"},
    {"SetAPNB", "GetAPNB", "AT+PZAPNNAMEB", "AT+POAPNNAMEB", "+PAPNNAMEB: ", 0, 'G', 0, 0,
     "Zapis nazwy rezerwowego APN", "Odczyt nazwy rezerwowego APN"},
    {"SetAPNUsrB", "GetAPNUsrB", "AT+PZAPNUSERB", "AT+POAPNUSERB", "+PAPNUSERB: ", 0, 'G', 0, 0,
     "Zapis nazwy użytkownika rezerwowego APN", "Odczyt nazwy użytkownika rezerwowego APN"},
    {"SetAPNPwdB", "GetAPNPwdB", "AT+PZAPNPASSB", "AT+POAPNPASSB", "+PAPNPASSB: ", 0, 'G', 0, 0,
     "Zapis hasła rezerwowego APN", "Odczyt hasła rezerwowego APN"},
    {"SetSzyfr", "GetSzyfr", "AT+PZSZYFR", "AT+POSZYFR", "+PSZYFR: ", 74, 'Z', 0, 0,
     "Zapis grupy \"Szyfrowanie i downloading\"", "Odczyt grupy \"Szyfrowanie i downloading\""},
};

// These come before the pairs and so keep indexes 0 to 2 in each variant. They hold 0 where the
// pair rows have opInDataSets and a set mask.
const TCommOpRec VersionOps[] = {
    {"GetDevVer", "AT+POVER", 8, "+PVER: ", 0, 0, okVersionRead, "Odczyt wersji urządzenia", 0, 1,
     0},
    {"SetCzas", "AT+PZTIME", 17, "+PTIME: ", 0, 0, okSpecialWrite, "Ustawienie czasu", 0, 0, 1},
    {"GetCzas", "AT+POTIME", 17, "+PTIME: ", 0, 0, okVersionRead, "Odczyt czasu", 0, 0, 1},
};

// Appended after the pairs, so the indexes depend on the variant: SetKodCA is 35 with the cipher
// pair (3 + 32) and 33 without it. Find these rows with OpIndex, not by a fixed number.
const TCommOpRec SpecialTail[] = {
    {"SetKodCA", "AT+PZKD", 4, "+PKD: ", 0, 0, okSpecialWrite, "Ustawienie kodu CA", 0, 0, 1},
    {"GetKodCA", "AT+POKD", 4, "+PKD: ", 0, 0, okSpecialRead, "Odczyt kodu CA", 0, 0, 1},
    {"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, okSpecialRead, "Odczyt ilości zdarzeń", 0, 1, 1},
    {"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, okSpecialRead, "Odczyt zdarzeń", 0, 1, 1},
};

// Gives the mask of the transmission set an operation family belongs to; four masks are fixed and
// the rest come from the variant. BuildRecs repeats the same masks for its records, so a change
// here must be made there too.
uint16_t FamilySet(const TGsmTableVariant& V, char Family) {
    switch (Family) {
    case 'I':
        return V.SetInne;
    case 'B':
        return 0x20;
    case 'W':
        return 0x1;
    case 'S':
        return 0x10;
    case 'N':
        return V.SetSBNum;
    case 'O':
        return 0x2;
    case 'G':
    case 'P':
        return V.SetGprs;
    default:
        // Reached by 'Z' alone among the families in Pairs. A new family letter without its own
        // case would silently land in the cipher set.
        return V.SetSzyfr;
    }
}

TCommOpRecs BuildOps(const TGsmTableVariant& V) {
    TCommOpRecs ops(std::begin(VersionOps), std::end(VersionOps));
    for (const TOpPair& p : Pairs) {
        // Without downloading neither the write nor the read row exists, which moves the rows
        // behind them down by two. BuildGroups and BuildRecs drop their cipher parts on the same
        // flag.
        if (p.Family == 'Z' && !V.Download) continue;
        const uint16_t set = FamilySet(V, p.Family);
        const uint32_t len = p.Family == 'P' ? V.GprsLength : p.DataLen;
        // The write row goes in directly before its read row; they differ in name, command, kind
        // and text and share everything else.
        ops.push_back({p.SetName, p.SetCommand, len, p.Reply, opInDataSets, set, okGroupWrite,
                       p.SetText, p.Indexed, p.Binary, 1});
        ops.push_back({p.GetName, p.GetCommand, len, p.Reply, opInDataSets, set, okGroupRead,
                       p.GetText, p.Indexed, p.Binary, 1});
    }
    ops.insert(ops.end(), std::begin(SpecialTail), std::end(SpecialTail));
    return ops;
}

// Linear search for the exact name, returning the first match, so operation names must be unique.
int OpIndex(const TCommOpRecs& Ops, std::string_view Name) {
    for (size_t i = 0; i < Ops.size(); ++i)
        if (Name == Ops[i].Name) return static_cast<int>(i);
    // An unknown name is not reported here: the -1 goes into the group table or SpecialOps as it
    // is, so a misspelt name shows only when that index is used.
    return -1;
}

// The group table: the write and read operations of each block, by operation name.
TDataGroups BuildGroups(const TGsmTableVariant& V, const TCommOpRecs& Ops) {
    struct TGroupRow {
        const char* Write;
        const char* Read;
        uint32_t Length;
    };
    // The row position is the group number, so this order must match the enum below entry for
    // entry. For the inputs, outputs, stations, "Inne" and cipher blocks the length is where the
    // last record ends: edWeOp is the byte at 87, giving 88, and the last cipher field starts at
    // 69 with 5 characters, giving 74.
    static const TGroupRow Rows[] = {
        {"SetGrWejscia", "GetGrWejscia", 88},
        {"SetGrWyjscia", "GetGrWyjscia", 9},
        {"SetGrSB", "GetGrSB", 48},
        {"SetSBNum", "GetSBNum", 0},
        {"SetGrInne", "GetGrInne", 4},
        {"SetSMSCenter", "GetSMSCenter", 0},
        {"SetPIN", "GetPIN", 4},
        {"SetSMS", "GetSMS", 0},
        {"SetGPRS", "GetGPRS", 50},
        {"SetAPNA", "GetAPNA", 0},
        {"SetAPNB", "GetAPNB", 0},
        {"SetAPNUsrA", "GetAPNUsrA", 0},
        {"SetAPNUsrB", "GetAPNUsrB", 0},
        {"SetAPNPwdA", "GetAPNPwdA", 0},
        {"SetAPNPwdB", "GetAPNPwdB", 0},
        {"SetSzyfr", "GetSzyfr", 74},
    };
    TDataGroups groups;
    for (const TGroupRow& r : Rows) {
        // The cipher row is the last one, so leaving it out renumbers nothing. Kept, it would get
        // -1 for both operations, since BuildOps has left them out as well.
        if (!V.Download && std::string_view(r.Write) == "SetSzyfr") continue;
        groups.push_back({OpIndex(Ops, r.Write), OpIndex(Ops, r.Read), r.Length});
    }
    return groups;
}

// Group numbers of the group table (without the cipher group the others keep theirs).
enum : uint16_t {
    gInputs,
    gOutputs,
    gStations,
    gNumbers,
    gInne,
    gSmsCenter,
    gPin,
    gSms,
    gGprs,
    gApnA,
    gApnB,
    gUsrA,
    gUsrB,
    gPwdA,
    gPwdB,
    // Has to stay last, because the group is absent in variants without downloading.
    gSzyfr
};

// Places each control in its group: address, then bit and width or text length, then group,
// sub-number and set mask. The addresses are the layout of the device's blocks, so a record may be
// moved in this list but its numbers may not change.
TDataRecs BuildRecs(const TGsmTableVariant& V) {
    TRecBuilder b;
    b.Family("edWeWyz", 14, dkByte, 0, 1, 0, 0, gInputs, 0x1);
    b.Family("edWePob", 14, dkByte, 14, 1, 0, 0, gInputs, 0x1);
    // Three families share the bytes 28 to 41, one byte per input: cmWeRR takes bits 0 to 2,
    // cmWeRo bits 3 to 5 and cmWeTyp bits 6 and 7. Widening one of them would run into its
    // neighbour.
    b.Family("cmWeRR", 14, dkBitField, 28, 1, 0, 3, gInputs, 0x1);
    b.Family("cmWeRo", 14, dkChoiceBitField, 28, 1, 3, 3, gInputs, 0x1);
    b.Family("cmWeTyp", 14, dkBitField, 28, 1, 6, 2, gInputs, 0x1);
    b.Family("cmWeRG", 14, dkByte, 42, 1, 0, 0, gInputs, 0x1);
    b.Add("edResetIlWyzw", dkByte, 56, 0, 0, gInputs, NoSub, 0x1);
    // Words, hence the step of 2: input 1 is at 57, input 14 at 57 + 13 * 2 = 83, and the next
    // free byte is 85, where edCzasWyj starts.
    b.Family("edWeLicz", 14, dkWordMinus1, 57, 2, 0, 0, gInputs, 0x1);
    b.Add("edCzasWyj", dkWord, 85, 0, 0, gInputs, NoSub, 0x1);
    b.Add("edWeOp", dkByte, 87, 0, 0, gInputs, NoSub, 0x1);
    b.Indexed("edStacja", 36, gNumbers, 0, V.SetSBNum);
    b.Family("cmSBOpis", 36, dkChoiceByte, 0, 1, 0, 0, gStations, 0x20);
    // Two fields of byte 39: bits 0 to 2 here, bits 3 and 4 for the GPRS one.
    b.Add("cbUzbReactionLong", dkBitField, 39, 0, 3, gStations, NoSub, 0x20);
    b.Add("cbUzbReactionGPRS", dkBitField, 39, 3, 2, gStations, NoSub, 0x20);
    // The hours and minutes edits are two views of one stored value at the same address; the pair
    // at 45 works the same way. Changing the address of one edit alone would split the period.
    b.Add("edHBGodz", dkHours, 43, 0, 0, gStations, NoSub, 0x20);
    b.Add("edHBMin", dkMinutes, 43, 0, 0, gStations, NoSub, 0x20);
    b.Add("edHBGodzGPRS", dkHours, 45, 0, 0, gStations, NoSub, 0x20);
    b.Add("edHBMinGPRS", dkMinutes, 45, 0, 0, gStations, NoSub, 0x20);
    // Byte 47 is fully used by four controls: bits 0 to 2, bits 3 and 4, bit 5, and bits 6 and 7.
    b.Add("cmRodzPow", dkBitField, 47, 0, 3, gStations, NoSub, 0x20);
    b.Add("cmDlugoscCLIP", dkBitField, 47, 3, 2, gStations, NoSub, 0x20);
    b.Add("cbTestOnRing", dkBit, 47, 5, 0, gStations, NoSub, 0x20);
    b.Add("cmRodzPowGPRS", dkBitField, 47, 6, 2, gStations, NoSub, 0x20);
    // The alarm texts start at SMS entry 0 and the restore texts at 14, so 14 of each fill entries
    // 0 to 27 and the technical texts follow from 28.
    b.Indexed("edSBLongWeA", 14, gSms, 0, 0x10);
    b.Indexed("edSBLongWeP", 14, gSms, 14, 0x10);
    // Indexed by the number in the control's name, not in entry order: edSBKodLong0 is entry 33,
    // edSBKodLong1 is 34 and edSBKodLong2 to edSBKodLong5 are 28 to 31. Entry 32 belongs to
    // edSBKod8.
    const uint16_t technicalSubs[] = {33, 34, 28, 29, 30, 31};
    for (int i = 0; i < 6; ++i)
        b.Add(QStringLiteral("edSBKodLong") + QString::number(i), dkShortText, 0, 0, 0, gSms,
              technicalSubs[i], 0x10);
    b.Add("edSBKod8", dkShortText, 0, 0, 0, gSms, 32, 0x10);
    // The position in this array is the byte address in the group, so reordering the names would
    // swap the stored values.
    const char* const inne[] = {"edOpoznRap", "edCzestSMS", "edMaxSMS", "edHBIlPow"};
    for (int i = 0; i < 4; ++i)
        b.Add(QString::fromLatin1(inne[i]), dkByte, static_cast<uint16_t>(i), 0, 0, gInne, NoSub,
              V.SetInne);
    if (V.Download) {
        const uint32_t z = V.SetSzyfr;
        // The fields of this block follow each other without gaps: 0, 1, 2 to 33, 34 to 48, 49 to
        // 53, 54 to 68 and 69 to 73. The variant changes only which control owns the first and the
        // last one.
        b.Add(V.PerConnectionGprs ? "cbUseCipher1" : "cbUseCipher", dkDecimalText, 0, 0, 1, gSzyfr,
              NoSub, z);
        b.Add("rbAccess", dkDecimalText, 1, 0, 1, gSzyfr, NoSub, z);
        b.Add("edCipherKey", dkPaddedText, 2, 48, 32, gSzyfr, NoSub, z);
        b.Add("edUser1IP", dkIPText, 34, 0, 15, gSzyfr, NoSub, z);
        b.Add("edUser1Port", dkDecimalText, 49, 0, 5, gSzyfr, NoSub, z);
        b.Add("edUser2IP", dkIPText, 54, 0, 15, gSzyfr, NoSub, z);
        b.Add(V.PerConnectionGprs ? "cbUseCipher2" : "edUser2Port", dkDecimalText, 69, 0, 5, gSzyfr,
              NoSub, z);
    }
    b.Add("edSMSCenter", dkShortText, 0, 0, 0, gSmsCenter, NoSub, V.SetInne);
    b.Add("edPIN", dkPaddedText, 0, 48, 4, gPin, NoSub, V.SetInne);
    // Four words at 0, 2, 4 and 6. The flags of the outputs then share byte 8: bits 0 to 3 for
    // cmWyMonoBi, bit 6 for cbSN and bit 7 for rgInOutMode.
    for (int i = 0; i < 4; ++i)
        b.Add(QStringLiteral("edWyCzas") + QString::number(i + 1), dkWord,
              static_cast<uint16_t>(2 * i), 0, 0, gOutputs, NoSub, 0x2);
    for (int i = 0; i < 4; ++i)
        b.Add(QStringLiteral("cmWyMonoBi") + QString::number(i + 1), dkBit, 8,
              static_cast<uint16_t>(i), 0, gOutputs, NoSub, 0x2);
    b.Add("rgInOutMode", dkBit, 8, 7, 0, gOutputs, NoSub, 0x2);
    if (V.ExtendedReport) b.Add("cbSN", dkBit, 8, 6, 0, gOutputs, NoSub, 0x2);
    const uint32_t g = V.SetGprs;
    b.Add("edLocalPort", dkDecimalText, 0, 0, 5, gGprs, NoSub, g);
    b.Add("edRemoteIP1", dkIPText, 5, 0, 15, gGprs, NoSub, g);
    b.Add("edRemotePort1", dkDecimalText, 20, 0, 5, gGprs, NoSub, g);
    b.Add("edRemoteIP2", dkIPText, 25, 0, 15, gGprs, NoSub, g);
    b.Add("edRemotePort2", dkDecimalText, 40, 0, 5, gGprs, NoSub, g);
    // The same position 45 is read in two ways: as a choice over all 8 bits of the byte, or as one
    // hexadecimal character.
    if (V.PerConnectionGprs)
        b.Add("rgTrybKom", dkChoiceBitField, 45, 0, 8, gGprs, NoSub, g);
    else
        b.Add("rgTrybKom", dkHexText, 45, 0, 1, gGprs, NoSub, g);
    b.Add("cbUzyjAPN2", dkHexText, 46, 0, 1, gGprs, NoSub, g);
    b.Add(V.PerConnectionGprs ? "cmAPNProto2" : "edProbGPRS", dkHexText, 47, 0, 1, gGprs, NoSub, g);
    b.Add("edIntGPRS", dkHexText, 48, 0, 2, gGprs, NoSub, g);
    // Position 50 has an owner only with per-connection GPRS or with downloading; other variants
    // get no record for it. GsmFactoryValues makes the same choice for its protocol values.
    if (V.PerConnectionGprs)
        b.Add("cmAPNProto1", dkHexText, 50, 0, 1, gGprs, NoSub, g);
    else if (V.Download)
        b.Add("rgProtocol", dkDecimalText, 50, 0, 1, gGprs, NoSub, g);
    b.Add("edKonto", dkShortText, V.KontoAddress, 0, 0, gGprs, NoSub, g);
    b.Add("edNazwaAPN1", dkShortText, 0, 0, 0, gApnA, NoSub, g);
    b.Add("edUzytkownikAPN1", dkShortText, 0, 0, 0, gUsrA, NoSub, g);
    b.Add("edHasloAPN1", dkShortText, 0, 0, 0, gPwdA, NoSub, g);
    b.Add("edNazwaAPN2", dkShortText, 0, 0, 0, gApnB, NoSub, g);
    b.Add("edUzytkownikAPN2", dkShortText, 0, 0, 0, gUsrB, NoSub, g);
    b.Add("edHasloAPN2", dkShortText, 0, 0, 0, gPwdB, NoSub, g);
    // A member of a local object is not moved automatically on return, so without std::move the
    // whole list would be copied.
    return std::move(b.Recs);
}

// The built-in defaults of the secrets.
const QString BuiltInAccessCode = QStringLiteral("D4B8");
const QString BuiltInPin = QStringLiteral("8462");
const QString BuiltInUserCode = QStringLiteral("7169");
const QString BuiltInCipherKey = QStringLiteral("9F3B6D1E8A4C7F25B0E9D3A61C8F4B72");

// The setting Key of the device's section when it matches Pattern, else Default.
QString FittingSetting(const QString& Key, const QString& Pattern, const QString& Default) {
    // A missing key reads as an empty string, which fails the fixed-length patterns used here and
    // so ends in the default.
    const QString value = SettingsFile().ReadString(DeviceDisplayName(), Key, QString());
    // Anchoring makes the whole value count. Unanchored, "[0-9]{4}" would also accept "12345", as
    // it contains four digits.
    const QRegularExpression form(QRegularExpression::anchoredPattern(Pattern));
    // The default is returned without being matched, so a built-in value must itself have the form
    // its pattern asks for.
    return form.match(value).hasMatch() ? value : Default;
}

} // namespace

// The values are positional and must stay in the member order of TGsmSecrets. The two hexadecimal
// ones are put in upper case, so a setting "a1b2" gives "A1B2"; the other two can only be digits.
TGsmSecrets ReadGsmSecrets() {
    return {FittingSetting(QStringLiteral("AccessCode"), QStringLiteral("[0-9A-Fa-f]{4}"),
                           BuiltInAccessCode)
                .toUpper(),
            FittingSetting(QStringLiteral("DefaultPIN"), QStringLiteral("[0-9]{4}"), BuiltInPin),
            FittingSetting(QStringLiteral("DefaultCipherKey"), QStringLiteral("[0-9A-Fa-f]{32}"),
                           BuiltInCipherKey)
                .toUpper(),
            FittingSetting(QStringLiteral("DefaultUserCode"), QStringLiteral("[0-9]{4}"),
                           BuiltInUserCode)};
}

// Appends to the caller's list and clears nothing, so a caller can put more values before or after
// these.
void AddGsmIoFactoryValues(TListBuilder& List, const TGsmSecrets& Secrets) {
    List.Add(QStringLiteral("CACode"), Secrets.AccessCode);
    List.Family("edWePob", 14, QStringLiteral("4"));
    List.Family("edWeWyz", 14, QStringLiteral("10"));
    List.Family("edWeLicz", 14, QStringLiteral("1"));
    List.Family("cmWeRo", 14, QStringLiteral("0"));
    List.Family("cmWeTyp", 14, QStringLiteral("1"));
    List.Add(QStringLiteral("edWeOp"), QStringLiteral("1"));
    List.Add(QStringLiteral("edCzasWyj"), QStringLiteral("0"));
    List.Add(QStringLiteral("edResetIlWyzw"), QStringLiteral("1"));
    List.Family("edWyCzas", 4, QStringLiteral("1"));
    List.Family("cmWyMonoBi", 4, QStringLiteral("1"));
    List.Add(QStringLiteral("rgInOutMode"), QStringLiteral("0"));
}

// Lists a starting value for the controls of the variant. The conditions follow those of
// BuildRecs, so a control added there under a flag needs its value here under the same flag.
QStringList GsmFactoryValues(const TGsmTableVariant& V, const TGsmSecrets& Secrets) {
    TListBuilder l;
    AddGsmIoFactoryValues(l, Secrets);
    const char* const tests[][2] = {
        {"cmRodzPow", "0"},         {"cmRodzPowGPRS", "0"}, {"edSBKod8", "FF"},
        {"edHBGodz", "0"},          {"edHBMin", "30"},      {"edHBGodzGPRS", "0"},
        {"edHBMinGPRS", "10"},      {"edHBIlPow", "10"},    {"edMaxSMS", "40"},
        {"cmDlugoscCLIP", "2"},     {"cbTestOnRing", "1"},  {"cbUzbReactionLong", "0"},
        {"cbUzbReactionGPRS", "0"}, {"edOpoznRap", "30"},   {"edCzestSMS", "1"}};
    for (const auto& t : tests)
        l.Add(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    l.Add(QStringLiteral("edPIN"), Secrets.Pin);
    l.Add(QStringLiteral("edSMSCenter"), GsmDefaultSmsCenter());
    // Has no record in BuildRecs: the list may also name values that are not part of a data group,
    // as CACode is too.
    l.Add(QStringLiteral("edTargetNum"), QString());
    l.Family("edStacja", 36, QString());
    l.Family("cmSBOpis", 36, QStringLiteral("0"));
    l.Family("cmWeRR", 14, QStringLiteral("0"));
    l.Family("cmWeRG", 14, QStringLiteral("0"));
    // Numbered from 0, unlike the other families, to match the names edSBKodLong0 to edSBKodLong5
    // of the records.
    l.Family("edSBKodLong", 6, QString(), 0);
    l.Family("edSBLongWeA", 14, QString());
    l.Family("edSBLongWeP", 14, QString());
    if (V.ExtendedReport) l.Add(QStringLiteral("cbSN"), QStringLiteral("0"));
    const bool perConnection = V.PerConnectionGprs;
    l.Add(QStringLiteral("edKonto"), QString());
    if (!perConnection) l.Add(QStringLiteral("edProbGPRS"), QStringLiteral("2"));
    const char* const gprs[][2] = {{"edIntGPRS", "30"},  {"edLocalPort", "8082"},
                                   {"edRemoteIP1", "0"}, {"edRemotePort1", "8083"},
                                   {"edRemoteIP2", "0"}, {"edRemotePort2", "8083"}};
    for (const auto& t : gprs)
        l.Add(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    if (V.Download) {
        const char* const download[] = {"edUser1IP",   "edUser2IP", "edUser1Port",
                                        "edUser2Port", "rbAccess",  "cbUseCipher"};
        const char* const perConnectionDownload[] = {"edUser1IP", "edUser2IP",    "edUser1Port",
                                                     "rbAccess",  "cbUseCipher1", "cbUseCipher2"};
        // Both arrays must have the same number of names, six now. With different sizes the
        // conditional would yield a plain pointer, which a range-based for cannot walk, and the
        // code would not compile.
        for (const char* name : perConnection ? perConnectionDownload : download)
            l.Add(QString::fromLatin1(name), QStringLiteral("0"));
        l.Add(QStringLiteral("edCipherKey"), Secrets.CipherKey);
    }
    const char* const apn[] = {"edNazwaAPN1", "edUzytkownikAPN1", "edHasloAPN1",
                               "edNazwaAPN2", "edUzytkownikAPN2", "edHasloAPN2"};
    for (const char* name : apn)
        l.Add(QString::fromLatin1(name), QString());
    l.Add(QStringLiteral("rgTrybKom"), QStringLiteral("2"));
    if (perConnection) {
        l.Add(QStringLiteral("cmAPNProto1"), QStringLiteral("1"));
        l.Add(QStringLiteral("cmAPNProto2"), QStringLiteral("1"));
    } else if (V.Download) {
        l.Add(QStringLiteral("rgProtocol"), QStringLiteral("0"));
    }
    l.Add(QStringLiteral("cbUzyjAPN2"), QStringLiteral("1"));
    // Must run after all the additions above, so that the variant's own lines have the last word
    // over the common values.
    for (const char* line : V.FactoryOverrides) {
        const QString text = QString::fromUtf8(line);
        // The value is everything after the first "=", so it may contain further ones: "Name=a=b"
        // sets Name to "a=b".
        SetValueStr(l.Lines, NameOfLine(text), text.section(u'=', 1));
    }
    return l.Lines;
}

// Keeps the order of Rows. Each bit should be one that FamilySet can return, or no group operation
// will belong to that set.
RTransmissionSets GsmTransmissionSets(std::span<const TSetRow> Rows) {
    RTransmissionSets sets;
    for (const TSetRow& r : Rows)
        sets.push_back({r.Bit, QString::fromUtf8(r.Caption)});
    return sets;
}

// Call it again to switch to another variant: each table is assigned as a whole, so nothing of the
// previous one remains.
void BuildGsmTables(const TGsmTableVariant& V, const RTransmissionSets& Sets) {
    using namespace ATFTools;
    // Must come before the groups and SpecialOps, whose indexes are looked up in this list and are
    // valid for it alone.
    CommOps = BuildOps(V);
    DataGroups = BuildGroups(V, CommOps);
    DataRecs = BuildRecs(V);
    TransmissionSets = Sets;
    // Positional, in the member order of SpecialOps. The indexes are looked up on each build
    // because those from SpecialTail move with the cipher pair, while GetCzas and SetCzas stay at
    // 2 and 1.
    SpecialOps = {OpIndex(CommOps, "GetCzas"), OpIndex(CommOps, "SetCzas"),
                  OpIndex(CommOps, "GetEventCnt"), OpIndex(CommOps, "GetLastEvents"),
                  OpIndex(CommOps, "SetKodCA")};
    // The secrets are read from the settings at this moment, so a later change of them reaches the
    // factory values only with the next build.
    FactoryValues = GsmFactoryValues(V, ReadGsmSecrets());
    TListBuilder d;
    // Without TechnicalTexts the six texts are listed as empty; when given, it must hold at least
    // six entries.
    for (int i = 0; i < 6; ++i)
        d.Add(QStringLiteral("edSBKodLong") + QString::number(i),
              V.TechnicalTexts ? QString::fromUtf8(V.TechnicalTexts[i]) : QString());
    // The input code is 0x10 plus the input number in hexadecimal: input 1 gives "11", input 10
    // "1A" and input 14 "1E". QString::number writes lower-case digits, hence toUpper.
    for (int n = 1; n <= 14; ++n)
        d.Add(QStringLiteral("edSBLongWeA") + QString::number(n),
              V.InputCodes ? QString::number(0x10 + n, 16).toUpper() : QString());
    // The restore codes start from 0x50, "51" to "5E", so they cannot coincide with the alarm
    // codes.
    for (int n = 1; n <= 14; ++n)
        d.Add(QStringLiteral("edSBLongWeP") + QString::number(n),
              V.InputCodes ? QString::number(0x50 + n, 16).toUpper() : QString());
    DefaultValues = d.Lines;
}
