#pragma once
// The memory-access transmission window of QX417 and the standalone programs: binds the
// chosen protocol library, opens the connection, identifies the device and runs every device
// operation as one logged session; reads and writes the configuration memory in blocks, the
// configuration identifier and the access code, gets and sets the clock, downloads the event
// memory and reads the device status. TQX417TransmitForm derives from it (link supervision,
// its clock, status and event rows); the standalone programs use it as it is.
//
// QX417's names are kept; beside each the standalone programs' name:
//   ShowSessionWindow = ShowMode, FinishSession = EndSession, BreakRequested = CheckBreak,
//   WriteDWord = WriteMemoryValue, GetEventCount = ReadEventCount, SetClockToNow =
//   SetDeviceTime, SyncClockIfSupported = SetClockIfSupported, FreeTransmitForm =
//   CloseTransmitForm, ErrorFlag = HadError.
//
// The window sends its messages (0xB801 after a status read) to the editor object given to
// OpenTransmitForm.
#include "foundation/MAFTools.h"
#include "foundation/ProtIface5.h"
#include "foundation/TransShell.h"
#include "foundation/TransToolsControls.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;
class TRadioGroup;
class TSpinEdit;

// Result codes of the memory-access family that the windows act on.
namespace MAResult {
constexpr int OK = 0;
constexpr int NothingYet = 2; // a polled reply has not come yet
constexpr int UserBreak = 6;
constexpr int BadCall = 8;
constexpr int WrongCode = 14;
} // namespace MAResult

// Yields the current access code.
using TAccessCodeProvider = std::function<void(QString& Code)>;

class TModTransmitForm;
// Creates the window of a class; empty: TModTransmitForm.
using TTransmitFormClass = std::function<TModTransmitForm*()>;

// The one window while a connection is open; null otherwise.
extern TModTransmitForm* TransmitForm;

// The parsed device status of the standalone programs.
struct RStatus {
    QString GsmLevel, GsmMaxLevel, OwnIP, IMEI, Inputs, Outputs, Arming, Battery;
    bool Valid = false;
    QString ConnectionKind, Mains, PanelPower, HandsetOffHook;
};

// Fills Status from a status answer by the device counts; missing characters leave fields
// empty, a GSM level that is not hex leaves the GSM fields as they were. Valid is set.
void ParseStatusAnswer(const QString& Answer, const RDeviceCounts& Counts, RStatus& Status);
// The events one answer of Bytes bytes holds: what its count byte (with more than one event a
// request) claims, at most Wanted and at most what arrived after the Header.
int EventsInAnswer(const QByteArray& Bytes, int PerBlock, int Header, int Size, int Wanted);

class TModTransmitForm : public QDialog, public TTransToolsControls {
    Q_OBJECT
public:
    TModTransmitForm();
    ~TModTransmitForm() override;

    // ---- controls ----
    TTransShell* Shell;
    QWidget* paDevProto;
    QLabel* edProtocol;
    QGroupBox* gbGetStatus;
    QPushButton* Button1;
    QWidget* paStatus;
    QLabel* txSMS;
    QTableView* RxDBGrid1;
    QStandardItemModel* taStatus;
    QLabel* txCanBreak;
    QWidget* paBottom;
    QWidget* paProgress;
    QProgressBar* ProgressBar;
    QLabel* laPacket;
    QPushButton* bbClose;
    QStandardItemModel* taEvents; // "Event" and the hidden "NumIdx"

    // ---- state ----
    TProtocolLibRecord45 Protocol{};
    TConnectionParams Connection{};
    TAccessCodeProvider AccessCodeProvider;
    // Receives the window messages; may be null.
    QPointer<QObject> Editor;
    RStatus Status;
    bool Aborted = false;

    // ---- operations ----
    bool OpenConnection(uint16_t ProtocolId, const TConnectionParams& Params);
    virtual void Disconnect();
    virtual bool IsConnected() const;
    bool CheckConnected();
    // AnsLen -1: the row's own. Answer null: no answer wanted.
    bool RunCommOp(const TCommOpRec& Op, const QString& AccessCode, int AnsLen, QString* Answer,
                   const QString& Data);
    bool ReadMemory(QStringList& List, int First, int Last);
    // First: in the address to start at, out the address of the failed block (or past Last).
    bool WriteMemory(const QStringList& List, uint8_t Unused, bool SetClockFirst, int Last,
                     int& First);
    bool WriteMemory(const QStringList& List, bool SetClockFirst, int Last, int& Start) {
        return WriteMemory(List, 0, SetClockFirst, Last, Start);
    }
    bool WriteMemoryText(int Address, const QString& Text);
    bool ReadMemoryText(int Address, int Length, bool Logged, QString& Text);
    // A silent read of as many bytes as Text has characters; True when they equal Text.
    virtual bool CompareMemory(int Address, const QString& Text);
    bool WriteDWord(uint32_t Value, int Address);
    bool GetEventCount(uint16_t& Count);
    bool DownloadEvents(int Count);
    bool DownloadAllEvents();
    bool SetClockToNow(QString& Text);
    bool SyncClockIfSupported();
    // The standalone identification: version, device code, and with WithStatus (or on a network
    // link) the status.
    bool ReadVersion(bool WithStatus);
    bool ReadStatus(QString& Answer, bool Logged);
    bool RefreshStatus(bool Logged);
    void ShowStatus(const QString& Text, bool NewLine);
    void ShowSessionWindow(bool Tools, bool Modal);
    void SetManualMode(bool Manual);
    void FinishSession();

