#pragma once
// The interface-3 protocol library of a device library's transmission window: the record the
// host fills and the window keeps, and the one loader of it for libraries and hosts.
#include "foundation/ProtIface.h"
#include "foundation/ProtIface5.h"

#include <QString>

#pragma pack(push, 1)

struct TProtocolLibRecord {
    void* Handle;
    RProtLibraryInfo3 Info; // ProtocolId, Name, Transport, Priority
    uint16_t Reserved;
    PL_GetDeviceVersion_t PL_GetDeviceVersion;
    PL_OpenConnection1_t PL_OpenConnection1;
    PL_CloseConnections_t PL_CloseConnections;
    PL_DoCommSession3_t PL_DoCommSession;
    PL_GetResultDesc_t PL_GetResultDesc;
};

#pragma pack(pop)

static_assert(offsetof(TProtocolLibRecord, Info) == sizeof(void*));
static_assert(offsetof(TProtocolLibRecord, PL_GetDeviceVersion) == sizeof(void*) + 264);
static_assert(sizeof(TProtocolLibRecord) == 6 * sizeof(void*) + 264);

// Every byte of the record zero: no library.
void ZeroProtLibRecord(TProtocolLibRecord& Rec);
bool IsProtLibRecordEmpty(const TProtocolLibRecord& Rec);

// Loads File (an absolute path) into Rec: the module, the five entry points and the
// description. False at the first missing export; the module then stays in Rec.Handle.
bool BindProtLibrary(const QString& File, TProtocolLibRecord& Rec);
// Closes the library's connections and unloads it; the record ends all zero.
void UnbindProtLibrary(TProtocolLibRecord& Rec);
// Unbinds Rec, then binds File; on failure Rec ends all zero with nothing loaded. Sets
// ProtRebindBusy meanwhile, cleared also when an exception passes.
bool RebindProtLibrary(const QString& File, TProtocolLibRecord& Rec);

// True while RebindProtLibrary runs: the one busy flag of the loaders (ProtIface5.h).
inline bool& ProtRebindBusy = ProtLibBusy;
// Unloads the module when Rec holds one (its connections are not closed), then zeroes Rec.
void ReleaseProtocolLib(TProtocolLibRecord& Rec);
