/*
 * Turns the event records of two related devices into readable text. Both public event functions
 * pass their own line-text function to one shared routine, which fills in a style and leaves the
 * formatting to StandaloneEventText. The devices differ only in their fixed report texts and in
 * the number of the dialler line.
 */
#include "QX65xEvents.h"

#include "foundation/MAFTools.h"
#include "standalone/common/StandaloneEventTexts.h"

namespace {

QString BatteryLineEventText(int P, int Komut, const QStringList& Fixed) {
    // The dialler number is tested first, so it never reaches the counted lines.
    if (P == Komut) return QStringLiteral("KOMUT");
    return CountedLineEventText(P, Fixed, DeviceCounts.Inputs, DeviceCounts.Outputs);
}

// The codes 69 to 72 carry eight raw bytes.
bool RawDataDetail(const uint8_t* Event, QString& Detail) {
    // False leaves Detail untouched. For the raw codes each byte becomes two upper-case hex digits
    // and a space: 10 and 255 give "0A FF ".
    if (Event[0] < 69 || Event[0] > 72) return false;
    Detail.clear();
    for (int i = 1; i <= 8; ++i)
        Detail += QStringLiteral("%1 ").arg(Event[i], 2, 16, QLatin1Char('0')).toUpper();
    return true;
}

void QX65xEventText(QString (*LineEventText)(int), const uint8_t* Event, bool WithTime,
                    QString& Text) {
    TEventTextStyle style;
    style.LineEventText = LineEventText;
    style.TimeOffset = 9;
    style.OwnDetail = RawDataDetail;
    style.TrimDetail = true;
    StandaloneEventText(style, Event, WithTime, Text);
}

} // namespace

QString QX652LineEventText(int P) {
    static const QStringList fixed = {
        QStringLiteral("Test obecności"),
        QStringLiteral("Niskie napięcie zasilania"),
        QStringLiteral("Powrót dobrego napięcia zasilania"),
        QStringLiteral("Brak zasilania 230V"),
        QStringLiteral("Powrót zasilania 230V"),
    };
    return BatteryLineEventText(P, 17, fixed);
}

QString QX658LineEventText(int P) {
    static const QStringList fixed = {
        QStringLiteral("Test obecności"),
        QStringLiteral("Niskie napięcie zasilania"),
        QStringLiteral("Powrót dobrego napięcia zasilania"),
    };
    // Two fixed texts fewer than the QX652, so the dialler number is 15, not 17.
    return BatteryLineEventText(P, 15, fixed);
}

void QX652EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text) {
    (void)Index;
    QX65xEventText(QX652LineEventText, Event, WithTime, Text);
}

void QX658EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text) {
    (void)Index;
    QX65xEventText(QX658LineEventText, Event, WithTime, Text);
}
