#pragma once
// The QX417 transmission window: the device clock as Unix seconds in hex, the 159-character
// status answer parsed into named fields and its report, the restart command and the wait for
// the device to come back after it.
#include "MAFTrans2.h"

#include <array>

// Fields of the device status, in the order of the status answer.
enum TStatusField : int {
    sfGsmLevel,
    sfGsmMaxLevel,
    sfNetwork,
    sfOwnIP,
    sfIMEI,
    sfBattery,
    sfMains,
    sfInputs,
    sfOutputs,
    sfAlarm,
    sfPartitionMode,
    sfArming1,
    sfArming2,
    sfKeypad1,
    sfKeypad2,
    sfKeypad3,
    sfKeypad1SN,
    sfKeypad2SN,
    sfKeypad3SN,
    sfKeypad1LED,
    sfKeypad1Key,
    sfKeypad2LED,
    sfKeypad2Key,
    sfKeypad3LED,
    sfKeypad3Key,
    sfTime,
    StatusFieldCount
};

struct TDeviceStatus {
    std::array<QString, StatusFieldCount> Fields;
    QString ConnectionKind; // "Połączenie lokalne" or "Połączenie sieciowe"
    bool Valid = false;

    const QString& operator[](TStatusField Field) const { return Fields[Field]; }
};

class TQX417TransmitForm : public TModTransmitForm {
    Q_OBJECT
public:
    TQX417TransmitForm();

    TDeviceStatus DeviceStatus;

    void ShowDeviceTime(const QString& Answer) override;
    void EncodeDeviceTime(TDateTime Value, QString& Text) override;
    void ClearDeviceStatus() override;
    void ParseDeviceStatus(const QString& Answer) override;

    void Button1Click();
    bool RestartDevice();
    // Seconds: 15 for a local library, 90 otherwise. True when the device answers again.
    bool WaitRestart(int Seconds);
};

// Hex text of seconds since 1970 to a date-time; False when no date results.
bool HexSecondsToDateTime(const QString& Hex, TDateTime& Value);
// A 32-bit value as read from memory (least significant byte first): its bytes in memory
// order are the hex digits of the seconds.
TDateTime MemoryValueToDateTime(uint32_t Value);
// "yyyy/mm/dd, hh:nn:ss" with the user's date and time separators.
QString DeviceTimeText(TDateTime Value);
