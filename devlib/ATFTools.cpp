/*
 * Turns the AT family's raw blocks into text and back, and holds the device tables that the
 * transfer code reads. Payloads pass through EncodeATPayload and DecodeATPayload, which share the
 * hex helpers; an event page is first decoded to bytes, then split into records, and each record
 * becomes one line through a table of naming functions. The tables and the special operations are
 * globals shared by the whole library, and the special operations are indices into CommOps, so the
 * two have to be filled and cleared together.
 */
#include "ATFTools.h"

#include "TransSession.h"
#include "foundation/EventTexts.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <algorithm>
#include <vector>

namespace ATFTools {

namespace {

constexpr int SmsLines = 15;        // lines of the SMS codes
constexpr int GsmFirstSystem = 135; // the first system event of the GSM texts

// The codes that only the AT family has, after the common ones.
const char* const ExtraNames[] = {
    "Wpisanie ustawień fabrycznych",        "Wysłanie pakietu zdarzenia GPRSem",
    "Zestawienie połączenia GPRS",          "Utrata połączenia GPRS",
    "Próba zestawienia połączenia GPRS",    "Wysłanie pakietu Ethernetem ",
    "Odłączenie kabla sieciowego Ethernet", "Podłączenie kabla sieciowego Ethernet"};

// Index counts bytes, so the digits start at character 2 * Index. Writing 0x1A5 with two digits at
// index 2 of "12" first pads the text to "120000", then masks the value to 0xA5 and gives
// "1200A5". A negative index changes nothing. The mask shifts an int by 4 * Digits, which keeps
// Digits below 8.
void PutHexAt(QString& Text, int Index, int Value, int Digits) {
    if (Index < 0) return;
    const int at = 2 * Index;
    if (Text.size() < at + Digits) Text = Text.leftJustified(at + Digits, QLatin1Char('0'));
    Text.replace(at, Digits,
                 QString::number(Value & ((1 << (4 * Digits)) - 1), 16)
                     .toUpper()
                     .rightJustified(Digits, QLatin1Char('0')));
}

} // namespace

TDataRecs DataRecs;
TDataGroups DataGroups;
RTransmissionSets TransmissionSets;
TCommOpRecs CommOps;

void ClearDeviceTables() {
    DataRecs.clear();
    DataGroups.clear();
    TransmissionSets.clear();
    CommOps.clear();
    // Without this the old indices would outlive CommOps and point into an empty table.
    SpecialOps.fill(-1);
}

const QStringList& ATEventNames() {
    // Built once, on the first call, from a copy of the common names, so changing entry 0 here
    // leaves the shared list alone. The position in the list is the event code, so the order of
    // ExtraNames matters and a new name belongs at its end.
    static const QStringList names = [] {
        QStringList list = CommonEventNames();
        list[0] = QStringLiteral("Zdarzenie");
        for (const char* name : ExtraNames)
            list.append(QString::fromUtf8(name));
        return list;
    }();
    return names;
}

QString ATEventName(int Code) {
    const QStringList& names = ATEventNames();
    // Code 0 is excluded because entry 0 is the generic word used as prefix below: code 77 gives
    // "Zdarzenie 77" and code 0 gives "Zdarzenie 0".
    if (Code >= 1 && Code < names.size()) return names[Code];
    return names[0] + QLatin1Char(' ') + QString::number(Code);
}

QString ATLineEventText(int Value) {
    return LineEventTextFrom(Value, SmsLines);
}

QString GsmLineText(int Value) {
    return GsmLineTextFrom(Value, GsmFirstSystem);
}

QString LineCodeText(int Value) {
    const int code = Value & 0x0F;
    return FormatAt(QStringLiteral("linia @, kod @"),
                    {QString::number((Value >> 4) & 0x0F),
                     code == 15 ? QStringLiteral("16-24") : QString::number(code)});
}

QString ReportPathText(int Value) {
    switch (Value) {
    case 0:
        return QStringLiteral("CLIP");
    case 1:
        return QStringLiteral("SMS");
    case 2:
        return QStringLiteral("GPRS");
    default:
        return QString();
    }
}

QString EventDateTimeText(const uint8_t* Bytes) {
    return NibbleDateTime(Bytes);
}

QString DecodeATEvent(const uint8_t* Record, bool WithTime) {
    static const TEventWording wording{ATEventName,  ATLineEventText, ReportPathText,
                                       LineCodeText, GsmLineText,     true};
    // Bytes 0 and 1 are the code and its parameter; the time bytes from offset 2 are read only
    // when WithTime is set.
    const QString text = EventText(wording, Record[0], Record[1]);
    return WithTime ? EventDateTimeText(Record + 2) + QLatin1Char(' ') + text : text;
}

void PutHexByteAt(QString& Text, int Index, int Value) {
    PutHexAt(Text, Index, Value, 2);
}

void PutHexWordAt(QString& Text, int Index, int Value) {
    PutHexAt(Text, Index, Value, 4);
}

int GetHexByteAt(const QString& Text, int Index) {
    if (Index < 0 || Text.size() < 2 * Index + 2) return 0;
    const QChar high = Text[2 * Index], low = Text[2 * Index + 1];
    const auto digit = [](QChar C) {
        const char16_t c = C.toUpper().unicode();
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    const int h = digit(high), l = digit(low);
    // This test comes before the general one because "$" is no hex digit and would make the result
    // 0.
    if (high == QLatin1Char('$')) return l < 0 ? 0 : l; // "$5" is a hex number already
    return h < 0 || l < 0 ? 0 : 16 * h + l;
}

void EncodeATPayload(const uint8_t* Block, QString& Text, const TCommOpRec& Op, int Len) {
    Text.clear();
    int skip = 0;
    // The sub-number is written as hex even in a character operation: the bytes 3, 'A', 'B' become
    // "03AB". In a binary operation 3, 0x1F become "031F".
    if (Op.Indexed && Len > 0) {
        PutHexByteAt(Text, 0, Block[0]);
        skip = 1;
    }
    if (Len <= skip) return;
    const QByteArray rest(reinterpret_cast<const char*>(Block + skip), Len - skip);
    Text += Op.Binary == 1 ? QString::fromLatin1(rest.toHex().toUpper()) : FromWin1250(rest);
}

void DecodeATPayload(const QString& Text, uint8_t* Block, int Capacity, const TCommOpRec& Op,
                     int& Len) {
    int skip = 0;
    if (Op.Indexed && Capacity > 0) {
        Block[0] = static_cast<uint8_t>(GetHexByteAt(Text, 0));
        skip = 1;
    }
    const QString rest = Text.mid(2 * skip);
    if (Op.Binary == 1) {
        // An odd last digit is dropped by the division, and whatever exceeds the room left after
        // the sub-number is cut off. Bytes of Block beyond Len keep their old content.
        const int n = std::min(static_cast<int>(rest.size() / 2), Capacity - skip);
        for (int i = 0; i < n; ++i)
            Block[skip + i] = static_cast<uint8_t>(GetHexByteAt(rest, i));
        Len = n + skip;
    } else {
        const QByteArray bytes = ToWin1250(rest);
        const int n = std::min(static_cast<int>(bytes.size()), Capacity - skip);
        std::copy_n(bytes.constData(), n, reinterpret_cast<char*>(Block + skip));
        Len = n + skip;
    }
}

QStringList DecodeATEventPage(const QString& Answer, const TCommOpRec& Op, int Capacity,
                              bool WithTime) {
    std::vector<uint8_t> block(static_cast<size_t>(std::max(Capacity, 0)), 0);
    int len = 0;
    DecodeATPayload(Answer, block.data(), Capacity, Op, len);
    // The count is taken from the block and from len together, so a header that claims more
    // records than arrived adds no lines made of the zero fill.
    const int n = DevLib::EventPageRecords(block.data(), len);
    QStringList lines;
    for (int k = 0; k < n; ++k)
        lines.append(DecodeATEvent(block.data() + DevLib::EventHeader + DevLib::EventRecordSize * k,
                                   WithTime));
    return lines;
}

uint16_t ATEventCount(const QString& Answer) {
    // "0102" gives 256 * 1 + 2 = 258; a byte that did not arrive counts as 0.
    return static_cast<uint16_t>(256 * GetHexByteAt(Answer, 0) + GetHexByteAt(Answer, 1));
}

std::array<int32_t, 5> SpecialOps = {-1, -1, -1, -1, -1};

bool GetSpecialOp(int Slot, int32_t& OpIndex) {
    // OpIndex is written in either case and becomes -1 for a slot outside the array. The index is
    // not compared with the size of CommOps here, so the caller has to do that.
    OpIndex = Slot >= 0 && Slot < static_cast<int>(SpecialOps.size()) ? SpecialOps[Slot] : -1;
    return OpIndex >= 0;
}

} // namespace ATFTools
