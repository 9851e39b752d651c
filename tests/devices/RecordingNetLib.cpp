// A network protocol library of interface 3 (id 0x08) for the device-library tests: every open
// appends the 284-byte connection record it receives, as hex, to the file named by
// TOLVERN_NETLIB_RECORD; a session answers nothing.
#include "foundation/ProtIface.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Dumps the record's memory as it lies, two hex digits a byte, so field order and byte order show
// in the line: 284 bytes give 568 digits. The path is looked up on every call, and an open without
// the variable set leaves no trace.
void Record(const TConnectionParams& Params) {
    const char* path = std::getenv("TOLVERN_NETLIB_RECORD");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&Params);
        for (size_t i = 0; i < sizeof Params; ++i)
            std::fprintf(f, "%02X", bytes[i]);
        std::fprintf(f, "\n");
        std::fclose(f);
    }
}

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return {LIB_KIND_PROTOCOL, 3};
}

TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    RProtLibraryInfo3 info{};
    info.ProtocolId = 0x08;
    SetShortString(info.Name, "Siec testowa");
    info.Transport = 2;
    info.Priority = 1;
    return info;
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    // Either out pointer may be null, and the other one is still filled.
    if (DevType) *DevType = 0;
    if (Version) Version->clear();
    return 1;
}

// Both open entry points record before they answer, so the file holds one line per open attempt
// whichever of the two the caller uses, though neither keeps a connection.
TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams Params) {
    Record(Params);
    return false;
}

TOLVERN_EXPORT int32_t PL_OpenConnection(TConnectionParams Params) {
    Record(Params);
    return 1;
}

TOLVERN_EXPORT bool PL_Connected() {
    return false;
}

TOLVERN_EXPORT void PL_CloseConnections() {}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string&, const std::string&, const std::string&,
                                        int32_t, int32_t, const std::string&, std::string* Answer,
                                        int32_t) {
    // The answer is emptied so that the caller can't take text left from an earlier session for a
    // reply.
    if (Answer) Answer->clear();
    return 1;
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t) {
    if (Desc) *Desc = "brak połączenia";
}
