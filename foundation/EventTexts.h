#pragma once
// What the event texts of both device families share: the names of the common event codes,
// the time stamp, and the parameter texts that differ only in where their ranges begin.
#include <QString>
#include <QStringList>

#include <cstdint>

// The names of event codes 1 to 41, index = code (index 0 empty), with their leading tabs.
const QStringList& CommonEventNames();

// The six time-stamp bytes (seconds, minutes, hours, day, month, year) as
// "20YY-MM-DD hh:mm:ss"; each nibble becomes the character 0x30 + nibble, unchecked.
QString NibbleDateTime(const uint8_t* Bytes);

// Who armed or disarmed (codes 1, 2, 40): "wejście", "autouzbrojenie", "uzbrojenie zdalne",
// else "kod: " and the value.
QString ArmingSourceText(int Value);

// The line or system event of an SMS code: Lines alarm values, Lines restore values, then the
// eight system events; beyond them the value in decimal.
QString LineEventTextFrom(int Value, int Lines);

// The GSM number and line of an SMS text (fifteen lines a number) below FirstSystem, from there
// the eight system events; beyond them the value in decimal.
QString GsmLineTextFrom(int Value, int FirstSystem);

// How one device family words the parameter of an event: the texts that differ between the
// families. The other codes take their parameter in decimal, the arming codes 1, 2 and 40
// take ArmingSourceText.
struct TEventWording {
    QString (*Name)(int Code);
    QString (*LineEvent)(int Value);  // code 16, and the PacketCodes
    QString (*ReportPath)(int Value); // code 17
    QString (*LineCode)(int Value);   // codes 38 and 39
    QString (*GsmLine)(int Value);    // code 41
    bool PacketCodes;                 // codes 43 and 47 also take LineEvent
};

// The event's name and its parameter text in parentheses.
QString EventText(const TEventWording& Wording, int Code, int Parameter);
