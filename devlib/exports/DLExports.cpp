// The exports every device library has, compiled into each library module.
#include "devlib/DevExports.h"
#include "devlib/DevLibrary.h"
#include "platform/Export.h"

using DevLib::Guarded;

// The two records need no library start (a host's scan reads them and unloads again).
TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    // Returned directly, without Guarded, as is the record of DL_GetDevLibraryInfo.
    return DevLib::GetTolvLibraryInfo();
}

TOLVERN_EXPORT TDevLibraryInfo DL_GetDevLibraryInfo() {
    return DevLib::GetDevLibraryInfo();
}

TOLVERN_EXPORT void DL_CreateLibForm(QApplication* App, QMdiArea* Screen) {
    // App and Screen are passed on as plain pointers; the export itself takes no ownership of
    // either.
    Guarded([&] { DevLib::CreateLibForm(App, Screen); });
}

TOLVERN_EXPORT void DL_DestroyLibForm() {
    Guarded([] { DevLib::DestroyLibForm(); });
}

TOLVERN_EXPORT void DL_ShowForm() {
    Guarded([] { DevLib::ShowForm(); });
}

TOLVERN_EXPORT void DL_HideForm() {
    Guarded([] { DevLib::HideForm(); });
}

TOLVERN_EXPORT void DL_UpdateConfig(const QStringList* List) {
    Guarded([&] { DevLib::UpdateConfig(List); });
}

TOLVERN_EXPORT void DL_SetDataChanged(bool Value) {
    Guarded([&] { DevLib::SetDataChanged(Value); });
}

TOLVERN_EXPORT bool DL_GetDataChanged() {
    // An export with a result hands Guarded a value of its return type ahead of the call; the void
    // exports hand over the call alone.
    return Guarded(false, [] { return DevLib::GetDataChanged(); });
}

TOLVERN_EXPORT void DL_PrintConfig() {
    Guarded([] { DevLib::PrintConfig(); });
}

TOLVERN_EXPORT void DL_GetActionList(QList<TDevAction>* List) {
    // The export returns nothing, so the host has to supply the list through which actions can
    // come back.
    Guarded([&] { DevLib::GetActionList(List); });
}

TOLVERN_EXPORT void DL_ExecuteAction(int32_t Id) {
    // Id goes on unchanged, with no range check at this level.
    Guarded([&] { DevLib::ExecuteAction(Id); });
}
