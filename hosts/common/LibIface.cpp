/*
 * Loads one device library at a time and fills the shared table DevLib with its exports, taking
 * from each row the form of the running host's interface. SwitchDevLibrary closes the old library,
 * binds the new one and has it create its editor. Closing goes from the editor to the pointers to
 * the module, because the code behind the pointers leaves with the module. An empty pointer in
 * DevLib means that the export is not bound.
 */
#include "hosts/common/LibIface.h"

#include "hosts/common/HostSettings.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <cstring>

namespace Hosts {

TDevLibProcs DevLib;

namespace {

void* g_module = nullptr;
// QPointer becomes null by itself when the area is deleted.
QPointer<QMdiArea> g_screen;

// Wraps one table member in a plain function, so that rows for differently typed pointers share
// the type TBindFn.
template <auto Proc> bool BindInto(void* Module, const char* Name) {
    return BindDevProc(Module, DevLib.*Proc, Name);
}

using TBindFn = bool (*)(void* Module, const char* Name);

// The exports in binding order: each host binds the rows of its interface (the pointer of
// that interface's form; none: not bound by it).
struct TBindRow {
    const char* Name;
    TBindFn Bind6; // Tolvern2009
    TBindFn Bind4; // Tolvern3
};

template <auto Proc> constexpr TBindRow Both(const char* Name) {
    return {Name, BindInto<Proc>, BindInto<Proc>};
}

const TBindRow Exports[] = {
    Both<&TDevLibProcs::DL_CreateLibForm>("DL_CreateLibForm"),
    Both<&TDevLibProcs::DL_DestroyLibForm>("DL_DestroyLibForm"),
    Both<&TDevLibProcs::DL_GetDataChanged>("DL_GetDataChanged"),
    Both<&TDevLibProcs::DL_SetDataChanged>("DL_SetDataChanged"),
    {"DL_LoadConfig", BindInto<&TDevLibProcs::DL_LoadConfig6>,
     BindInto<&TDevLibProcs::DL_LoadConfig4>},
    Both<&TDevLibProcs::DL_UpdateConfig>("DL_UpdateConfig"),
    {"DL_SaveConfig", BindInto<&TDevLibProcs::DL_SaveConfig6>,
     BindInto<&TDevLibProcs::DL_SaveConfig4>},
    {"DL_ValidateConfig", BindInto<&TDevLibProcs::DL_ValidateConfig>, nullptr},
    Both<&TDevLibProcs::DL_ShowForm>("DL_ShowForm"),
    Both<&TDevLibProcs::DL_HideForm>("DL_HideForm"),
    {"DL_SendAll", BindInto<&TDevLibProcs::DL_SendAll6>, BindInto<&TDevLibProcs::DL_SendAll4>},
    {"DL_GetAll", BindInto<&TDevLibProcs::DL_GetAll6>, BindInto<&TDevLibProcs::DL_GetAll4>},
    Both<&TDevLibProcs::DL_GetActionList>("DL_GetActionList"),
    Both<&TDevLibProcs::DL_ExecuteAction>("DL_ExecuteAction"),
    {"DL_RegisterProtocol", BindInto<&TDevLibProcs::DL_RegisterProtocol>, nullptr},
    {"DL_SetActionEnabler", BindInto<&TDevLibProcs::DL_SetActionEnabler>, nullptr},
    {"DL_SetFlags", BindInto<&TDevLibProcs::DL_SetFlags>, nullptr},
    {"DL_GetFlags", BindInto<&TDevLibProcs::DL_GetFlags>, nullptr},
    {"DL_SetProtocolHandler", nullptr, BindInto<&TDevLibProcs::DL_SetProtocolHandler>},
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
    // Kind and version are checked before the description is asked for. A file without the first
    // export keeps version 0, which matches neither host, and fails here.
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
    const bool six = Host().DevInterface == 6;
    for (const TBindRow& row : Exports) {
        // An empty form means that this interface does not have the export; it is skipped and does
        // not count as missing.
        const TBindFn bind = six ? row.Bind6 : row.Bind4;
        if (bind && !bind(g_module, row.Name)) return false;
    }
    return true;
}

void UnloadDevLibrary() {
    // Pointers and handle are emptied before the unload, so code run by the deferred deletions
    // below finds nothing bound.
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
        // A failed binding leaves the module and part of the table behind. DL_DestroyLibForm is
        // not called, as no editor exists yet.
        UnloadDevLibrary();
        return false;
    }
    // The pointer needs no test: a successful load has bound every export of the interface.
    DevLib.DL_CreateLibForm(qApp, g_screen);
    return true;
}

void LoadDevConfig(const QStringList* List, int32_t Mode) {
    // At most one of the two forms is bound, so the table itself tells which interface applies.
    if (DevLib.DL_LoadConfig6)
        DevLib.DL_LoadConfig6(List, Mode);
    else if (DevLib.DL_LoadConfig4)
        DevLib.DL_LoadConfig4(List);
}

bool SaveDevConfig(QStringList& List, int32_t Mode) {
    if (DevLib.DL_SaveConfig6) return DevLib.DL_SaveConfig6(&List, Mode);
    return DevLib.DL_SaveConfig4 && DevLib.DL_SaveConfig4(&List);
}

} // namespace Hosts
