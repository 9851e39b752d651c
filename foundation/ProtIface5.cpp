/*
 * Fills and clears the record of an interface 4 or 5 library. A rebind closes the old connections
 * and module before it loads the new file, so a failure leaves nothing bound rather than the
 * previous library.
 */
#include "foundation/ProtIface5.h"

#include "foundation/ProtIface45.h"

#include <cstring>

// A flag and not a count: the end of an inner guard would clear it while an outer one still runs.
bool ProtLibBusy = false;

bool BindProtLibrary(const QString& FileName, TProtocolLibRecord45& Rec) {
    Rec.Handle = LoadProtModule(FileName);
    if (!Rec.Handle) return false;
    PL_GetProtLibraryInfo_t getInfo = nullptr;
    // The lookup matches names only, so the session pointer gets the interface-5 type whatever the
    // library's version.
    if (!BindProtProc(Rec.Handle, getInfo, "PL_GetProtLibraryInfo") ||
        !BindProtProc(Rec.Handle, Rec.PL_GetDeviceVersion, "PL_GetDeviceVersion") ||
        !BindProtProc(Rec.Handle, Rec.PL_OpenConnection, "PL_OpenConnection") ||
        !BindProtProc(Rec.Handle, Rec.PL_Connected, "PL_Connected") ||
        !BindProtProc(Rec.Handle, Rec.PL_CloseConnections, "PL_CloseConnections") ||
        !BindProtProc(Rec.Handle, Rec.PL_DoCommSession, "PL_DoCommSession") ||
        !BindProtProc(Rec.Handle, Rec.PL_GetResultDesc, "PL_GetResultDesc"))
        return false;
    Rec.Info = getInfo();
    return true;
}

void UnbindProtLibrary(TProtocolLibRecord45& Rec) {
    if (Rec.Handle) {
        if (Rec.PL_CloseConnections) Rec.PL_CloseConnections();
        UnloadProtModule(Rec.Handle);
    }
    std::memset(&Rec, 0, sizeof Rec);
}

bool RebindProtLibrary(const QString& FileName, TProtocolLibRecord45& Rec) {
    const TProtLibBusyGuard busy;
    UnbindProtLibrary(Rec);
    const bool ok = BindProtLibrary(FileName, Rec);
    // With no handle the record is still zero from the unbind above, so only a half-bound module
    // needs closing.
    if (!ok && Rec.Handle) UnbindProtLibrary(Rec);
    return ok;
}
