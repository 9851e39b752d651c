/*
 * Turns numeric event codes and parameters into Polish display texts. EventText drives it: the
 * code selects how the parameter is worded, by ArmingSourceText, by a function pointer of the
 * caller's TEventWording or as a plain decimal, and the result follows the name in parentheses.
 * LineEventTextFrom and GsmLineTextFrom take a range limit as second argument, so a wording needs
 * a one-argument function that supplies it. The name list is the one thing kept between calls.
 */
#include "foundation/EventTexts.h"

#include "foundation/mSimples.h"

namespace {

// An entry's position in Names is its event code, so inserting or removing one renames the codes
// after it: "Wysłanie kodu SMS" is code 16 because sixteen entries, the empty one included, stand
// before it.
struct TNamedCode {
    int Tabs;
    const char* Name;
};

// clang-format off
const TNamedCode Names[] = {
    {0, ""},
    {3, "Uzbrojenie systemu"},
    {3, "Rozbrojenie systemu"},
    {1, "Pobudzenie linii wejściowej"},
    {1, "*** Pobudzenie linii wyjściowej"},
    {1, "*** Powrót linii wyjściowej do stanu normalnego"},
    {3, "Brak zasilania 220V"},
    {3, "Przywrócenie zasilania 220V"},
    {3, "Niskie napięcie akumulatora"},
    {3, "Akumulator sprawny"},
    {3, "Odłączenie akumulatora"},
    {3, "Podłączenie akumulatora"},
    {3, "Nie uzbrojenie o czasie"},
    {1, "Powrót linii wejściowej do stanu normalnego"},
    {3, "Reset mechaniczny ilości naruszeń linii"},
    {3, "Reset automatyczny ilości naruszeń linii"},
    {0, "Wysłanie kodu SMS"},
    {4, "Wysłanie testu"},
    {3, "Miejscowe programowanie urządzenia"},
    {3, "Zdalne programowanie urządzenia"},
    {3, "Zablokowanie linii wejściowej po przekroczeniu ilości naruszeń"},
    {2, "Żądanie wysłania informacji dodatkowej SMS"},
    {2, "Cichy alarm spowodowany pobudzeniem linii"},
    {2, "Alarm spowodowany pobudzeniem linii"},
    {2, "Anulowanie alarmu z linii"},
    {2, "Żądanie wysłania SMS o braku zasilania 220V"},
    {3, "Przerwanie wysyłania testów"},
    {3, "Wznowienie wysyłania testów"},
    {0, "Reset systemu"},
    {3, "Awaria linii telefonicznej"},
    {3, "Powrót sprawności linii telefonicznej"},
    {3, "Brak sygnału GSM"},
    {3, "Powrót sygnału GSM"},
    {3, "Utrata komunikacji z telefonem komórkowym"},
    {3, "Wznowienie komunikacji z telefonem komórkowym"},
    {0, "Reset zdarzeń"},
    {0, "Wybranie numeru"},
    {0, "Dodzwonienie się na wybrany numer"},
    {3, "Zablokowanie linii kodem"},
    {3, "Odblokowanie linii kodem"},
    {2, "Użycie kodu"},
    {0, "Wysłanie tekstu SMS"},
};

// Indexed by the offset behind the line ranges. The bounds test uses SystemEventCount, not the
// array's size, so both system tables must hold that many texts.
const char* const LineSystemEvents[] = {
    "Brak zasilania sieciowego", "Zasilanie sieciowe OK", "Zły poziom akumulatora",
    "Akumulator OK", "Test obecności", "Uzbrojenie", "Rozbrojenie", "Nieuzbrojenie o czasie"};

// Not interchangeable with LineSystemEvents, since the order differs: offset 0 is "Uzbrojenie"
// here but "Brak zasilania sieciowego" there.
const char* const GsmSystemEvents[] = {
    "Uzbrojenie", "Rozbrojenie", "Brak zasilania sieciowego", "Zasilanie sieciowe OK",
    "Niskie napięcie akumulatora", "Akumulator OK", "Nieuzbrojenie o czasie",
    "Odpowiedź na zapytanie"};
// clang-format on

constexpr int SystemEventCount = 8;

} // namespace

