#pragma once
// The QX652 and QX658 event texts: the description functions of the event download. The two
// number their reports differently (the QX658 has no mains reports).
#include <QString>

#include <cstdint>

// The report P of the codes 16, 43 and 47 (4 inputs, 2 outputs of the device counts).
QString QX652LineEventText(int P);
QString QX658LineEventText(int P);
// The text of one 15-byte event record: code, parameter (with raw data in bytes 1 to 8 for
// the codes 69 to 72), six time bytes from byte 9.
void QX652EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text);
void QX658EventText(const uint8_t* Event, int32_t Index, bool WithTime, QString& Text);
