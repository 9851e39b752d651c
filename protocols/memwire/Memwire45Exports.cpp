// The exports that the cable libraries of interfaces 4 and 5 share.
#include "platform/Export.h"
#include "protocols/common/ProtTools.h"
#include "protocols/memwire/PMAoCBody.h"

TOLVERN_EXPORT RProtLibraryInfo PL_GetProtLibraryInfo() {
    return Guarded(RProtLibraryInfo{}, [] { return MemwireLibrary().Description(); });
}

TOLVERN_EXPORT int32_t PL_OpenConnection(TConnectionParams Params) {
    // The connected flag becomes 0 for an open port and -1 for a refused one. Guarded gets the
    // same -1, so a caller sees one failure value whatever went wrong.
    return Guarded<int32_t>(-1, [&] { return MemwireLibrary().Open(Params) ? 0 : -1; });
}

TOLVERN_EXPORT bool PL_Connected() {
    return Guarded(false, [] { return MemwireLibrary().Connected(); });
}