const QStringList& CommonEventNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names = [] {
        QStringList list;
        for (const TNamedCode& n : Names)
            list.append(QString(n.Tabs, QLatin1Char('\t')) + QString::fromUtf8(n.Name));
        return list;
    }();
    return names;
}

QString NibbleDateTime(const uint8_t* Bytes) {
    auto pair = [Bytes](int I) {
        // High nibble first: 0x23 gives "23". A nibble above 9 runs past the digits, so 0x1A gives
        // "1:".
        return QString(QChar(0x30 + (Bytes[I] >> 4))) + QChar(0x30 + (Bytes[I] & 0x0F));
    };
    return QStringLiteral("20") + pair(5) + QLatin1Char('-') + pair(4) + QLatin1Char('-') +
           pair(3) + QLatin1Char(' ') + pair(2) + QLatin1Char(':') + pair(1) + QLatin1Char(':') +
           pair(0);
}

QString ArmingSourceText(int Value) {
    switch (Value) {
    case 0:
        return QStringLiteral("wejście");
    case 25:
        return QStringLiteral("autouzbrojenie");
    case 26:
        return QStringLiteral("uzbrojenie zdalne");
    default:
        return FormatAt(QStringLiteral("kod: @"), {QString::number(Value)});
    }
}

QString LineEventTextFrom(int Value, int Lines) {
    // Tested first, because -1 would otherwise pass as below Lines and read "Alarm na linii 0".
    if (Value < 0) return QString::number(Value);
    if (Value < Lines) return QStringLiteral("Alarm na linii ") + QString::number(Value + 1);
    if (Value < 2 * Lines)
        return QStringLiteral("Powrót na linii ") + QString::number(Value - Lines + 1);
    if (Value < 2 * Lines + SystemEventCount)
        return QString::fromUtf8(LineSystemEvents[Value - 2 * Lines]);
    return QString::number(Value);
}

QString GsmLineTextFrom(int Value, int FirstSystem) {
    if (Value < 0) return QString::number(Value);
    // Both numbers count from 1: value 17 gives 17 / 15 + 1 = 2 and 17 % 15 + 1 = 3, so "GSM: 2,
    // Linia: 3".
    if (Value < FirstSystem)
        return FormatAt(QStringLiteral("GSM: @, Linia: @"),
                        {QString::number(Value / 15 + 1), QString::number(Value % 15 + 1)});
    if (Value < FirstSystem + SystemEventCount)
        return QString::fromUtf8(GsmSystemEvents[Value - FirstSystem]);
    return QString::number(Value);
}

// Name is called for every code and the other pointers without a null test, so a wording must fill
// in each one its codes can reach. Code 1 with parameter 25 ends in " (autouzbrojenie)".
QString EventText(const TEventWording& Wording, int Code, int Parameter) {
    QString parameter;
    switch (Code) {
    case 1:
    case 2:
    case 40:
        parameter = ArmingSourceText(Parameter);
        break;
    case 16:
        parameter = Wording.LineEvent(Parameter);
        break;
    case 17:
        parameter = Wording.ReportPath(Parameter);
        break;
    case 38:
    case 39:
        parameter = Wording.LineCode(Parameter);
        break;
    case 41:
        parameter = Wording.GsmLine(Parameter);
        break;
    case 43:
    case 47:
        parameter = Wording.PacketCodes ? Wording.LineEvent(Parameter) : QString::number(Parameter);
        break;
    default:
        parameter = QString::number(Parameter);
    }
    return Wording.Name(Code) + QStringLiteral(" (") + parameter + QLatin1Char(')');
}
