#pragma once
// A standalone program's transmission session for tests: the settings file and the COM port
// link in a temporary folder, a protocols folder holding Memwire4 beside Memwire, Memwire5 and
// Memnet (and the test network library when asked for), the simulated transmitter playing the
// model, a small control-to-memory table, an event text, a fake clock behind the window's waits
// and a receiver of the window's messages.
#include "MemAccessSim.h"
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "foundation/MAFTrans.h"
#include "standalone/common/DeviceTables.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <string>
#include <vector>

// A text from UTF-8 source; a numbered control's name.
inline QString U(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}
inline QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

// Counts the window messages it receives.
class TMessageReceiver : public QObject {
public:
    QList<int> Received;

protected:
    bool event(QEvent* Event) override;
};

class TStandaloneSession {
public:
    explicit TStandaloneSession(TStandaloneModel Model, bool WithNetLibrary = false);
    ~TStandaloneSession();

    // Opens through the window with the session's code; with ConfigId the identifier is read.
    bool Connect(uint16_t ProtocolId = PROT_MEMCABLE, TConnectionParams Params = {},
                 QString* ConfigId = nullptr);
    TModTransmitForm* Window() const { return TransmitForm; }
    QStringList Log() const { return Window()->StatusLines(); }
    // The requests of one command, in order.
    std::vector<std::string> RequestsOf(const std::string& Cmd) const;
    // Calls Action the first time the window's progress bar reaches Value.
    void AtProgress(int Value, std::function<void()> Action);
    // The rows of the event lists shown.
    QList<QStringList> EventLists;
    // The status lines of each window that stayed up modally, in order.
    QList<QStringList> ModalLogs;
    // The waits of the window, in ms.
    std::vector<int> Sleeps;
    // Called at every wait of the window.
    std::function<void()> OnSleep;
    static void DeleteFreed();

    testsupport::TempDir Folder;
    sim::TMemAccessSim Device;
    ScriptedMessages Boxes;
    TMessageReceiver Editor;
    QString AccessCode = QStringLiteral("1234");
};

// The control-to-memory table of the sessions: phone numbers edStacja1 to edStacja10 as
// length-prefixed texts of 16 bytes from 0x0100, a flag at 0x0200 and a name at 3193 that,
// empty, makes the image end after address 3193.
TDataRecs SessionDataRecs();
constexpr uint16_t StacjaAddress(int N) {
    return static_cast<uint16_t>(0x0100 + 16 * (N - 1));
}