    // ---- device-specific (the QX417 window overrides them) ----
    virtual void ShowDeviceTime(const QString& Answer);
    virtual void EncodeDeviceTime(TDateTime Value, QString& Text);
    virtual void ClearDeviceStatus();
    virtual void ParseDeviceStatus(const QString& Answer);

    // ---- handlers (each does nothing while an operation runs) ----
    void bbGetTimeClick();
    void bbSetTimeClick();
    void bbSynchronizeClick();
    void bbGetEventCntClick();
    void bbGetEventsClick();
    void rgEvCountClick();
    virtual void bbGetVerClick();
    virtual void Button1Click();
    void bbCloseClick();

    // ---- what the editor and the tests read ----
    const QString& DeviceVersion() const { return m_version; }
    bool ErrorFlag() const { return m_error; }
    // Whether one of the window's operations is running.
    bool OperationRunning() const { return m_operations > 0; }
    QStringList StatusLines() const;
    // The current access code (empty without a provider).
    QString AccessCode() const;
    // The transport of the bound library (0 when none).
    uint16_t Transport() const { return Protocol.Info.Transport; }
    static int BackoffDelay();
    static void ResetBackoff();

    // After a successful open, and before the window is freed while connected (QX417 starts
    // and stops its link supervision).
    virtual void StartWork() {}
    virtual void StopWork() {}
    // Frees the window once control is back in the event loop and no operation of it runs.
    void Release();

protected:
    // Counts a running operation for as long as it lives.
    class TOperation {
    public:
        explicit TOperation(TModTransmitForm* Window);
        ~TOperation();
        TOperation(const TOperation&) = delete;
        TOperation& operator=(const TOperation&) = delete;

    private:
        TModTransmitForm* m_window;
    };

    // ---- hooks of the dialect ----
    // The check before an operation: the version read here, QX417's link check there.
    virtual bool PreOperationCheck();
    // The check before a text write: a connection here, QX417's link check there.
    virtual bool TextWriteCheck();
    // After the connection came up: identify the device (and read its status).
    virtual bool IdentifyDevice();
    // The record the library is opened with, for its transport.
    virtual TConnectionParams OpenParams(uint16_t Transport);
    // Around every logged session (QX417: waits out its poll, schedules its next check).
    virtual void BeforeSession() {}
    virtual void AfterSession(bool OK) { (void)OK; }
    // The event sink: the function the download needs, the rows it makes, the end of it.
    virtual bool HasEventFunction() const;
    virtual QStandardItemModel* EventTable();
    virtual void ClearEventRows();
    virtual void AddEventRows(const uint8_t* Event, bool HasClock);
    virtual void EndEventRows();

    bool BreakRequested();
    bool WaitConnected();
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
    // One session of a row, through the export of the bound library's interface.
    int CallSession(const TCommOpRec& Op, const std::string& Code, int AnsLen, int Flags,
                    const std::string& Data, std::string* Answer);
    QString ResultText(int Code) const;
    // The lines of the connection parameters the library is opened with.
    void LogConnectionParams(const RProtLibraryInfo& Info, const TConnectionParams& Params);
    // "Get" request data: address and length.
    static QString GetRequest(int Address, int Length);

    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;

    bool m_error = false;
    bool m_closing = false;
    bool m_normalStyle = false; // shown modally, without stay-on-top
    QString m_version;
    uint32_t m_libVersion = 0;     // interface version of the bound library
    TConnectionParams m_opening{}; // the record the library is opened with
    int m_operations = 0;
    bool m_released = false;

private:
    void BuildLayout();
    QList<int> m_usedSlots; // phone slots named by the events of one download
};

bool OpenTransmitForm(uint16_t ProtocolId, TConnectionParams Params, bool ShowWindow,
                      const TTransmitFormClass& WindowClass, QString* ConfigId, int IdLength,
                      int IdAddress, const TAccessCodeProvider& Provider, QObject* Editor);
// Disconnects and frees the window, whether connected or not. Inside one of the window's
// operations the window goes once control is back in the event loop; the operation fails.
void FreeTransmitForm();
// A live window with a library bound.
bool TransmitFormConnected();

// Upper-case hex of Value in Digits digits.
QString HexDigits(uint32_t Value, int Digits);
