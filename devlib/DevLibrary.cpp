/*
 * Holds everything one loaded device library has to remember, in a single state object that the
 * functions here read and write. StartDeviceLibrary constructs that object, sets the engine's
 * switches and folders and takes the pause and clock from the environment. The host then hands in
 * its form's screen, its callbacks and its protocol libraries, and the editor and transmission
 * windows draw on them later. EndDeviceLibrary frees the form and empties the lists.
 */
#include "DevLibrary.h"

#include "ATFTools.h"
#include "Childwin.h"
#include "DevDefs.h"
#include "devlib/LibEngine.h"
#include "foundation/FCode.h"
#include "foundation/Folders.h"
#include "foundation/FoundationOptions.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "foundation/TransShell.h"
#include "platform/MessageEvent.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int DefaultPauseMs = 2000;

// TOLVERN_DEVLIB_PAUSE_MS when it is a number of 0 or more, else the prescribed pause.
int PauseFromEnvironment() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TOLVERN_DEVLIB_PAUSE_MS", &ok);
    // An unset or unreadable variable leaves ok false, which tells it apart from a real "0"; "-5"
    // falls back to 2000.
    return ok && ms >= 0 ? ms : DefaultPauseMs;
}

// TOLVERN_DEVLIB_NOW, a local moment "yyyy-MM-ddTHH:mm:ss", stands still as the computer's
// time of the transfers (the device clock they set); unset or unreadable: the real clock.
void ClockFromEnvironment() {
    const QDateTime moment =
        QDateTime::fromString(qEnvironmentVariable("TOLVERN_DEVLIB_NOW"), Qt::ISODate);
    if (!moment.isValid()) return;
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), moment.timeSpec());
    // Days since the epoch, with the time as a fraction: 43200000 ms after it gives 0.5.
    const TDateTime value = static_cast<TDateTime>(epoch.msecsTo(moment)) / 86400000.0;
    // The lambda holds its own copy of value, so it stays valid after this function returns.
    TransmitClock().Now = [value] { return value; };
}

// Form and Screen are QPointers because Qt may delete either widget on its own; they then read as
// null instead of dangling.
struct TLibState {
    QPointer<TMDIChild> Form;
    QPointer<QMdiArea> Screen;
    TProtocolHandler ProtocolHandler = nullptr;
    void* ProtocolHandlerData = nullptr;
    TActionEnabler ActionEnabler = nullptr;
    void* ActionEnablerData = nullptr;
    std::vector<RProtLibraryInfo2> Registered;
    int PauseMs = DefaultPauseMs;
};

TLibState& State() {
    static TLibState state;
    return state;
}

} // namespace

QString DeviceDisplayName() {
    return FromWin1250(GetShortString(DeviceDefinitions().Info.Name));
}

int TransferPauseMs() {
    return State().PauseMs;
}

TDevLibraryInfo MakeDevLibraryInfo(uint16_t DeviceCode, const QString& Name, uint32_t Capabilities,
                                   uint32_t ProtocolMask) {
    TDevLibraryInfo info;
    // Clears the name's unused tail and the padding too, so no stray bytes reach the host.
    std::memset(&info, 0, sizeof info);
    info.DeviceCode = DeviceCode;
    SetShortString(info.Name, ToWin1250Std(Name));
    info.Capabilities = Capabilities;
    info.ProtocolMask = ProtocolMask;
    return info;
}

QString HostFolder() {
    // An empty variable counts as unset. "/opt/host" becomes "/opt/host/", since callers append
    // names directly.
    if (const char* dir = std::getenv("TOLVERN_APP_DIR"); dir && *dir) {
        const QString folder = QString::fromLocal8Bit(dir);
        return folder.endsWith(u'/') ? folder : folder + u'/';
    }
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath() + u'/';
    // applicationDirPath needs an application object; without one, Linux's link to the running
    // executable gives the folder.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/';
}

void StartDeviceLibrary() {
    State(); // constructed now, before anything that EndDeviceLibrary uses
    const TDeviceDefinitions& defs = DeviceDefinitions();
    SetLibraryEngineOptions(defs.Id.Version);
    UseDialogBoxes = false;
    DevCodeBuild = TDevCodeBuild::Library;
    InitLibraryFolders(HostFolder());
    FallbackAccessCode = defs.AccessCode;
    State().PauseMs = PauseFromEnvironment();
    ClockFromEnvironment();
    ATFTools::ClearDeviceTables();
    ClearChangedPackets();
}

