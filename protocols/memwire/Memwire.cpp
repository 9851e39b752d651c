// Memwire: memory access over a serial cable, interface 3.
#include "platform/Export.h"
#include "protocols/common/PMADefs.h"
#include "protocols/memwire/MemwireVariants.h"
#include "protocols/memwire/PMAoCBody.h"

namespace {

// The constructor keeps a reference to the variant and reads it while the library loads, before
// any export can run.
TMemwireLibrary g_library(kMemwireVariant);

} // namespace

TMemwireLibrary& MemwireLibrary() {
    return g_library;
}

TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    return Guarded(RProtLibraryInfo3{}, [] { return g_library.Description3(); });
}

TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams Params) {
    return Guarded(false, [&] { return g_library.Open(Params); });
}

// This interface has no compare length, so the record ends with a CmpLen of -1. Its DataMinus01
// echo rule works from Cmd and Data alone and does not read that field.
TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(maReadError, [&] {
        return g_library.DoCommSession({Cmd, Resp, Code, AnsLen, Flags, Data, -1}, Answer);
    });
}
