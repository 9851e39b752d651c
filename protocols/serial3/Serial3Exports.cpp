// The exports of an interface-3 serial library that do not depend on its protocol.
#include "platform/Export.h"
#include "protocols/serial3/Serial3Library.h"

namespace {

// What an export returns when it fails inside: "Błąd odczytu" in every table of these
// libraries.
constexpr int32_t kFailed = 2;

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return Guarded(TLibraryIdInfo{}, [] { return Serial3Library().Identity(); });
}

TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    return Guarded(RProtLibraryInfo3{}, [] { return Serial3Library().Description(); });
}

TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams Params) {
    return Guarded(false, [&] { return Serial3Library().Open(Params); });
}

TOLVERN_EXPORT void PL_CloseConnections() {
    Guarded(0, [] {
        Serial3Library().Close();
        return 0;
    });
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t Code) {
    Guarded(0, [&] {
        Serial3Library().GetResultDesc(Desc, Code);
        return 0;
    });
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(kFailed, [&] {
        return Serial3Library().DoCommSession({Cmd, Resp, Code, AnsLen, Flags, Data}, Answer);
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(kFailed,
                            [&] { return Serial3Library().GetDeviceVersion(DevType, Version); });
}
