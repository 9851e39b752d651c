#pragma once
// The QX273 event texts: the description function of the event download, registered when the
// editor connects.
#include <QString>

#include <cstdint>

// The report P of the codes 16, 43 and 47 (8 inputs, 4 outputs of the device counts).
QString LineEventText(int P);
// The text of one 8-byte event record: code, parameter, six time bytes.
void EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text);
