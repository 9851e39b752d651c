/*
 * Translates between the panel's bytes and readable text: event records into Polish lines, and
 * length-prefixed Windows-1250 texts into named values and back. DecodePanelEvent hands the
 * panel's wording functions to the common EventText, which does the choosing by code.
 */
#include "TolvFTools.h"

#include "foundation/EventTexts.h"
#include "foundation/CommonTools.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <algorithm>

namespace TolvFTools {

namespace {

constexpr int SmsLines = 7;        // lines of the SMS codes
constexpr int GsmFirstSystem = 63; // the first system event of the GSM texts
constexpr int MaxLengthText = 255; // what the length byte holds

// Code 17: the path of the test report.
QString ReportPathText(int Value) {
    return Value == 0 ? QStringLiteral("CLIP") : QStringLiteral("SMS");
}

// Codes 38 and 39: the line in bits 5 to 7, the code in bits 0 to 4.
QString LineCodeText(int Value) {
    // 101 is 0x65: 101 >> 5 = 3 and 101 & 0x1F = 5, so the text is "linia 3, kod 5".
    return FormatAt(QStringLiteral("linia @, kod @"),
                    {QString::number((Value >> 5) & 0x07), QString::number(Value & 0x1F)});
}

} // namespace

const QStringList& PanelEventNames() {
    static const QStringList names = [] {
        QStringList list = CommonEventNames();
        // Changes this list's own copy; the common names keep their first entry.
        list[0] = QStringLiteral("Zdarzenie niezdefiniowane");
        return list;
    }();
    return names;
}

QString PanelEventName(int Code) {
    const QStringList& names = PanelEventNames();
    // Entry 0 is the text for unknown codes, so 0, negative codes and codes past the list get it
    // with their number added.
    if (Code >= 1 && Code < names.size()) return names[Code];
    return names[0] + QStringLiteral(" (") + QString::number(Code) + QLatin1Char(')');
}

QString LineEventText(int Parameter) {
    return LineEventTextFrom(Parameter, SmsLines);
}

QString GsmLineText(int Parameter) {
    return GsmLineTextFrom(Parameter, GsmFirstSystem);
}

QString PanelEventDateTime(const uint8_t* Bytes) {
    return NibbleDateTime(Bytes);
}

QString DecodePanelEvent(const uint8_t* Record) {
    static const TEventWording wording{PanelEventName, LineEventText, ReportPathText,
                                       LineCodeText,   GsmLineText,   false};
    // Bytes 0 and 1 go to EventText; the date and time start at byte 2.
    return PanelEventDateTime(Record + 2) + QLatin1Char(' ') +
           EventText(wording, Record[0], Record[1]);
}

int PutLengthText(uint8_t* Block, const QStringList& List, int Pos, const QString& Name,
                  int Capacity) {
    if (Pos < 0 || Pos >= Capacity) return Pos;
    const QByteArray text = ToWin1250(GetValueStr(List, Name, QString()));
    // Cuts the text to the room left after the length byte: with Capacity 20, Pos 10 and 12
    // characters, 20 - 10 - 1 = 9 are stored and 20 is returned as the next free position.
    const int length = std::min({static_cast<int>(text.size()), MaxLengthText, Capacity - Pos - 1});
    Block[Pos] = static_cast<uint8_t>(length);
    std::copy_n(text.constData(), length, reinterpret_cast<char*>(Block + Pos + 1));
    return Pos + length + 1;
}

void GetLengthText(const uint8_t* Block, QStringList& List, int Pos, const QString& Name,
                   int Received) {
    const int end = std::min(Received, PanelBlockSize);
    QByteArray text;
    if (Pos >= 0 && Pos < end) {
        // The stored length is not taken beyond the bytes received: a length byte of 9 at Pos 10
        // with 14 received gives 14 - 10 - 1 = 3 characters. A position outside them still adds
        // the name, with an empty text.
        const int length = std::min<int>(Block[Pos], end - Pos - 1);
        text = QByteArray(reinterpret_cast<const char*>(Block + Pos + 1), length);
    }
    AddValueStr(List, Name, FromWin1250(text));
}

} // namespace TolvFTools
