// Memwire5: memory access over a serial cable, interface 5 (the compare length is the
// caller's).
#include "platform/Export.h"
#include "protocols/common/PMADefs.h"
#include "protocols/memwire/MemwireVariants.h"
#include "protocols/memwire/PMAoCBody.h"

namespace {

TMemwireLibrary g_library(kMemwire5Variant);

} // namespace

// The shared exports reach the library object through this function, so a library must link
// exactly one definition of it.
TMemwireLibrary& MemwireLibrary() {
    return g_library;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer,
                                        int32_t CmpLen) {
    return Guarded<int32_t>(maReadError, [&] {
        // CmpLen passes through unchanged: 4 compares the first four echoed characters, -1
        // compares as many as Data holds, and 0 turns the comparison off.
        return g_library.DoCommSession({Cmd, Resp, Code, AnsLen, Flags, Data, CmpLen}, Answer);
    });
}
