/*
 * Builds a standalone program's world around the transmission window and tears it down again. The
 * session's constructor fills the global tables, starts the simulated device, scans a folder of
 * linked libraries, and replaces the window's clock and modal runner with functions that record
 * instead of waiting. Tests then drive the window and read back what the device, the sleeps and
 * the modal logs recorded. Tables, libraries, clock and runner are global, so one session must end
 * before the next begins.
 */
#include "StandaloneFixture.h"

#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "standalone/common/EventNames.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdlib>
#include <memory>

namespace {

const char* ProfileName(TStandaloneModel Model) {
    switch (Model) {
    case TStandaloneModel::QX391:
        return "QX391";
    case TStandaloneModel::QX652:
        return "QX652";
    case TStandaloneModel::QX658:
        return "QX658";
    case TStandaloneModel::QX273:
        // Leaves the switch for the return below, which also serves a value outside the enum.
        break;
    }
    return "QX273";
}

// The event's name and its second byte.
void DescribeEvent(const uint8_t* Event, int32_t, bool, QString& Text) {
    EventName(Event[0], Text);
    Text += " #" + QString::number(Event[1]);
}

QStringList Rows(const QAbstractItemModel* Model) {
    QStringList rows;
    for (int r = 0; r < Model->rowCount(); ++r)
        rows << Model->index(r, 0).data().toString();
    return rows;
}

} // namespace

bool TMessageReceiver::event(QEvent* Event) {
    // Types below QEvent::User are Qt's own and keep their normal handling; the rest are noted by
    // number and go no further.
    if (Event->type() < QEvent::User) return QObject::event(Event);
    Received.append(static_cast<int>(Event->type()));
    return true;
}

TDataRecs SessionDataRecs() {
    TDataRecs recs;
    // Ten fields of 16 bytes: edStacja1 starts at 0x0100 and edStacja10 at 0x0190.
    for (int n = 1; n <= 10; ++n)
        recs.push_back({QStringLiteral("edStacja%1").arg(n), dkShortText, StacjaAddress(n), 0, 16});
    recs.push_back({QStringLiteral("cbFlag"), dkBit, 0x0200, 0, 1});
    recs.push_back({QStringLiteral("edName"), dkShortText, 3193, 0, 20});
    return recs;
}

TStandaloneSession::TStandaloneSession(TStandaloneModel Model, bool WithNetLibrary) {
    InitStandaloneTables(Model);
    // Comes after the model's tables are set up, so the small table and the event text below
    // replace the model's own.
    DataRecs = SessionDataRecs();
    MemoryMap.EventDescFunc = DescribeEvent;
    setenv("TOLVERN_APP_DIR", Folder.path().c_str(), 1);
    InitFolders(QString::fromStdString(Folder.path().string()));
    Device.ApplyProfile(*sim::MemSimProfile(ProfileName(Model)));
    Device.SetAccessCode(AccessCode.toStdString());
    Device.LinkAs(Folder.path(), 1);
    Device.Start();
    // The protocols folder: the three cable libraries and the network library of interface 3.
    const std::filesystem::path protocols = Folder / "Protocols";
    std::filesystem::create_directory(protocols);
    for (const char* name : {"Memnet", "Memwire", "Memwire4", "Memwire5"}) {
        const std::filesystem::path lib = testsupport::ProtocolLibrary(name);
        std::filesystem::create_symlink(lib, protocols / lib.filename());
    }
    if (WithNetLibrary) {
        const std::filesystem::path lib = TESTNET_LIBRARY;
        std::filesystem::create_symlink(lib, protocols / lib.filename());
    }
    ProtLibraries.clear();
    ScanProtLibrariesIn(QString::fromStdString(protocols.string()), DeviceRecord.ProtocolMask, 4);
    TTransmitClock& clock = TransmitClock();
    // Notes the wait before calling OnSleep, so a hook that sees Sleeps.size() == 3 is running
    // inside the third wait. No real time passes.
    clock.Sleep = [this](int Ms) {
        Sleeps.push_back(Ms);
        if (OnSleep) OnSleep();
    };
    clock.Now = [] { return 46000.5; };
    clock.NowUTC = [] { return 46000.5; };
    // Returns at once instead of running the dialog, which would block the test; the lines are
    // copied now because the window may soon be gone.
    TransmitModalRunner() = [this](QDialog* Window) {
        if (auto* form = qobject_cast<TModTransmitForm*>(Window))
            ModalLogs.append(form->StatusLines());
        if (auto* list = qobject_cast<T_FEvents*>(Window))
            EventLists.append(Rows(list->dgEvents->model()));
        return 0;
    };
    // The back-off is static and would otherwise carry over from an earlier test.
    TModTransmitForm::ResetBackoff();
}

TStandaloneSession::~TStandaloneSession() {
    // Deletes the window while the device still runs, before the clock and runner it uses are
    // replaced.
    FreeTransmitForm();
    DeleteFreed();
    // The session's runner and clock capture this, so neither may outlive the session.
    TransmitModalRunner() = [](QDialog* Window) { return Window->exec(); };
    ResetTransmitClock();
    Device.Stop();
    for (const char* v : {"TOLVERN_APP_DIR", "TESTNET_FLAGS", "TESTNET_COM", "TESTNET_PENDING",
                          "TESTNET_RELEASED", "TESTNET_PARAMS"})
        unsetenv(v);
    ProtLibraries.clear();
}

bool TStandaloneSession::Connect(uint16_t ProtocolId, TConnectionParams Params, QString* ConfigId) {
    // Without ConfigId the length is 0 and no identifier is asked for. The code callback reads
    // AccessCode when called, so a test can change the code on an open connection.
    const bool ok = OpenTransmitForm(
        ProtocolId, Params, false, {}, ConfigId, ConfigId ? MemoryMap.ConfigIdLength : 0,
        MemoryMap.ConfigIdAddress, [this](QString& Code) { Code = AccessCode; }, &Editor);
    QCoreApplication::processEvents();
    return ok;
}

std::vector<std::string> TStandaloneSession::RequestsOf(const std::string& Cmd) const {
    std::vector<std::string> out;
    for (const std::string& r : Device.Requests())
        if (r.compare(0, Cmd.size(), Cmd) == 0) out.push_back(r);
    return out;
}

void TStandaloneSession::AtProgress(int Value, std::function<void()> Action) {
    // The flag is shared because the slot's captures are const, and it is set before Action, which
    // may itself move the bar again.
    auto done = std::make_shared<bool>(false);
    QObject::connect(Window()->ProgressBar, &QProgressBar::valueChanged, Window(),
                     [Value, Action, done](int v) {
                         if (v != Value || *done) return;
                         *done = true;
                         Action();
                     });
}

void TStandaloneSession::DeleteFreed() {
    // Delivers pending deleteLater calls now, as no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
