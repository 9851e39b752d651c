#pragma once
// Binding one protocol library of interface 4 or 5 for a connection.
#include "foundation/ProtIface.h"

#include <QString>

// A bound library; all zero when nothing is bound. The holder owns the loaded module and
// releases it only through UnbindProtLibrary.
struct TProtocolLibRecord45 {
    void* Handle;
    RProtLibraryInfo Info;
    PL_GetDeviceVersion_t PL_GetDeviceVersion;
    PL_OpenConnection_t PL_OpenConnection;
    PL_Connected_t PL_Connected;
    PL_CloseConnections_t PL_CloseConnections;
    PL_DoCommSession5_t PL_DoCommSession; // interface 4: call through DoCommSession4()
    PL_GetResultDesc_t PL_GetResultDesc;
};

// The session export of an interface-4 library, which has no CmpLen argument.
inline PL_DoCommSession4_t DoCommSession4(const TProtocolLibRecord45& Rec) {
    using Generic = void (*)();
    return reinterpret_cast<PL_DoCommSession4_t>(reinterpret_cast<Generic>(Rec.PL_DoCommSession));
}

// Set while RebindProtLibrary runs (of either loader).
extern bool ProtLibBusy;

// Sets ProtLibBusy for its lifetime, however the scope is left.
class TProtLibBusyGuard {
public:
    TProtLibBusyGuard() { ProtLibBusy = true; }
    ~TProtLibBusyGuard() { ProtLibBusy = false; }
    TProtLibBusyGuard(const TProtLibBusyGuard&) = delete;
    TProtLibBusyGuard& operator=(const TProtLibBusyGuard&) = delete;
};

bool BindProtLibrary(const QString& FileName, TProtocolLibRecord45& Rec);
void UnbindProtLibrary(TProtocolLibRecord45& Rec);
bool RebindProtLibrary(const QString& FileName, TProtocolLibRecord45& Rec);
