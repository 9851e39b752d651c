// A protocol library for the discovery tests; its identity comes from compile definitions.
// With OPEN_PENDING the open stays pending; OMIT_PROTINFO leaves PL_GetProtLibraryInfo out and
// OMIT_OPEN1 the interface-3 PL_OpenConnection1.
// PL_CloseConnections appends "close <name>" to the file
// named by TOLVERN_TESTLIB_LOG.
#include "foundation/ProtIface.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Log(const char* what) {
    if (const char* path = std::getenv("TOLVERN_TESTLIB_LOG")) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s %s\n", what, LIB_NAME);
            std::fclose(f);
        }
    }
}

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return {LIB_KIND_PROTOCOL, LIB_VERSION};
}

// Both record layouts start with the same fields.
template <typename T> T Describe() {
    T info{};
    info.ProtocolId = LIB_ID;
    SetShortString(info.Name, LIB_NAME);
    info.Transport = LIB_TRANSPORT;
    info.Priority = LIB_PRIORITY;
    return info;
}

#ifndef OMIT_PROTINFO
#if LIB_VERSION == 3
TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    return Describe<RProtLibraryInfo3>();
}
#else
TOLVERN_EXPORT RProtLibraryInfo PL_GetProtLibraryInfo() {
    RProtLibraryInfo info = Describe<RProtLibraryInfo>();
    info.Flags = LIB_FLAGS;
    return info;
}
#endif
#endif

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    if (DevType) *DevType = LIB_ID;
    if (Version) *Version = LIB_NAME;
    return 0;
}

#if LIB_VERSION == 3 && !defined(OMIT_OPEN1)
TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams) {
    return true;
}
#endif

TOLVERN_EXPORT int32_t PL_OpenConnection(TConnectionParams) {
#ifdef OPEN_PENDING
    return 1; // still being set up; PL_Connected never turns true
#else
    return 0;
#endif
}
TOLVERN_EXPORT bool PL_Connected() {
    return false;
}
TOLVERN_EXPORT void PL_CloseConnections() {
    Log("close");
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string&, const std::string&, const std::string&,
                                        int32_t, int32_t, const std::string&, std::string* Answer,
                                        int32_t) {
    if (Answer) *Answer = LIB_NAME;
    return 0;
}

#ifndef OMIT_RESULTDESC
TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t) {
    if (Desc) *Desc = "OK";
}
#endif
