#include "DevExports.h"

#include "Childwin.h"
#include "DevDefs.h"
#include "DevLibrary.h"
#include "TransmitWindow.h"
#include "foundation/FListaPakietow.h"
#include "foundation/ModConsts.h"

#include <QDialog>
#include <QMdiArea>

#include <cstring>
#include <memory>

namespace DevLib {

namespace {

bool Started = false;
bool StaticsGone = false;

// Goes with this module's static objects: at an unload after the library end, at the exit of
// a process that never unloaded the library before it.
struct TStaticsWatch {
    ~TStaticsWatch() { StaticsGone = true; }
} StaticsWatch;

// The library end runs from the module's finalisers, which an unload runs before its static
// objects go (a form freed later would reach statics of its controls that are gone). At the
// exit of a process that did not unload, the statics have gone before: what the end would
// free is gone with them, and the process's end takes the rest.
__attribute__((destructor)) void EndLibrary() {
    if (Started && !StaticsGone) EndDeviceLibrary();
    Started = false;
}

} // namespace

void HandConnectionParams(TTransmitWindow& Window) {
    const TDeviceDefinitions& defs = DeviceDefinitions();
    if (!defs.FillConnectionParams) return;
    TConnectionParams params;
    std::memset(&params, 0, sizeof params);
    if (TMDIChild* form = LibForm()) defs.FillConnectionParams(form, params);
    Window.SetConnectionParams(params);
}

void EnsureStarted() {
    if (Started) return;
    StartDeviceLibrary();
    Started = true;
}

TLibraryIdInfo GetTolvLibraryInfo() noexcept {
    return DeviceDefinitions().Id;
}

TDevLibraryInfo GetDevLibraryInfo() noexcept {
    return DeviceDefinitions().Info;
}

void CreateLibForm(QApplication* /*App: one application per process*/, QMdiArea* Screen) {
    const TDeviceDefinitions& defs = DeviceDefinitions();
    defs.BuildDeviceTables();
    if (LibForm() || !Screen) return;
    FreeLibForm(); // one the window system closed but has not freed yet
    SetLibForm(defs.CreateEditor(nullptr), Screen);
}

// While a transfer runs, the host must not free or reload the form under it.
void DestroyLibForm() {
    if (!TransferRunning()) FreeLibForm();
}

void ShowForm() {
    if (TMDIChild* form = LibForm()) form->ShowForm();
}

void HideForm() {
    if (TMDIChild* form = LibForm()) form->HideForm();
}

void LoadConfig(const QStringList* List, int32_t Mode) {
    TMDIChild* form = LibForm();
    if (form && !TransferRunning()) form->LoadConfig(List, Mode);
}

void UpdateConfig(const QStringList* List) {
    TMDIChild* form = LibForm();
    if (form && !TransferRunning()) form->UpdateConfig(List);
}

bool SaveConfig(QStringList* List, int32_t Mode) {
    TMDIChild* form = LibForm();
    return form && List && !TransferRunning() && form->SaveConfig(*List, Mode);
}

void SetDataChanged(bool Value) {
    if (TMDIChild* form = LibForm()) form->SetDataChanged(Value);
}

bool GetDataChanged() {
    TMDIChild* form = LibForm();
    return form && form->DataChanged();
}

void PrintConfig() {
    if (TMDIChild* form = LibForm()) form->PrintConfig();
}

void GetActionList(QList<TDevAction>* List) {
    if (!List) return;
    List->clear();
    for (const TDevAction& action : DevActions(LibInterface()))
        List->append({action.Id, OwnedCopy(action.Caption)});
}

void ExecuteAction(int32_t Id) {
    const int32_t printId = LibInterface() == 6 ? daPrint6 : daPrint;
    if (Id == daPacketList) {
        if (TMDIChild* form = LibForm()) ShowPacketList(form->GetChangedPacketsText());
    } else if (Id == printId) {
        PrintConfig();
    } else if (Id == daTools) {
        std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
        HandConnectionParams(*window);
        window->Dialog()->exec();
    }
}

bool ValidateConfig() {
    TMDIChild* form = LibForm();
    return !form || form->ValidateConfig();
}

void SetFlags(int32_t Flags) {
    if (TMDIChild* form = LibForm()) form->SetFlags(Flags);
}

int32_t GetFlags() {
    TMDIChild* form = LibForm();
    return form ? form->Flags : 0;
}

} // namespace DevLib
