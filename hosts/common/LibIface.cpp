#include "hosts/common/LibIface.h"

#include "hosts/common/HostSettings.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <cstring>
#include <span>

namespace Hosts {

TDevLibProcs DevLib;

namespace {

void* g_module = nullptr;
QPointer<QMdiArea> g_screen;

// One export of a binding table: its name and the pointer it goes into.
struct TBindRow {
    const char* Name;
    bool (*Bind)(void* Module, const char* Name);
};

template <auto Proc> bool BindInto(void* Module, const char* Name) {
    return BindDevProc(Module, DevLib.*Proc, Name);
}

// Tolvern2009, interface 6: in binding order.
const TBindRow Exports6[] = {
    {"DL_CreateLibForm", BindInto<&TDevLibProcs::DL_CreateLibForm>},
    {"DL_DestroyLibForm", BindInto<&TDevLibProcs::DL_DestroyLibForm>},
    {"DL_GetDataChanged", BindInto<&TDevLibProcs::DL_GetDataChanged>},
    {"DL_SetDataChanged", BindInto<&TDevLibProcs::DL_SetDataChanged>},
    {"DL_LoadConfig", BindInto<&TDevLibProcs::DL_LoadConfig6>},
    {"DL_UpdateConfig", BindInto<&TDevLibProcs::DL_UpdateConfig>},
    {"DL_SaveConfig", BindInto<&TDevLibProcs::DL_SaveConfig6>},
    {"DL_ValidateConfig", BindInto<&TDevLibProcs::DL_ValidateConfig>},
    {"DL_ShowForm", BindInto<&TDevLibProcs::DL_ShowForm>},
    {"DL_HideForm", BindInto<&TDevLibProcs::DL_HideForm>},
    {"DL_SendAll", BindInto<&TDevLibProcs::DL_SendAll6>},
    {"DL_GetAll", BindInto<&TDevLibProcs::DL_GetAll6>},
    {"DL_GetActionList", BindInto<&TDevLibProcs::DL_GetActionList>},
    {"DL_ExecuteAction", BindInto<&TDevLibProcs::DL_ExecuteAction>},
    {"DL_RegisterProtocol", BindInto<&TDevLibProcs::DL_RegisterProtocol>},
    {"DL_SetActionEnabler", BindInto<&TDevLibProcs::DL_SetActionEnabler>},
    {"DL_SetFlags", BindInto<&TDevLibProcs::DL_SetFlags>},
    {"DL_GetFlags", BindInto<&TDevLibProcs::DL_GetFlags>},
};

// Tolvern3, interface 4: in binding order.
const TBindRow Exports4[] = {
    {"DL_CreateLibForm", BindInto<&TDevLibProcs::DL_CreateLibForm>},
    {"DL_DestroyLibForm", BindInto<&TDevLibProcs::DL_DestroyLibForm>},
    {"DL_GetDataChanged", BindInto<&TDevLibProcs::DL_GetDataChanged>},
    {"DL_SetDataChanged", BindInto<&TDevLibProcs::DL_SetDataChanged>},
    {"DL_LoadConfig", BindInto<&TDevLibProcs::DL_LoadConfig4>},
    {"DL_UpdateConfig", BindInto<&TDevLibProcs::DL_UpdateConfig>},
    {"DL_SaveConfig", BindInto<&TDevLibProcs::DL_SaveConfig4>},
    {"DL_ShowForm", BindInto<&TDevLibProcs::DL_ShowForm>},
    {"DL_HideForm", BindInto<&TDevLibProcs::DL_HideForm>},
    {"DL_SendAll", BindInto<&TDevLibProcs::DL_SendAll4>},
    {"DL_GetAll", BindInto<&TDevLibProcs::DL_GetAll4>},
    {"DL_GetActionList", BindInto<&TDevLibProcs::DL_GetActionList>},
    {"DL_ExecuteAction", BindInto<&TDevLibProcs::DL_ExecuteAction>},
    {"DL_SetProtocolHandler", BindInto<&TDevLibProcs::DL_SetProtocolHandler>},
};

} // namespace

void* DevLibModule() {
    return g_module;
}

void SetDevLibScreen(QMdiArea* Screen) {
    g_screen = Screen;
}

bool ReadDevLibraryInfo(const QString& FileName, TDevLibraryInfo& Info) {
    // Zeroed first, so that nothing a missing export leaves unset is taken for a library.
    std::memset(&Info, 0, sizeof Info);
    void* module = LoadProtModule(FileName);
    if (!module) return false;
    TL_GetTolvLibraryInfo_t getId = nullptr;
    DL_GetDevLibraryInfo_t getInfo = nullptr;
    TLibraryIdInfo id{};
    if (BindDevProc(module, getId, "TL_GetTolvLibraryInfo")) id = getId();
    bool found = false;
    if (id.Kind == LIB_KIND_DEVICE && id.Version == Host().DevInterface &&
        BindDevProc(module, getInfo, "DL_GetDevLibraryInfo")) {
        Info = getInfo();
        found = true;
    }
    UnloadProtModule(module);
    return found;
}

bool LoadDevLibrary(const QString& FileName) {
    g_module = LoadProtModule(FileName);
    if (!g_module) return false;
    const std::span<const TBindRow> rows =
        Host().DevInterface == 6 ? std::span<const TBindRow>(Exports6) : std::span(Exports4);
    for (const TBindRow& row : rows)
        if (!row.Bind(g_module, row.Name)) return false;
    return true;
}

void UnloadDevLibrary() {
    DevLib = TDevLibProcs{};
    void* module = g_module;
    g_module = nullptr;
    if (!module) return;
    // Nothing of the library may run after it is gone: its deferred deletions go first.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnloadProtModule(module);
}

void CloseDevLibrary() {
    if (DevLib.DL_DestroyLibForm) DevLib.DL_DestroyLibForm();
    UnloadDevLibrary();
}

bool SwitchDevLibrary(const QString& FileName) {
    if (Terminating()) return false;
    CloseDevLibrary();
    if (!LoadDevLibrary(FileName)) {
        UnloadDevLibrary();
        return false;
    }
    DevLib.DL_CreateLibForm(qApp, g_screen);
    return true;
}

} // namespace Hosts
