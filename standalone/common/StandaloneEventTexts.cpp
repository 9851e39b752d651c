/*
 * Turns a stored event record into one line for display. StandaloneEventText takes the code from
 * byte 0 and the parameter from byte 1, lets the program's style supply the detail first and
 * otherwise picks a decoder by the code. The decoders work on the parameter alone and keep no
 * state.
 */
#include "StandaloneEventTexts.h"

#include "EventNames.h"
#include "foundation/EventTexts.h"

QString TestPathText(int Param) {
    static const char* const paths[] = {"CLIP", "SMS", "GPRS"};
    return Param >= 0 && Param < 3 ? QString::fromLatin1(paths[Param]) : QString();
}

QString LineCodeText(int Param) {
    const int code = Param & 0x0F;
    return QStringLiteral("linia %1, kod %2")
        .arg(Param >> 4)
        .arg(code == 15 ? QStringLiteral("16-24") : QString::number(code));
}

QString CountedLineEventText(int P, const QStringList& Fixed, int Inputs, int Outputs) {
    if (P >= 0 && P < Fixed.size()) return Fixed[P];
    const int n = P - static_cast<int>(Fixed.size()) + 1; // 1 for the first line's alarm
    const struct {
        const char* Text;
        int Count;
    } ranges[] = {{"Alarm na linii ", Inputs},
                  {"Powrót na linii ", Inputs},
                  {"Załączenie wyjścia ", Outputs},
                  {"Wyłączenie wyjścia ", Outputs}};
    int first = 1;
    for (const auto& r : ranges) {
        if (n >= first && n < first + r.Count)
            return QString::fromUtf8(r.Text) + QString::number(n - first + 1);
        first += r.Count;
    }
    return QString::number(P);
}

void StandaloneEventText(const TEventTextStyle& Style, const uint8_t* Event, bool WithTime,
                         QString& Text) {
    const int code = Event[0];
    const int param = Event[1];
    EventName(code, Text);
    QString detail;
    // When OwnDetail returns false, anything it left in detail is overwritten, because each branch
    // of the switch assigns it.
    if (!Style.OwnDetail || !Style.OwnDetail(Event, detail)) {
        switch (code) {
        case 1:
        case 2:
        case 40:
            detail = ArmingSourceText(param);
            break;
        case 16:
        case 43:
        case 47:
            detail = Style.LineEventText ? Style.LineEventText(param) : QString::number(param);
            break;
        case 17:
            detail = TestPathText(param);
            break;
        case 38:
        case 39:
            detail = LineCodeText(param);
            break;
        case 41:
            detail = GsmLineTextFrom(param, 135);
            break;
        default:
            detail = QString::number(param);
        }
    }
    if (Style.TrimDetail) detail = detail.trimmed();
    Text += QStringLiteral(" (") + detail + QLatin1Char(')');
    if (WithTime) {
        QString time;
        EventTimeText(Event + Style.TimeOffset, time);
        Text = time + QLatin1Char(' ') + Text;
    }
}
