// The exports of interface 6, compiled into each library module of that interface.
#include "devlib/DevExports.h"
#include "devlib/DevLibrary.h"
#include "platform/Export.h"

using DevLib::Guarded;

TOLVERN_EXPORT void DL_LoadConfig(const QStringList* List, int32_t Mode) {
    // Unlike in interface 4, the host's Mode reaches the shared function, in saving as well as
    // loading.
    Guarded([&] { DevLib::LoadConfig(List, Mode); });
}

TOLVERN_EXPORT bool DL_SaveConfig(QStringList* List, int32_t Mode) {
    return Guarded(false, [&] { return DevLib::SaveConfig(List, Mode); });
}

TOLVERN_EXPORT bool DL_GetAll(uint16_t ProtocolId) {
    // The host names the protocol here, where interface 4 passes a fixed 0.
    return Guarded(false, [&] { return DevLib::GetAll(ProtocolId); });
}

TOLVERN_EXPORT bool DL_SendAll(uint16_t ProtocolId) {
    return Guarded(false, [&] { return DevLib::SendAll(ProtocolId); });
}

TOLVERN_EXPORT void DL_RegisterProtocol(const RProtLibraryInfo2* Info) {
    Guarded([&] {
        // The registration takes a reference, so a null Info has to be caught before it is
        // dereferenced; it registers nothing.
        if (Info) RegisterProtocol(*Info);
    });
}

TOLVERN_EXPORT void DL_SetActionEnabler(TActionEnabler Enabler, void* Data) {
    Guarded([&] { SetActionEnabler(Enabler, Data); });
}

TOLVERN_EXPORT bool DL_ValidateConfig() {
    // Guarded is given true here, whereas saving, reading and sending give it false; keep the
    // difference when changing these wrappers.
    return Guarded(true, [] { return DevLib::ValidateConfig(); });
}

TOLVERN_EXPORT void DL_SetFlags(int32_t Flags) {
    Guarded([&] { DevLib::SetFlags(Flags); });
}

TOLVERN_EXPORT int32_t DL_GetFlags() {
    return Guarded(0, [] { return DevLib::GetFlags(); });
}
