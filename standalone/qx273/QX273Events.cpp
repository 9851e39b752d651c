/*
 * Turns event records into text: EventText passes the record to the shared StandaloneEventText
 * with LineEventText, which words the parameter from three fixed texts and the device's input and
 * output counts.
 */
#include "standalone/qx273/QX273Events.h"

#include "foundation/MAFTools.h"
#include "standalone/common/StandaloneEventTexts.h"

QString LineEventText(int P) {
    static const QStringList fixed = {
        QStringLiteral("Test obecności"),
        QStringLiteral("Niskie napięcie zasilania"),
        QStringLiteral("Powrót dobrego napięcia zasilania"),
    };
    return CountedLineEventText(P, fixed, DeviceCounts.Inputs, DeviceCounts.Outputs);
}

void EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text) {
    (void)Index;
    StandaloneEventText({LineEventText}, Event, WithTime, Text);
}
