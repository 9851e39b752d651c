#pragma once
// The state of a loaded device library: its editor form, the host's screen, the host methods it
// was handed and the protocol libraries registered with it, and the services the editors and
// transmission windows take from it. One instance per loaded library (each library carries its
// own copy of this unit).
#include "foundation/LibIface.h"

#include <QString>

#include <vector>

class QMdiArea;
class TMDIChild;

// Library start, run once before the first export does its work: the engine's library
// switches (32-bit list integers, no static-text or calculator controls, radio groups by the
// interface, the screen-only cursor), the fixed message-box captions, TOLVERN.INI and the
// "Devices/", "Protocols/", "Templates/" folders in the host executable's folder
// (TOLVERN_APP_DIR when set), the access code without a form, the transfers' pause and
// (TOLVERN_DEVLIB_NOW) their clock.
void StartDeviceLibrary();
// Library end, run when the module is unloaded (or the process ends): frees a form the host left,
// empties the device tables, the lists and the registered protocols.
void EndDeviceLibrary();

// The device's display name: the name of its section of TOLVERN.INI.
QString DeviceDisplayName();

// The pause before an automatic transmission window goes: 2000 ms, or TOLVERN_DEVLIB_PAUSE_MS
// (0 or more) as read at the library start.
int TransferPauseMs();

// The folder of the host's executable, ending with "/" (TOLVERN_APP_DIR when set).
QString HostFolder();

// The interface version of this library (4 or 6).
uint32_t LibInterface();

// The editor form; nullptr before DL_CreateLibForm, after DL_DestroyLibForm and once the window
// system closed it.
TMDIChild* LibForm();
// Makes Form (in a frameless, maximised sub-window of Screen) the library's form.
void SetLibForm(TMDIChild* Form, QMdiArea* Screen);
// Closes and frees the form (at once, nothing deferred) and clears the reference.
void FreeLibForm();

// The form's access code, or without a form [<display name>] AccessCode of TOLVERN.INI
// (default the definitions' code).
QString GetDeviceAccessCode();

// Interface 4.
void SetProtocolHandler(TProtocolHandler Handler, void* Data);
// The protocol request of a transmission window: when Rec holds no module and a handler is set,
// the host fills a zeroed record for the device's protocol mask and Rec takes it. From then on
// the window owns Rec and unbinds it (UnbindProtLibrary) when it goes. True when Rec names a
// protocol library afterwards (it may still lack its module: a failed load).
bool RequestProtocolLibrary(TProtocolLibRecord& Rec);

// Interface 6.
void RegisterProtocol(const RProtLibraryInfo2& Info);
const std::vector<RProtLibraryInfo2>& RegisteredProtocols();
void SetActionEnabler(TActionEnabler Enabler, void* Data);
// Ids 3, -4, -7 and 1, then unless bit 0 of Flags -5, -6, -8 and -3, each enabled; nothing
// without an enabler.
void EnableHostActions(int32_t Flags);

// After the device accepted a new access code: WM_DEVCODECHANGED to the host's main window
// (synchronously), the code's first four characters in the second parameter.
void SendDevCodeChanged(const QString& Code);

// A text of our own heap: a library's literal must not outlive it inside the host.
QString OwnedCopy(const QString& Text);
