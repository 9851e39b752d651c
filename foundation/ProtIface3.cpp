#include "foundation/ProtIface3.h"

#include "foundation/ProtIface45.h"
#include "foundation/ProtIface5.h"

#include <cstring>

void ZeroProtLibRecord(TProtocolLibRecord& Rec) {
    std::memset(static_cast<void*>(&Rec), 0, sizeof Rec);
}

bool IsProtLibRecordEmpty(const TProtocolLibRecord& Rec) {
    return Rec.Handle == nullptr && Rec.Info.ProtocolId == 0;
}

bool BindProtLibrary(const QString& File, TProtocolLibRecord& Rec) {
    Rec.Handle = LoadProtModule(File);
    if (!Rec.Handle) return false;
    PL_GetProtLibraryInfo3_t getInfo = nullptr;
    if (!BindProtProc(Rec.Handle, getInfo, "PL_GetProtLibraryInfo") ||
        !BindProtProc(Rec.Handle, Rec.PL_GetDeviceVersion, "PL_GetDeviceVersion") ||
        !BindProtProc(Rec.Handle, Rec.PL_OpenConnection1, "PL_OpenConnection1") ||
        !BindProtProc(Rec.Handle, Rec.PL_CloseConnections, "PL_CloseConnections") ||
        !BindProtProc(Rec.Handle, Rec.PL_DoCommSession, "PL_DoCommSession") ||
        !BindProtProc(Rec.Handle, Rec.PL_GetResultDesc, "PL_GetResultDesc"))
        return false;
    Rec.Info = getInfo();
    Rec.Reserved = 0;
    return true;
}

void UnbindProtLibrary(TProtocolLibRecord& Rec) {
    if (Rec.Handle) {
        if (Rec.PL_CloseConnections) Rec.PL_CloseConnections();
        UnloadProtModule(Rec.Handle);
    }
    ZeroProtLibRecord(Rec);
}

bool RebindProtLibrary(const QString& File, TProtocolLibRecord& Rec) {
    const TProtLibBusyGuard busy;
    UnbindProtLibrary(Rec);
    const bool ok = BindProtLibrary(File, Rec);
    // A module without every export is closed again; the record ends zero either way.
    if (!ok) UnbindProtLibrary(Rec);
    return ok;
}
