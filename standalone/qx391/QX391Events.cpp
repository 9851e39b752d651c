/*
 * Gives the event download its texts: EventText passes each stored event to the shared formatter
 * with LineEventText as callback, which picks a line's text from the seven fixed ones or by the
 * device's input and output counts.
 */
#include "QX391Events.h"

#include "foundation/MAFTools.h"
#include "standalone/common/StandaloneEventTexts.h"

QString LineEventText(int P) {
    static const QStringList fixed = {
        QStringLiteral("Test obecności"),
        QStringLiteral("Niskie napięcie zasilania"),
        QStringLiteral("Powrót dobrego napięcia zasilania"),
        QStringLiteral("Brak zasilania sieciowego"),
        QStringLiteral("Powrót zasilania sieciowego"),
        QStringLiteral("Uzbrojenie"),
        QStringLiteral("Rozbrojenie"),
    };
    return CountedLineEventText(P, fixed, DeviceCounts.Inputs, DeviceCounts.Outputs);
}

void EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text) {
    (void)Index;
    StandaloneEventText({LineEventText}, Event, WithTime, Text);
}
