#pragma once
// The launcher's table of known devices: the program that serves each, the marker of its
// configuration files, the features shown in the device list and the firmware range.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

// Bits of RDeviceDef::Flags.
constexpr uint32_t dfRemote = 0x001; // the program takes /RCONNECT
constexpr uint32_t dfSMS = 0x100;
constexpr uint32_t dfCLIP = 0x200;
constexpr uint32_t dfGPRS = 0x400;
constexpr uint32_t dfEthernet = 0x800;

struct RDeviceDef {
    uint8_t Code;
    const char* Name;
    const char* Program; // relative to the program folder; PlatformProgramName maps it
    const char* Application;
    uint32_t Flags;
    const char* MinVersion; // "" = no bound
    const char* MaxVersion;
};

extern const std::array<RDeviceDef, 12> DeviceDefs;

// The first row whose Code equals Code, whose Application equals Marker (letter case
// ignored; an empty Marker is not compared) and whose version range holds Version (ordinal
// comparison; an empty Version is not compared). -1 when none.
int FindDeviceDef(int64_t Code, const QString& Version, const QString& Marker);

// Appends "*" when Value, else " ".
void ShowFlagMark(bool Value, QStringList& SubItems);

// The row's name, program file and marker as texts.
QString DeviceName(int Row);
QString DeviceProgram(int Row);

// What the recognition makes of a device's identification answer: the row of the table
// (-1: none), the identification line and the outcome line of the status list.
struct TRecognition {
    int Row;
    QString Identification;
    QString Outcome;
};
TRecognition RecognizeIdentification(int32_t Type, const std::string& Version);
