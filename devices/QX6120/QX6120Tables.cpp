// The QX6120's control-to-block map and default configuration (apart from the operation
// tables, which the panel window's tests use without the framework).
#include "QX6120Defs.h"
#include "QX6120Trans.h"

#include "devlib/GsmDefs.h"
#include "foundation/ModConsts.h"

namespace QX6120Defs {

namespace {

// Pairs of the map.
enum : uint16_t { pInputs, pOutputs, pStations, pNumbers, pInne, pSmsCenter, pPin, pSms };

// The data set of a pair is taken from its write operation, so the masks are kept in CommOps
// alone.
uint32_t SetOf(uint16_t Pair) {
    return CommOps[DataOpPairs[Pair].WriteOp].SetMask;
}

// The SMS text edits with their sub-numbers, in table order.
struct TTextFamily {
    const char* Name;
    int Count;
    int FirstNumber;
    int FirstSub;
};
// Sub-numbers run without a gap from 0 to 33. The edSBKodLong fields are split: 0 and 1 take subs
// 0 and 1, the input texts 2 to 29, and fields 2 to 5 take 30 to 33. Thus edSBLongWeP3 is sub 16 +
// 2 = 18.
const TTextFamily TextFamilies[] = {
    {"edSBKodLong", 2, 0, 0},
    {"edSBLongWeA", 14, 1, 2},
    {"edSBLongWeP", 14, 1, 16},
    {"edSBKodLong", 4, 2, 30},
};

// Field defaults of the technical texts (the input texts come from the descriptions).
const char* const TechnicalTexts[] = {"Uzbrojenie",  "Rozbrojenie",         "Brak 230V",
                                      "Powrot 230V", "Niskie napiecie AKU", "Napiecie AKU OK"};

} // namespace

// Ties each control to a place in a pair's block: offset, bit position and width where needed, and
// a sub-number for pairs sent in several packets. Offsets count from 0 within the block of the
// pair. Station numbers show the split: edStacja6 is in packet 5 / 4 = 1 at offset 20 * (5 % 4) =
// 20, and the 36 numbers fill packets 0 to 8.
TDataRecs DataRecs() {
    TRecBuilder b;
    const uint32_t in = SetOf(pInputs);
    b.Add(QStringLiteral("edWeOp"), dkByte, 0, 0, 0, pInputs, NoSubIndex, in);
    b.Family("edWeWyz", 14, dkByte, 1, 1, 0, 0, pInputs, in);
    b.Family("edWePob", 14, dkByte, 16, 1, 0, 0, pInputs, in);
    // Byte 31 + n of an input: reaction in bits 0-2, kind in bits 3-5, type in bits 6-7.
    b.Family("cmWeRR", 14, dkBitField, 32, 1, 0, 3, pInputs, in);
    b.Family("cmWeRo", 14, dkChoiceBitField, 32, 1, 3, 3, pInputs, in);
    b.Family("cmWeTyp", 14, dkBitField, 32, 1, 6, 2, pInputs, in);
    b.Add(QStringLiteral("edCzasWyj"), dkWord, 47, 0, 0, pInputs, NoSubIndex, in);
    b.Add(QStringLiteral("edResetIlWyzw"), dkByte, 49, 0, 0, pInputs, NoSubIndex, in);
    // Two bytes an input: edWeLicz1 is at 50, edWeLicz14 at 76.
    b.Family("edWeLicz", 14, dkWordMinus1, 50, 2, 0, 0, pInputs, in);

    const uint32_t out = SetOf(pOutputs);
    b.Family("edWyCzas", 4, dkWord, 0, 2, 0, 0, pOutputs, out);
    for (int n = 1; n <= 4; ++n)
        b.Add(QStringLiteral("cmWyMonoBi%1").arg(n), dkBit, 12, static_cast<uint16_t>(n - 1), 0,
              pOutputs, NoSubIndex, out);
    // Shares byte 12 with the four cmWyMonoBi bits, which take bits 0 to 3.
    b.Add(QStringLiteral("rgInOutMode"), dkBit, 12, 7, 0, pOutputs, NoSubIndex, out);

    // Four numbers a packet, at 0, 20, 40 and 60 after the sub-number.
    for (int n = 1; n <= 36; ++n)
        b.Add(QStringLiteral("edStacja%1").arg(n), dkShortText,
              static_cast<uint16_t>(20 * ((n - 1) % 4)), 0, 0, pNumbers,
              static_cast<uint16_t>((n - 1) / 4), SetOf(pNumbers));
    const uint32_t sb = SetOf(pStations);
    b.Family("cmSBOpis", 36, dkChoiceByte, 0, 1, 0, 0, pStations, sb);
    // Hours and minutes name the same offset because they are two views of one stored period.
    b.Add(QStringLiteral("edHBGodz"), dkHours, 43, 0, 0, pStations, NoSubIndex, sb);
    b.Add(QStringLiteral("edHBMin"), dkMinutes, 43, 0, 0, pStations, NoSubIndex, sb);
    b.Add(QStringLiteral("edHBIlPow"), dkByte, 45, 0, 0, pStations, NoSubIndex, sb);
    // Byte 47 holds the test in bits 0 to 2 and the CLIP length in bits 3 and 4: test 2 with
    // length 1 is stored as 2 + 8 = 10.
    b.Add(QStringLiteral("cmRodzPow"), dkBitField, 47, 0, 3, pStations, NoSubIndex, sb);
    b.Add(QStringLiteral("cmDlugoscCLIP"), dkBitField, 47, 3, 2, pStations, NoSubIndex, sb);
    b.Add(QStringLiteral("cbUzbReactionLong"), dkByte, 39, 0, 0, pStations, NoSubIndex, sb);
    // Two characters at 37 and 38, filled with '0', right before the reaction at 39.
    b.Add(QStringLiteral("edSBKod8"), dkPaddedText, 37, '0', 2, pStations, NoSubIndex, sb);

    for (const TTextFamily& f : TextFamilies)
        b.Indexed(f.Name, f.Count, pSms, f.FirstSub, SetOf(pSms), f.FirstNumber);
    const uint32_t inne = SetOf(pInne);
    b.Add(QStringLiteral("edOpoznRap"), dkByte, 0, 0, 0, pInne, NoSubIndex, inne);
    b.Add(QStringLiteral("edCzestSMS"), dkByte, 1, 0, 0, pInne, NoSubIndex, inne);
    b.Add(QStringLiteral("edSMSCenter"), dkShortText, 0, 0, 0, pSmsCenter, NoSubIndex,
          SetOf(pSmsCenter));
    b.Add(QStringLiteral("edPIN"), dkPaddedText, 0, '0', 4, pPin, NoSubIndex, SetOf(pPin));
    // A member of a local object is not moved on return by itself; without std::move the list
    // would be copied.
    return std::move(b.Recs);
}

namespace {

// The PIN comes from the given secrets, not from a constant here. The test is off by default, with
// a period of 0 hours 30 minutes, which respects the rule that the period is not zero.
QStringList Factory(const TGsmSecrets& Secrets) {
    TListBuilder l;
    const QString empty;
    AddGsmIoFactoryValues(l, Secrets);
    l.Add(QStringLiteral("cmRodzPow"), QStringLiteral("0"));
    l.Add(QStringLiteral("edSBKod8"), QStringLiteral("FF"));
    l.Add(QStringLiteral("edHBGodz"), QStringLiteral("0"));
    l.Add(QStringLiteral("edHBMin"), QStringLiteral("30"));
    l.Add(QStringLiteral("edHBIlPow"), QStringLiteral("10"));
    l.Add(QStringLiteral("cmDlugoscCLIP"), QStringLiteral("0"));
    l.Add(QStringLiteral("cbUzbReactionLong"), QStringLiteral("0"));
    l.Add(QStringLiteral("edOpoznRap"), QStringLiteral("1"));
    l.Add(QStringLiteral("edCzestSMS"), QStringLiteral("1"));
    l.Add(QStringLiteral("edPIN"), Secrets.Pin);
    l.Add(QStringLiteral("edSMSCenter"), GsmDefaultSmsCenter());
    l.Add(QStringLiteral("edTargetNum"), empty);
    l.Family("edStacja", 36, empty);
    l.Family("cmSBOpis", 36, QStringLiteral("0"));
    l.Family("cmWeRR", 14, QStringLiteral("0"));
    // This family is numbered from 0, hence the extra argument; its names run from edSBKodLong0 to
    // edSBKodLong5.
    l.Family("edSBKodLong", 6, empty, 0);
    l.Family("edSBLongWeA", 14, empty);
    l.Family("edSBLongWeP", 14, empty);
    return l.Lines;
}

// Gives 34 entries, one for each SMS text in TextFamilies: six technical texts and 28 empty ones
// for the inputs. The loop bound must equal the length of TechnicalTexts.
QStringList Defaults() {
    TListBuilder l;
    for (int i = 0; i < 6; ++i)
        l.Add(QStringLiteral("edSBKodLong%1").arg(i), QString::fromLatin1(TechnicalTexts[i]));
    l.Family("edSBLongWeA", 14, QString());
    l.Family("edSBLongWeP", 14, QString());
    return l.Lines;
}

} // namespace

// Replaces the tables shared with the framework, which the editor and the transmission window then
// use. The secrets are read on each call, so settings changed since the last one take effect only
// when the tables are built again.
void BuildTables() {
    PanelTrans::SetPanelTables(QX6120Trans::Device());
    ATFTools::DataRecs = DataRecs();
    FactoryValues = Factory(ReadGsmSecrets());
    DefaultValues = Defaults();
}

} // namespace QX6120Defs
