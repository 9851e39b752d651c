#pragma once
// The host's side of the device-library interface: the probe of a candidate file for the scan
// and the binding of the one device library the host works with. The exports bound are those
// of the running host's interface (HostSettings.h): 18 under interface 6, 14 under interface 4.
// File names are absolute paths: the device folder followed by the entry's file name.
#include "foundation/LibIface.h"
#include "foundation/ProtIface45.h"

#include <QString>
#include <QStringList>

class QMdiArea;

namespace Hosts {

// One found device library.
struct RDevLibraryInfo2 {
    TDevLibraryInfo Info; // as the library returned it
    QString FileName;     // without folder
};

// One typed pointer per export; all empty while nothing is bound. The two forms of an export
// whose arguments differ by interface have one pointer each; only the host's form is bound.
struct TDevLibProcs {
    DL_CreateLibForm_t DL_CreateLibForm;
    DL_DestroyLibForm_t DL_DestroyLibForm;
    DL_GetDataChanged_t DL_GetDataChanged;
    DL_SetDataChanged_t DL_SetDataChanged;
    DL_LoadConfig6_t DL_LoadConfig6;
    DL_LoadConfig4_t DL_LoadConfig4;
    DL_UpdateConfig_t DL_UpdateConfig;
    DL_SaveConfig6_t DL_SaveConfig6;
    DL_SaveConfig4_t DL_SaveConfig4;
    DL_ValidateConfig_t DL_ValidateConfig;
    DL_ShowForm_t DL_ShowForm;
    DL_HideForm_t DL_HideForm;
    DL_SendAll6_t DL_SendAll6;
    DL_SendAll4_t DL_SendAll4;
    DL_GetAll6_t DL_GetAll6;
    DL_GetAll4_t DL_GetAll4;
    DL_GetActionList_t DL_GetActionList;
    DL_ExecuteAction_t DL_ExecuteAction;
    DL_RegisterProtocol_t DL_RegisterProtocol;
    DL_SetActionEnabler_t DL_SetActionEnabler;
    DL_SetFlags_t DL_SetFlags;
    DL_GetFlags_t DL_GetFlags;
    DL_SetProtocolHandler_t DL_SetProtocolHandler;
};

// The bound library's exports and module (nullptr: none).
extern TDevLibProcs DevLib;
void* DevLibModule();

// The MDI area that DL_CreateLibForm receives (the main window's).
void SetDevLibScreen(QMdiArea* Screen);

// Probe for the scan: true when FileName is a device library of the host's interface; Info
// then holds its description. Info is zeroed first; nothing stays loaded.
bool ReadDevLibraryInfo(const QString& FileName, TDevLibraryInfo& Info);
// Loads FileName and binds the exports of the host's interface in binding order. False at the
// first missing one; the module and what was bound stay until UnloadDevLibrary.
bool LoadDevLibrary(const QString& FileName);
// Empties every export pointer and unloads the module.
void UnloadDevLibrary();
// DL_DestroyLibForm when bound, then UnloadDevLibrary.
void CloseDevLibrary();
// Replaces the bound library by FileName and creates its editor (the application and the
// screen). False while the host terminates (nothing changes then); false when FileName does
// not bind (nothing is bound then).
bool SwitchDevLibrary(const QString& FileName);
// The bound library's DL_LoadConfig / DL_SaveConfig in the host's form (Mode only under
// interface 6); nothing / false while none is bound.
void LoadDevConfig(const QStringList* List, int32_t Mode = 0);
bool SaveDevConfig(QStringList& List, int32_t Mode = 0);
// Looks Name up in Module into Proc (empty when missing); true when found.
template <typename T> bool BindDevProc(void* Module, T& Proc, const char* Name) {
    return BindProtProc(Module, Proc, Name);
}

} // namespace Hosts
