// The exports that the three cable libraries share.
#include "platform/Export.h"
#include "protocols/common/PMADefs.h"
#include "protocols/memwire/PMAoCBody.h"

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return Guarded(TLibraryIdInfo{}, [] { return MemwireLibrary().Identity(); });
}

TOLVERN_EXPORT void PL_CloseConnections() {
    // Calling this with nothing open changes nothing, since Close only resets a pointer and a
    // flag.
    Guarded([] { MemwireLibrary().Close(); });
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t Code) {
    Guarded([&] { MemwireLibrary().GetResultDesc(Desc, Code); });
}

// This runs a real exchange on the cable, so it needs an open connection, and an internal failure
// is reported as a read error.
TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(maReadError,
                            [&] { return MemwireLibrary().GetDeviceVersion(DevType, Version); });
}