void EndDeviceLibrary() {
    // Goes first, so that the form's teardown still finds the tables and lists filled.
    FreeLibForm();
    TLibState& s = State();
    s.Registered.clear();
    s.ProtocolHandler = nullptr;
    s.ActionEnabler = nullptr;
    ATFTools::ClearDeviceTables();
    FactoryValues.clear();
    DefaultValues.clear();
    ClearChangedPackets();
    ReleasePrinter();
}

uint32_t LibInterface() {
    return DeviceDefinitions().Id.Version;
}

TMDIChild* LibForm() {
    TMDIChild* form = State().Form;
    // A form that is closed but not yet freed counts as absent here, which is why CreateLibForm
    // calls FreeLibForm before it makes a new one.
    return form && !form->IsClosed() ? form : nullptr;
}

void SetLibForm(TMDIChild* Form, QMdiArea* Screen) {
    TLibState& s = State();
    s.Screen = Screen;
    s.Form = Form;
    if (!Form || !Screen) return;
    QMdiSubWindow* sub = Screen->addSubWindow(Form, Qt::FramelessWindowHint);
    // Closing the sub-window deletes it together with the form inside, and State().Form turns null
    // by itself.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void FreeLibForm() {
    TLibState& s = State();
    TMDIChild* form = s.Form;
    // Cleared before the delete, so code that runs during the form's destruction gets nullptr from
    // LibForm.
    s.Form = nullptr;
    // After the application is gone (the process ends) the host has freed its windows.
    if (!form || !QCoreApplication::instance()) return;
    // The sub-window is the form's parent and frees it too; a form stored without a screen has
    // none and is deleted directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        delete sub;
    else
        delete form;
}

QString GetDeviceAccessCode() {
    if (TMDIChild* form = LibForm()) return form->GetAccessCode();
    return SettingsFile().ReadString(DeviceDisplayName(), QStringLiteral("AccessCode"),
                                     FallbackAccessCode);
}

void SetProtocolHandler(TProtocolHandler Handler, void* Data) {
    State().ProtocolHandler = Handler;
    State().ProtocolHandlerData = Data;
}

bool RequestProtocolLibrary(TProtocolLibRecord& Rec) {
    const TLibState& s = State();
    if (!Rec.Handle && s.ProtocolHandler) {
        TProtocolLibRecord chosen;
        ZeroProtLibRecord(chosen);
        s.ProtocolHandler(s.ProtocolHandlerData, DeviceDefinitions().Info.ProtocolMask, &chosen);
        Rec = chosen;
    }
    // Judged by the protocol id and not by the handle.
    return Rec.Info.ProtocolId != 0;
}

void RegisterProtocol(const RProtLibraryInfo2& Info) {
    RProtLibraryInfo2 copy = Info;
    copy.FileName = OwnedCopy(Info.FileName);
    // Nothing filters duplicates: a library registered twice is listed twice.
    State().Registered.push_back(std::move(copy));
}

const std::vector<RProtLibraryInfo2>& RegisteredProtocols() {
    // A later RegisterProtocol may move the elements, so keep no pointers into the vector across
    // one.
    return State().Registered;
}

void SetActionEnabler(TActionEnabler Enabler, void* Data) {
    State().ActionEnabler = Enabler;
    State().ActionEnablerData = Data;
}

void EnableHostActions(int32_t Flags) {
    const TLibState& s = State();
    if (!s.ActionEnabler) return;
    for (int32_t id : {daTools, daPrint6, daSerialRead, daPacketList})
        s.ActionEnabler(s.ActionEnablerData, id, true);
    // Nothing is disabled here: with bit 0 set, the remaining four actions just keep their state.
    if (Flags & 1) return;
    for (int32_t id : {daNetRead, daNetSend, daSerialSend, daSaveAs})
        s.ActionEnabler(s.ActionEnablerData, id, true);
}

void SendDevCodeChanged(const QString& Code) {
    QMdiArea* screen = State().Screen;
    if (!screen) return;
    // May live on the stack because sendEvent returns only after delivery.
    TMessageEvent message(WM_DEVCODECHANGED, 0, static_cast<intptr_t>(StrToRawInt(Code)));
    QCoreApplication::sendEvent(screen->window(), &message);
}

QString OwnedCopy(const QString& Text) {
    // Plain QString copying shares the buffer, which for a literal lies in the library's own
    // image; building from pointer and size copies the characters.
    return QString(Text.constData(), Text.size());
}
