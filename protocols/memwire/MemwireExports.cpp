// The exports that the three cable libraries share.
#include "platform/Export.h"
#include "protocols/common/PMADefs.h"
#include "protocols/memwire/PMAoCBody.h"

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return Guarded(TLibraryIdInfo{}, [] { return MemwireLibrary().Identity(); });
}

TOLVERN_EXPORT void PL_CloseConnections() {
    Guarded(0, [] {
        MemwireLibrary().Close();
        return 0;
    });
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t Code) {
    Guarded(0, [&] {
        MemwireLibrary().GetResultDesc(Desc, Code);
        return 0;
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(maReadError,
                            [&] { return MemwireLibrary().GetDeviceVersion(DevType, Version); });
}
