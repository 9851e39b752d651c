#pragma once
// The memory-access transmission window: binds the chosen protocol library, opens the
// connection, identifies the device and runs every device operation as one logged session;
// reads and writes the configuration memory in blocks, the configuration identifier, the
// clock and the event memory, and supervises the open link with a one-second timer.
//
// The window talks to the editor only through the three messages of QX417Messages.h, sent
// or posted to the editor object given to OpenTransmitForm.
#include "MAFTools2.h"
#include "foundation/DatesTimes.h"
#include "foundation/ProtIface5.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QWidget;
class TRadioGroup;
class TSpinEdit;

// Waits and times of the window; tests replace them so that nothing waits real seconds.
struct TTransmitClock {
    std::function<void(int Ms)> Sleep; // the thread sleeps (back-off, connection and restart waits)
    std::function<TDateTime()> NowUTC; // supervision times
    std::function<TDateTime()> Now;    // the computer's local time (the device clock)
    int TimerInterval = 1000;          // ms of the supervision timer
};
TTransmitClock& TransmitClock();
void ResetTransmitClock();

// Shows a window modally and returns its result; tests replace it.
using TModalRunner = std::function<int(QDialog* Window)>;
TModalRunner& TransmitModalRunner();

// Yields the current access code.
using TAccessCodeProvider = std::function<void(QString& Code)>;

class TModTransmitForm;
// Creates the window of a class; empty: TModTransmitForm.
using TTransmitFormClass = std::function<TModTransmitForm*()>;

// The one window while a connection is open; null otherwise.
extern TModTransmitForm* TransmitForm;

class TModTransmitForm : public QDialog {
    Q_OBJECT
public:
    TModTransmitForm();
    ~TModTransmitForm() override;

    // ---- controls ----
    QWidget* paDevProto;
    QLabel* edProtocol;
    QGroupBox* gbVersion;
    QLineEdit* edVer;
    QPushButton* bbGetVer;
    QGroupBox* gbGetStatus;
    QPushButton* Button1;
    QGroupBox* gbTime;
    QLineEdit* edCzas;
    QPushButton* bbGetTime;
    QPushButton* bbSynchronize;
    QPushButton* bbSetTime;
    QDateEdit* edDate;
    TSpinEdit* edHour;
    TSpinEdit* edMinute;
    TSpinEdit* edSecond;
    QGroupBox* gbEvents;
    QPushButton* bbGetEventCnt;
    QLineEdit* edEventCnt;
    QPushButton* bbGetEvents;
    TRadioGroup* rgEvCount;
    TSpinEdit* edEvCount;
    QWidget* paStatus;
    QLabel* txRestart; // the QX417 window's restart notice; hidden here
    QLabel* txSMS;
    QTableView* RxDBGrid1;
    QStandardItemModel* taStatus;
    QLabel* txCanBreak;
    QWidget* paBottom;
    QWidget* paIndicator;
    QLabel* shIndicator;
    QWidget* paProgress;
    QProgressBar* ProgressBar;
    QLabel* laPacket;
    QPushButton* bbClose;
    QStandardItemModel* taEvents;
    QTimer* Timer;

    // ---- state ----
    TProtocolLibRecord45 Protocol{};
    TConnectionParams Connection{};
    TAccessCodeProvider AccessCodeProvider;
    // Receives the window messages; may be null.
    QPointer<QObject> Editor;

    // ---- operations ----
    bool OpenConnection(uint16_t ProtocolId, const TConnectionParams& Params);
    void Disconnect();
    bool IsConnected() const;
    bool LinkState();
    bool LinkOK();
    // AnsLen -1: the row's own. Answer null: no answer wanted.
    bool RunCommOp(const TCommOpRec& Op, const QString& AccessCode, int AnsLen, QString* Answer,
                   const QString& Data);
    bool ReadMemory(QStringList& List, int First, int Last);
    // First: in the address to start at, out the address of the failed block (or past Last).
    bool WriteMemory(const QStringList& List, uint8_t Unused, bool SetClockFirst, int Last,
                     int& First);
    bool WriteMemoryText(int Address, const QString& Text);
    bool ReadMemoryText(int Address, int Length, bool Logged, QString& Text);
    bool WriteDWord(uint32_t Value, int Address);
    bool GetEventCount(uint16_t& Count);
    bool DownloadEvents(int Count);
    bool DownloadAllEvents();
    bool SetClockToNow(QString& Text);
    bool SyncClockIfSupported();
    bool ReadVersion(int& DevType, QString& Version);
    bool CheckDevice();
    bool VerifyIdentity();
    int RawStatusSession(int Flags, QString* Answer);
    void CheckLink(bool Quiet);
    void ShowStatus(const QString& Text, bool NewLine);
    void ShowSessionWindow(bool Tools, bool Modal);
    void FinishSession();
    void StartSupervision();
    bool StopSupervision(bool KeepLamp);
    void CheckLinkNow();

