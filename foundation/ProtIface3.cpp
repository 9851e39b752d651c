/*
 * Loads a protocol module and fills one packed record with its entry points and description, so
 * that callers work through plain function pointers. Binding can stop halfway and leave a handle
 * with only some pointers set. Unbinding accepts that state, and rebinding joins the two so that
 * the record ends either complete or all zero.
 */
#include "foundation/ProtIface3.h"

#include "foundation/ProtIface45.h"
#include "foundation/ProtIface5.h"

#include <cstring>

namespace {
// By value: the record is packed, so its members cannot be bound to references.
template <typename T> T Find(void* Handle, const char* Name) {
    return reinterpret_cast<T>(FindProtExport(Handle, Name));
}
} // namespace

void ZeroProtLibRecord(TProtocolLibRecord& Rec) {
    std::memset(static_cast<void*>(&Rec), 0, sizeof Rec);
}

// A record whose binding stopped halfway still holds a handle, so it does not count as empty.
bool IsProtLibRecordEmpty(const TProtocolLibRecord& Rec) {
    return Rec.Handle == nullptr && Rec.Info.ProtocolId == 0;
}

bool BindProtLibrary(const QString& File, TProtocolLibRecord& Rec) {
    // The old handle is overwritten without being closed, so Rec must be unbound or zero on entry.
    Rec.Handle = LoadProtModule(File);
    if (!Rec.Handle) return false;
    const auto getInfo = Find<PL_GetProtLibraryInfo3_t>(Rec.Handle, "PL_GetProtLibraryInfo");
    // The chain stops at the first missing export; the pointers after it keep what the record held
    // before.
    if (!getInfo ||
        !(Rec.PL_GetDeviceVersion =
              Find<PL_GetDeviceVersion_t>(Rec.Handle, "PL_GetDeviceVersion")) ||
        !(Rec.PL_OpenConnection1 = Find<PL_OpenConnection1_t>(Rec.Handle, "PL_OpenConnection1")) ||
        !(Rec.PL_CloseConnections =
              Find<PL_CloseConnections_t>(Rec.Handle, "PL_CloseConnections")) ||
        !(Rec.PL_DoCommSession = Find<PL_DoCommSession3_t>(Rec.Handle, "PL_DoCommSession")) ||
        !(Rec.PL_GetResultDesc = Find<PL_GetResultDesc_t>(Rec.Handle, "PL_GetResultDesc")))
        return false;
    Rec.Info = getInfo();
    Rec.Reserved = 0;
    return true;
}

void UnbindProtLibrary(TProtocolLibRecord& Rec) {
    if (Rec.Handle) {
        // This must run while the module is still mapped. The pointer is null when binding stopped
        // before reaching it.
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

void ReleaseProtocolLib(TProtocolLibRecord& Rec) {
    if (Rec.Handle) UnloadProtModule(Rec.Handle);
    ZeroProtLibRecord(Rec);
}
