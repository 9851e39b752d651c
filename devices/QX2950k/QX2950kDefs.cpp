/*
 * Holds the panel's protocol operations, the pairs that join a write and a read operation into one
 * block, the map from editor controls to block addresses, and two lists of preset values.
 * Everything is linked by position: a map row stores a pair index, the pair stores operation rows,
 * and the data set of a map row is looked up through that chain. Control names are built from the
 * same counts here and in the form, and those names are what connects a map row or a preset to its
 * control. The map is built on first use and then shared, while the value lists are made anew on
 * each call.
 */
#include "QX2950kDefs.h"

#include "devlib/GsmDefs.h"

namespace QX2950kDefs {

namespace {
using PTolv::okGroupRead;
using PTolv::okGroupWrite;
using PTolv::okPlain;
constexpr uint16_t ds = PTolv::opInDataSets;
} // namespace

// DataOpPairs and the op constants of the header refer to these rows by number, for example
// opSetCzas = 25 for SetCzas and opGetLastEvents = 30 for the last row. The write and read rows of
// a pair carry the same data set mask. The final column marks operations that address one
// sub-index at a time.
const std::array<PTolv::TCommOpRec, OpCount> CommOps = {{
    {"GetDevVer", 0x9C, 4, 0xC1, 0, 0, okPlain, 0, "Odczyt wersji urządzenia", 0},
    {"SetGrWyjscia", 0x3F, 1, 0xD5, ds, 0x002, okGroupWrite, 0, "Zapis grupy \"Wyjścia\"", 0},
    {"GetGrWyjscia", 0x40, 24, 0xD5, ds, 0x002, okGroupRead, 0, "Odczyt grupy \"Wyjścia\"", 0},
    {"SetGrInne", 0x39, 1, 0xD8, ds, 0x040, okGroupWrite, 0, "Zapis grupy \"Inne\"", 0},
    {"GetGrInne", 0x3A, 3, 0xD8, ds, 0x040, okGroupRead, 0, "Odczyt grupy \"Inne\"", 0},
    {"SetGrSB", 0x3B, 1, 0xD7, ds, 0x020, okGroupWrite, 0, "Zapis konfiguracji stacji bazowych", 0},
    {"GetGrSB", 0x3C, 48, 0xD7, ds, 0x020, okGroupRead, 0, "Odczyt konfiguracji stacji bazowych",
     0},
    {"SetGrPow", 0x3D, 1, 0xD6, ds, 0x004, okGroupWrite, 0, "Zapis grupy \"Powiązania\"", 0},
    {"GetGrPow", 0x3E, 27, 0xD6, ds, 0x004, okGroupRead, 0, "Odczyt grupy \"Powiązania\"", 0},
    {"SetGrWejscia", 0x41, 1, 0xD4, ds, 0x001, okGroupWrite, 0, "Zapis grupy \"Wejścia\"", 0},
    {"GetGrWejscia", 0x42, 80, 0xD4, ds, 0x001, okGroupRead, 0, "Odczyt grupy \"Wejścia\"", 0},
    {"SetSMSCenter", 0x54, 0, 0xCA, ds, 0x040, okGroupWrite, 0, "Zapis numeru centrum SMS", 0},
    {"GetSMSCenter", 0x55, 1, 0xCA, ds, 0x040, okGroupRead, 0, "Odczyt numeru centrum SMS", 0},
    {"SetZdalnyKod", 0x5C, 0, 0xC6, ds, 0x010, okGroupWrite, 0,
     "Zapis konfiguracji informacji tekstowych", 0},
    {"GetZdalnyKod", 0x5D, 54, 0xC6, ds, 0x010, okGroupRead, 0,
     "Odczyt konfiguracji informacji tekstowych", 0},
    {"SetSMS", 0x6B, 0, 0xA7, ds, 0x010, okGroupWrite, 0, "Zapis SMS", 1},
    {"GetSMS", 0x6C, 2, 0xA7, ds, 0x010, okGroupRead, 0, "Odczyt SMS", 1},
    {"SetGSMNum", 0x77, 0, 0xAE, ds, 0x010, okGroupWrite, 0, "Zapis numeru GSM", 1},
    {"GetGSMNum", 0x78, 2, 0xAE, ds, 0x010, okGroupRead, 0, "Odczyt numeru GSM", 1},
    {"SetPIN", 0x9F, 0, 0xC3, ds, 0x040, okGroupWrite, 0, "Zapis kodu PIN", 0},
    {"GetPIN", 0x5F, 4, 0xC3, ds, 0x040, okGroupRead, 0, "Odczyt kodu PIN", 0},
    {"SetKeybKod", 0x65, 0, 0xA4, ds, 0x008, okGroupWrite, 0, "Zapis grupy \"Klawiatura\"", 0},
    {"GetKeybKod", 0x66, 57, 0xA4, ds, 0x008, okGroupRead, 0, "Odczyt grupy \"Klawiatura\"", 0},
    {"SetSBNum", 0x33, 0, 0xDB, ds, 0x100, okGroupWrite, 0, "Zapis numerów stacji bazowych", 1},
    {"GetSBNum", 0x34, 81, 0xDB, ds, 0x100, okGroupRead, 0, "Odczyt numerów stacji bazowych", 1},
    {"SetCzas", 0x63, 0, 0xA3, 0, 0, okPlain, 0, "Ustawienie czasu", 0},
    {"GetCzas", 0x64, 6, 0xA3, 0, 0, okPlain, 0, "Odczyt czasu", 0},
    {"SetKodCA", 0x69, 0, 0xA6, 0, 0, okPlain, 0, "Ustawienie kodu CA", 0},
    {"GetKodCA", 0x6A, 4, 0xA6, 0, 0, okPlain, 0, "Odczyt kodu CA", 0},
    {"GetEventCnt", 0x60, 2, 0xA0, ds, 0, okPlain, 0, "Odczyt ilości zdarzeń", 0},
    {"GetLastEvents", 0x47, 1, 0xD1, ds, 0, okPlain, 0, "Odczyt zdarzeń", 0},
}};

// The order must follow the enum below: pKeypad is 11, and row 11 names operations 21 and 22,
// SetKeybKod and GetKeybKod. A pair added in the middle would redirect the map rows of all later
// pairs.
const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs = {{
    {9, 10, 43},  // inputs
    {1, 2, 18},   // outputs
    {5, 6, 48},   // receiver configuration and events
    {23, 24, 62}, // receiver telephone numbers, per sub-index
    {3, 4, 2},    // other parameters
    {11, 12, 0},  // SMS centre number
    {19, 20, 4},  // SIM PIN
    {15, 16, 0},  // SMS texts, per sub-index
    {7, 8, 27},   // bindings and automatic arming
    {13, 14, 36}, // remote codes, GSM technical alarms and reactions
    {17, 18, 0},  // GSM numbers, per sub-index
    {21, 22, 0},  // keypad codes and rights
}};

namespace {

// Fill character for padded codes, passed in the P1 place of their map rows.
constexpr uint16_t Zero = u'0';

enum : uint16_t {
    pInputs,
    pOutputs,
    pStations,
    pNumbers,
    pInne,
    pSmsCenter,
    pPin,
    pSms,
    pBindings,
    pRemote,
    pGsmNumbers,
    pKeypad
};

// The data set of each pair: that of its write operation.
uint32_t SetOf(uint16_t Pair) {
    // The chain for the keypad runs from pair 11 to write row 21 and its mask 0x008. Taking the
    // mask from the operation keeps a map row and its transfer in the same data set.
    return CommOps[DataOpPairs[Pair].WriteOp].SetMask;
}

QString Numbered(const char* Name, int Number) {
    return QString::fromLatin1(Name) + QString::number(Number);
}

// The map's rows, each in the data set of its pair.
struct TMapBuilder : TRecBuilder {
    void Add(const QString& Name, uint8_t Kind, int Address, uint16_t P1, uint16_t P2,
             uint16_t Pair, int Sub = NoSubIndex) {
        // Addresses and sub-indexes arrive as int so that callers can compute them in place, and
        // are narrowed to 16 bits here. The caller names the pair and never the data set, which
        // SetOf supplies.
        TRecBuilder::Add(Name, Kind, static_cast<uint16_t>(Address), P1, P2, Pair,
                         static_cast<uint16_t>(Sub), SetOf(Pair));
    }
    // Name1..NameCount at Address + Step * (i - 1).
    void Family(const char* Name, int Count, uint8_t Kind, int Address, int Step, uint16_t P1,
                uint16_t P2, uint16_t Pair, int First = 1) {
        TRecBuilder::Family(Name, Count, Kind, static_cast<uint16_t>(Address), Step, P1, P2, Pair,
                            SetOf(Pair), First);
    }
    // A text with a length byte per sub-index.
    void Text(const QString& Name, uint16_t Pair, int Sub) {
        // The address is 0 because each sub-index is a block of its own that holds a single text.
        Add(Name, dkShortText, 0, 0, 0, Pair, Sub);
    }
};

TDataRecs BuildMap() {
    TMapBuilder b;
    b.Add("edWeOp", dkByte, 0, 0, 0, pInputs);
    b.Family("edWeWyz", InputCount, dkByte, 1, 1, 0, 0, pInputs);
    b.Family("edWePob", InputCount, dkByte, 16, 1, 0, 0, pInputs);
    // The three families share one byte per input, 32 to 46: bits 0-2, bits 3-5 and bits 6-7. All
    // eight bits are taken, so none of them can grow without a new layout.
    b.Family("cmWeRR", InputCount, dkBitField, 32, 1, 0, 3, pInputs);
    b.Family("cmWeRo", InputCount, dkChoiceBitField, 32, 1, 3, 3, pInputs);
    b.Family("cmWeTyp", InputCount, dkBitField, 32, 1, 6, 2, pInputs);
    b.Add("edCzasWyj", dkWord, 47, 0, 0, pInputs);
    b.Add("edResetIlWyzw", dkByte, 49, 0, 0, pInputs);
    b.Family("edWeLicz", InputCount, dkWordMinus1, 50, 2, 0, 0, pInputs);

    b.Family("edWyCzas", OutputCount, dkWord, 0, 2, 0, 0, pOutputs);
    // The kind takes bits 0 to 6 and the inactive state bit 7 of the same byte, 16 for output 1 up
    // to 23 for output 8.
    b.Family("cmWyAkt", OutputCount, dkBitField, 16, 1, 0, 7, pOutputs);
    b.Family("cmWyNieAkt", OutputCount, dkBit, 16, 1, 7, 0, pOutputs);

    // The bindings are a bit matrix with one byte per source and one bit per output. Input 3 with
    // output 6 is bit 5 of byte 2. Eight outputs fill the byte exactly, so a ninth would not fit
    // this layout.
    for (int n = 1; n <= InputCount; ++n)
        for (int o = 1; o <= OutputCount; ++o)
            b.Add(QStringLiteral("cbPowWe%1Wy%2").arg(n).arg(o), dkBit, n - 1, o - 1, 0, pBindings);
    // The two technical sources follow the 15 inputs: cbPowAkWy in byte 15, cbPowACWy in byte 16.
    // The six SMS commands then occupy bytes 17 to 22.
    for (int a = 0; a < 2; ++a)
        for (int o = 1; o <= OutputCount; ++o)
            b.Add(Numbered(a ? "cbPowACWy" : "cbPowAkWy", o), dkBit, 15 + a, o - 1, 0, pBindings);
    for (int s = 0; s < SmsCommands; ++s)
        for (int o = 1; o <= OutputCount; ++o)
            b.Add(QStringLiteral("cbPowSMS%1Wy%2").arg(s).arg(o), dkBit, 17 + s, o - 1, 0,
                  pBindings);
    b.Add("edCzasAU", dkByte, 23, 0, 0, pBindings);
    b.Add("cbAutoUzbrajanie", dkBit, 24, 1, 0, pBindings);

    // Four numbers share a sub-index, each in a slot of 20 bytes. Row 6 gives 20 * (5 % 4) =
    // address 20 and sub-index 5 / 4 = 1; the 36 rows use sub-indexes 0 to 8.
    for (int i = 1; i <= StationRows; ++i)
        b.Add(Numbered("edStacja", i), dkShortText, 20 * ((i - 1) % 4), 0, 0, pNumbers,
              (i - 1) / 4);
    b.Family("cmSBOpis", StationRows, dkChoiceByte, 0, 1, 0, 0, pStations);
    // Hours and minutes both point at address 43 and differ only in kind, so neither row may be
    // moved alone.
    b.Add("edHBGodz", dkHours, 43, 0, 0, pStations);
    b.Add("edHBMin", dkMinutes, 43, 0, 0, pStations);
    b.Add("edHBIlPow", dkByte, 45, 0, 0, pStations);
    b.Add("edNOCGodz", dkByte, 46, 0, 0, pStations);
    b.Add("cmRodzPow", dkBitField, 47, 0, 3, pStations);
    b.Add("cmDlugoscCLIP", dkBitField, 47, 3, 2, pStations);
    b.Add("cbTestOnRing", dkBit, 47, 5, 0, pStations);
    b.Add("cbUzbReaction", dkByte, 39, 0, 0, pStations);
    b.Add("edSBKod8", dkPaddedText, 37, Zero, 2, pStations);

    b.Add("edOpoznRap", dkByte, 0, 0, 0, pInne);
    b.Add("edCzestSMS", dkByte, 1, 0, 0, pInne);
    b.Add("edMaxSMS", dkByte, 2, 0, 0, pInne);
    b.Add("edSMSCenter", dkShortText, 0, 0, 0, pSmsCenter);
    b.Add("edPIN", dkPaddedText, 0, Zero, 4, pPin);

    // Nine codes of four characters fill bytes 0 to 35. The flag bytes follow at 36 to 44 and the
    // reactions at 45 to 53, so a larger GsmCount would make the three areas overlap.
    b.Family("edZdalnyKod", GsmCount, dkPaddedTextDef, 0, 4, Zero, 4, pRemote, 0);
    for (int g = 0; g < GsmCount; ++g)
        for (int a = 1; a <= 7; ++a)
            b.Add(QStringLiteral("cbMobil%1AT%2").arg(g).arg(a), dkBit, 36 + g, a - 1, 0, pRemote);
    b.Family("cbReakcjaGSM", GsmCount, dkByte, 45, 1, 0, 0, pRemote);
    for (int g = 0; g < GsmCount; ++g)
        b.Text(Numbered("edMobilNum", g), pGsmNumbers, g);

    for (int g = 0; g < GsmCount; ++g)
        for (int k = 0; k < GsmTextCount; ++k) {
            // The last number's texts 2 and 3 stand swapped in the device's table.
            const int text = g == GsmCount - 1 && (k == 2 || k == 3) ? 5 - k : k;
            // Name and sub-index both use text, so the swap changes the order of the rows and not
            // where a text is stored: edMobil8SMS2 stays at 15 * 8 + 2 = 122.
            b.Text(QStringLiteral("edMobil%1SMS%2").arg(g).arg(text), pSms,
                   GsmTextCount * g + text);
        }
    // The number texts end at 134, and the receiver codes continue from there: 135 and 136 here,
    // 137 to 151 for input alarms, 152 to 166 for returns and 167 to 171 for codes 2 to 6. These
    // sub-indexes are fixed numbers and do not follow a change of GsmCount or InputCount.
    b.Text(QStringLiteral("edSBKod0"), pSms, 135);
    b.Text(QStringLiteral("edSBKod1"), pSms, 136);
    for (int n = 1; n <= InputCount; ++n)
        b.Text(Numbered("edSBWeA", n), pSms, 136 + n);
    for (int n = 1; n <= InputCount; ++n)
        b.Text(Numbered("edSBWeP", n), pSms, 151 + n);
    for (int c = 2; c <= 6; ++c)
        b.Text(Numbered("edSBKod", c), pSms, 165 + c);

    // Four BCD digits take two bytes, so the 24 codes end at byte 47, just before the rights.
    b.Family("edKbKod", KeypadUsers, dkBCDText, 0, 2, Zero, 4, pKeypad, 0);
    const char* const rights[] = {"cbKbUzb", "cbKbRozb", "cbKbBlok"};
    // Each right is a run of three bytes with one bit per user. For r = 1 and u = 10 the address
    // is 48 + 3 + 1 = 52 and the bit is 2.
    for (int r = 0; r < 3; ++r)
        for (int u = 0; u < KeypadUsers; ++u)
            b.Add(Numbered(rights[r], u), dkBit, 48 + 3 * r + u / 8, static_cast<uint16_t>(u % 8),
                  0, pKeypad);
    return std::move(b.Recs);
}

QString Bool(bool On) {
    return On ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const TDataRecs& DataRecs() {
    // Built on the first call and kept for the life of the program, so returned references stay
    // valid.
    static const TDataRecs recs = BuildMap();
    return recs;
}

QStringList FactoryValues(const TGsmSecrets& Secrets) {
    TListBuilder l;
    l.Add(QStringLiteral("CACode"), Secrets.AccessCode);
    l.Family("edWePob", InputCount, QStringLiteral("4"));
    l.Family("edWeWyz", InputCount, QStringLiteral("10"));
    l.Family("edWeLicz", InputCount, QStringLiteral("1"));
    // Indexed by input number minus 1: input 1 gets kind 2, input 2 kind 1, inputs 3 to 11 kind 3,
    // inputs 12 to 14 kind 0 and input 15 kind 6. Input 15 also differs below, with cmWeTyp15 set
    // to 0 while the others get 1.
    const int kinds[InputCount] = {2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 6};
    for (int n = 1; n <= InputCount; ++n)
        l.Add(Numbered("cmWeRo", n), QString::number(kinds[n - 1]));
    l.Family("cmWeTyp", InputCount - 1, QStringLiteral("1"));
    l.Add(QStringLiteral("cmWeTyp15"), QStringLiteral("0"));
    l.Add(QStringLiteral("edWeOp"), QStringLiteral("20"));
    l.Add(QStringLiteral("edCzasWyj"), QStringLiteral("40"));
    l.Add(QStringLiteral("edResetIlWyzw"), QStringLiteral("1"));
    const int outputKinds[OutputCount] = {1, 1, 1, 1, 1, 0, 3, 4};
    // Written from output 8 down to output 1; the array is still indexed by output number minus 1,
    // so output 8 gets kind 4.
    for (int o = OutputCount; o >= 1; --o)
        l.Add(Numbered("cmWyAkt", o), QString::number(outputKinds[o - 1]));
    l.Family("cmWyNieakt", OutputCount, QStringLiteral("1"));
    l.Family("edWyCzas", OutputCount, QStringLiteral("60"));
    l.Add(QStringLiteral("cbAutoUzbrajanie"), QStringLiteral("0"));
    l.Add(QStringLiteral("edCzasAU"), QStringLiteral("0"));
    // Output 1 is bound to inputs 1 to 14, output 6 to all 15, and every other pair is written as
    // "0" explicitly.
    for (int n = 1; n <= InputCount; ++n)
        for (int o = 1; o <= OutputCount; ++o)
            l.Add(QStringLiteral("cbPowWe%1Wy%2").arg(n).arg(o),
                  Bool((o == 1 && n < InputCount) || o == 6));
    l.Family("cbPowAkWy", OutputCount, QStringLiteral("0"));
    l.Family("cbPowACWy", OutputCount, QStringLiteral("0"));
    // SMS commands 0 to 3 switch outputs 2 to 5, one each; commands 4 and 5 are bound to nothing.
    for (int s = 0; s < SmsCommands; ++s)
        for (int o = 1; o <= OutputCount; ++o)
            l.Add(QStringLiteral("cbPowSMS%1Wy%2").arg(s).arg(o), Bool(s < 4 && o == s + 2));
    for (int g = 0; g < GsmCount; ++g) {
        l.Add(Numbered("edMobilNum", g), QString());
        l.Add(Numbered("edZdalnyKod", g), QString());
    }
    for (int g = 0; g < GsmCount; ++g)
        for (int k = 0; k < GsmTextCount; ++k)
            l.Add(QStringLiteral("edMobil%1SMS%2").arg(g).arg(k),
                  QStringLiteral("Naruszenie linii %1 GSM %2").arg(k + 1).arg(g + 1));
    for (int g = 0; g < GsmCount; ++g)
        for (int a = 1; a <= 7; ++a)
            l.Add(QStringLiteral("cbMobil%1AT%2").arg(g).arg(a), QStringLiteral("0"));
    const char* const test[][2] = {
        {"cmRodzPow", "0"},     {"edSBKod8", "FF"},    {"edHBGodz", "0"},
        {"edHBMin", "30"},      {"edHBIlPow", "10"},   {"edMaxSMS", "40"},
        {"cmDlugoscCLIP", "0"}, {"cbTestOnRing", "1"}, {"cbUzbReaction", "0"}};
    for (const auto& t : test)
        l.Add(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    // These codes are preset to two blanks and not to empty strings. The family runs from edSBKod0
    // to edSBKod6, so it leaves the "FF" of edSBKod8 alone.
    l.Family("edSBKod", 7, QStringLiteral("  "), 0);
    l.Family("edSBWeA", InputCount, QStringLiteral("  "));
    l.Family("edSBWeP", InputCount, QStringLiteral("  "));
    l.Add(QStringLiteral("edNOCGodz"), QStringLiteral("0"));
    l.Add(QStringLiteral("edOpoznRap"), QStringLiteral("1"));
    l.Add(QStringLiteral("edCzestSMS"), QStringLiteral("1"));
    l.Add(QStringLiteral("edPIN"), Secrets.Pin);
    l.Add(QStringLiteral("edSMSCenter"), GsmDefaultSmsCenter());
    l.Add(QStringLiteral("edTargetNum"), QString());
    l.Family("edStacja", StationRows, QString());
    l.Family("cmSBOpis", StationRows, QStringLiteral("0"));
    l.Add(QStringLiteral("edKbKod0"), Secrets.UserCode);
    // Family counts from 1 by default, so this fills edKbKod1 to edKbKod23 and spares edKbKod0,
    // which holds the user code from the settings.
    l.Family("edKbKod", KeypadUsers - 1, QStringLiteral("0000"));
    // The first user gets all three rights and the other 23 get none.
    for (const char* right : {"cbKbUzb", "cbKbRozb", "cbKbBlok"}) {
        l.Add(Numbered(right, 0), QStringLiteral("1"));
        l.Family(right, KeypadUsers - 1, QStringLiteral("0"));
    }
    l.Family("cmWeRR", InputCount, QStringLiteral("0"));
    l.Family("cbReakcjaGSM", GsmCount, QStringLiteral("4"));
    return l.Lines;
}

QStringList FieldDefaults() {
    TListBuilder l;
    const char* const technical[] = {"B1", "C1", "E2", "E7", "E3", "E8", "09"};
    for (int c = 0; c < 7; ++c)
        l.Add(Numbered("edSBKod", c), QString::fromLatin1(technical[c]));
    // Alarm codes are hexadecimal texts: input 1 gives "11", input 10 gives "1A" and input 15
    // gives "1F". The returns below run from "51" to "5F". QString::number writes lower-case
    // digits, hence toUpper.
    for (int n = 1; n <= InputCount; ++n)
        l.Add(Numbered("edSBWeA", n), QString::number(0x10 + n, 16).toUpper());
    for (int n = 1; n <= InputCount; ++n)
        l.Add(Numbered("edSBWeP", n), QString::number(0x50 + n, 16).toUpper());
    return l.Lines;
}

} // namespace QX2950kDefs
