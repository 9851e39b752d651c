#include "foundation/ProtIface5.h"

#include "foundation/ProtIface45.h"

#include <cstring>

bool ProtLibBusy = false;

namespace {

template <typename T> bool Lookup(void* Handle, const char* Name, T& Entry) {
    Entry = reinterpret_cast<T>(FindProtExport(Handle, Name));
    return Entry != nullptr;
}

// Clears the busy flag however the rebind ends.
struct BusyGuard {
    BusyGuard() { ProtLibBusy = true; }
    ~BusyGuard() { ProtLibBusy = false; }
};

} // namespace

bool BindProtLibrary(const QString& FileName, TProtocolLibRecord45& Rec) {
    Rec.Handle = LoadProtModule(FileName);
    if (!Rec.Handle) return false;
    PL_GetProtLibraryInfo_t getInfo = nullptr;
    if (!Lookup(Rec.Handle, "PL_GetProtLibraryInfo", getInfo) ||
        !Lookup(Rec.Handle, "PL_GetDeviceVersion", Rec.PL_GetDeviceVersion) ||
        !Lookup(Rec.Handle, "PL_OpenConnection", Rec.PL_OpenConnection) ||
        !Lookup(Rec.Handle, "PL_Connected", Rec.PL_Connected) ||
        !Lookup(Rec.Handle, "PL_CloseConnections", Rec.PL_CloseConnections) ||
        !Lookup(Rec.Handle, "PL_DoCommSession", Rec.PL_DoCommSession) ||
        !Lookup(Rec.Handle, "PL_GetResultDesc", Rec.PL_GetResultDesc))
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
    BusyGuard busy;
    UnbindProtLibrary(Rec);
    const bool ok = BindProtLibrary(FileName, Rec);
    if (!ok && Rec.Handle) UnbindProtLibrary(Rec);
    return ok;
}
