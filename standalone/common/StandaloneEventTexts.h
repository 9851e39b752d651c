#pragma once
// The display text of one stored event of the standalone programs: the event's name, the
// meaning of its parameter byte in parentheses and, when the device has a clock, the time
// stamp first. What differs between the programs is in a TEventTextStyle.
#include <QString>
#include <QStringList>

#include <cstdint>

struct TEventTextStyle {
    // The text of the report a code 16, 43 or 47 names.
    QString (*LineEventText)(int Param) = nullptr;
    // Offset of the six time bytes in the record.
    int TimeOffset = 2;
    // A program's own detail of Event; false leaves the shared details.
    bool (*OwnDetail)(const uint8_t* Event, QString& Detail) = nullptr;
    // The detail loses its leading and trailing blanks.
    bool TrimDetail = false;
};

// Name, " (" + detail + ")", and with WithTime the time stamp and a blank in front.
void StandaloneEventText(const TEventTextStyle& Style, const uint8_t* Event, bool WithTime,
                         QString& Text);

// The details of the standalone programs besides those of foundation/EventTexts (who armed,
// the SMS text sent): the path of a test (17) and the line and code of a blocking (38, 39).
QString TestPathText(int Param);
QString LineCodeText(int Param);

// The report P of a device with Inputs and Outputs: Fixed[P] for the first texts, then the
// alarms and restores of the lines and the activations and deactivations of the outputs;
// any other P in decimal.
QString CountedLineEventText(int P, const QStringList& Fixed, int Inputs, int Outputs);
