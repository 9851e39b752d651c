// The exports of interface 4, compiled into each library module of that interface.
#include "devlib/DevExports.h"
#include "devlib/DevLibrary.h"
#include "platform/Export.h"

using DevLib::Guarded;

TOLVERN_EXPORT void DL_LoadConfig(const QStringList* List) {
    // This interface has no mode, so the shared function gets 0. Interface 6 exports the same name
    // with a second parameter: a host must know the interface before it calls.
    Guarded([&] { DevLib::LoadConfig(List, 0); });
}

TOLVERN_EXPORT bool DL_SaveConfig(QStringList* List) {
    return Guarded(false, [&] { return DevLib::SaveConfig(List, 0); });
}

TOLVERN_EXPORT bool DL_GetAll() {
    // 0 stands in for the protocol id that interface 6 takes from its host.
    return Guarded(false, [] { return DevLib::GetAll(0); });
}

TOLVERN_EXPORT bool DL_SendAll() {
    return Guarded(false, [] { return DevLib::SendAll(0); });
}

TOLVERN_EXPORT void DL_SetProtocolHandler(TProtocolHandler Handler, void* Data) {
    Guarded([&] { SetProtocolHandler(Handler, Data); });
}