    // ---- device-specific (the QX417 window overrides them) ----
    virtual void ShowDeviceTime(const QString& Answer);
    virtual void EncodeDeviceTime(TDateTime Value, QString& Text);
    virtual void ClearDeviceStatus() {}
    virtual void ParseDeviceStatus(const QString& Answer) { (void)Answer; }

    // ---- handlers ----
    void TimerTimer();
    void bbGetTimeClick();
    void bbSetTimeClick();
    void bbSynchronizeClick();
    void bbGetEventCntClick();
    void bbGetEventsClick();
    void rgEvCountClick();
    void bbGetVerClick();
    void bbCloseClick();

    // ---- what the editor and the tests read ----
    const QString& DeviceVersion() const { return m_version; }
    bool ErrorFlag() const { return m_error; }
    bool PollPending() const { return m_pollPending; }
    int FailureCount() const { return m_failures; }
    bool Busy() const { return m_busy; }
    QColor IndicatorColour() const { return m_lamp; }
    QStringList StatusLines() const;
    // The current access code (empty without a provider).
    QString AccessCode() const;
    // The transport of the bound library (0 when none).
    uint16_t Transport() const { return Protocol.Info.Transport; }
    static int BackoffDelay();
    static void ResetBackoff();

protected:
    bool BreakRequested();
    bool WaitConnected();
    void WaitPollDone();
    void ScheduleNextCheck(bool Immediate);
    int StartStatusPoll();
    int PollStatusReply(QString& Answer);
    void ShowLinkResult(int Result, const QString& Answer);
    void SetIndicatorColour(const QColor& Colour);
    void CloseOnLinkLoss();
    void StepProgress(int& Counter, int Step, int Total);
    bool ReadBlock(int Address, int Count, QString& Answer, int& Counter, int Total);
    bool WriteBlock(int Address, const QString& Hex, int& Counter, int Total);
    void ShowCanBreak(bool Visible);
    void HideProgress();
    void PostToEditor(int Msg);
    bool HasOp(int Slot, const TCommOpRec** Op) const;
    bool IsLocal() const { return Protocol.Info.Transport == TRANSPORT_LOCAL; }
    void ProcessMessages();
    void Sleep(int Ms);
    TDateTime NowUTC() const;

    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    bool m_esc = false;
    bool m_error = false;
    bool m_closing = false;
    bool m_busy = false;
    bool m_normalStyle = false; // shown modally, without stay-on-top
    QString m_version;
    int m_devType = -1;
    uint8_t m_timeout = 0;
    bool m_pollPending = false;
    int m_failures = 0;
    TDateTime m_pollDeadline = 0;
    TDateTime m_nextCheck = 0;
    QColor m_lamp;

private:
    int CallSession(const TCommOpRec& Op, const std::string& Code, int AnsLen, int Flags,
                    const std::string& Data, std::string* Answer);
    QString ResultText(int Code) const;
    void BuildLayout();
};

bool OpenTransmitForm(uint16_t ProtocolId, TConnectionParams Params, bool ShowWindow,
                      const TTransmitFormClass& WindowClass, QString* ConfigId, int IdLength,
                      int IdAddress, const TAccessCodeProvider& Provider, QObject* Editor);
// Stops the supervision, disconnects and frees the window, whether connected or not. (The
// editor's IsConnected, IsLinkAlive and CloseTransmitForm go through its transmission link.)
void FreeTransmitForm();

// Upper-case hex of Value in Digits digits.
QString HexDigits(uint32_t Value, int Digits);
