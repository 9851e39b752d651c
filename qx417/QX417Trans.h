#pragma once
// The QX417 transmission window: the shared memory-access window with the link supervision
// (a one-second timer, the lamp, the identity check before every operation), the device clock
// as Unix seconds in hex, the 159-character status answer parsed into named fields and its
// report, the ten-column event rows, the restart command and the wait for the device to come
// back after it.
//
// The window talks to the editor through the messages of QX417Messages.h, sent or posted to
// the editor object given to OpenTransmitForm.
#include "foundation/MAFTrans.h"

#include <QColor>

#include <array>

class QTimer;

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

    QLabel* txRestart;
    QWidget* paIndicator;
    QLabel* shIndicator;
    QTimer* Timer;

    TDeviceStatus DeviceStatus;

    void ShowDeviceTime(const QString& Answer) override;
    void EncodeDeviceTime(TDateTime Value, QString& Text) override;
    void ClearDeviceStatus() override;
    void ParseDeviceStatus(const QString& Answer) override;

    void Button1Click() override;
    void bbGetVerClick() override;
    bool RestartDevice();
    // Seconds: 15 for a local library, 90 otherwise. True when the device answers again.
    bool WaitRestart(int Seconds);

    // ---- link ----
    void Disconnect() override;
    bool IsConnected() const override;
    bool LinkState();
    bool LinkOK();
    bool ReadVersion(int& DevType, QString& Version);
    bool CheckDevice();
    bool VerifyIdentity();
    int RawStatusSession(int Flags, QString* Answer);

    // ---- supervision ----
    void TimerTimer();
    void CheckLink(bool Quiet);
    void StartSupervision();
    bool StopSupervision(bool KeepLamp);
    void CheckLinkNow();
    void StartWork() override { StartSupervision(); }
    void StopWork() override { StopSupervision(true); }

    bool PollPending() const { return m_pollPending; }
    int FailureCount() const { return m_failures; }
    bool Busy() const { return m_busy; }
    QColor IndicatorColour() const { return m_lamp; }

protected:
    bool PreOperationCheck() override { return LinkOK(); }
    bool TextWriteCheck() override { return LinkOK(); }
    bool IdentifyDevice() override;
    TConnectionParams OpenParams(uint16_t Transport) override;
    void BeforeSession() override;
    void AfterSession(bool OK) override;
    bool HasEventFunction() const override;
    void ClearEventRows() override;
    void AddEventRows(const uint8_t* Event, bool HasClock) override;
    void EndEventRows() override {}

    void WaitPollDone();
    void ScheduleNextCheck(bool Immediate);
    int StartStatusPoll();
    int PollStatusReply(QString& Answer);
    void ShowLinkResult(int Result, const QString& Answer);
    void SetIndicatorColour(const QColor& Colour);
    void CloseOnLinkLoss();

private:
    void BuildLinkControls();
    bool m_busy = false;
    int m_devType = -1;
    uint8_t m_timeout = 0;
    bool m_pollPending = false;
    int m_failures = 0;
    TDateTime m_pollDeadline = 0;
    TDateTime m_nextCheck = 0;
    QColor m_lamp;
};

// Hex text of seconds since 1970 to a date-time; False when no date results.
bool HexSecondsToDateTime(const QString& Hex, TDateTime& Value);
// A 32-bit value as read from memory (least significant byte first): its bytes in memory
// order are the hex digits of the seconds.
TDateTime MemoryValueToDateTime(uint32_t Value);
// "yyyy/mm/dd, hh:nn:ss" with the user's date and time separators.
QString DeviceTimeText(TDateTime Value);
