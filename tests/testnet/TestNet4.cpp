// The test network library of interface 4 (see CMakeLists.txt).
#include "platform/Export.h"
#include "protocols/common/PMADefs.h"
#include "protocols/common/ProtTools.h"
#include "protocols/memwire/MemwireVariants.h"
#include "protocols/memwire/PMAoCBody.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr uint16_t kProtocolId = 0x80;
constexpr uint16_t kPriority = 10;

// One object serves the exported calls, so a session runs over the link that PL_OpenConnection
// opened.
TMemwireLibrary g_library(kMemwire4Variant);

uint32_t EnvNumber(const char* Name, uint32_t Default) {
    const char* v = std::getenv(Name);
    // Base 0 accepts decimal, 0x hex and leading-zero octal: "0x10" gives 16. Text that is no
    // number gives 0, not Default.
    return v && *v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 0)) : Default;
}

// The environment is read again at each call, so a waiting connection completes as soon as
// TESTNET_RELEASED is set in this process. Being set is enough, even to an empty value.
bool Pending() {
    return std::getenv("TESTNET_PENDING") && !std::getenv("TESTNET_RELEASED");
}

// The fields of the record as the library received it, one "name=value" a line.
void RecordParams(const TConnectionParams& Params) {
    const char* file = std::getenv("TESTNET_PARAMS");
    if (!file) return;
    // Truncating leaves just the latest open's record in the file.
    std::ofstream out(file, std::ios::trunc);
    out << "Host=" << std::string(Params.Host.Text, Params.Host.Len) << "\n"
        << "RemotePort=" << Params.RemotePort << "\n"
        << "LocalPort=" << Params.LocalPort << "\n"
        << "Flags=" << static_cast<int>(Params.Flags) << "\n"
        << "Timeout=" << static_cast<int>(Params.Timeout) << "\n";
}

} // namespace

TMemwireLibrary& MemwireLibrary() {
    return g_library;
}

TOLVERN_EXPORT RProtLibraryInfo PL_GetProtLibraryInfo() {
    return Guarded(RProtLibraryInfo{}, [] {
        return ProtLibraryInfo(kProtocolId, "TestNet", TRANSPORT_NETWORK, kPriority,
                               EnvNumber("TESTNET_FLAGS", 0));
    });
}

TOLVERN_EXPORT int32_t PL_OpenConnection(TConnectionParams Params) {
    return Guarded<int32_t>(-1, [&] {
        RecordParams(Params);
        // The caller's parameters are recorded but not used to connect: the link goes over the
        // serial port numbered by TESTNET_COM, 1 by default, with the other fields zeroed.
        TConnectionParams serial{};
        serial.LocalPort = static_cast<int32_t>(EnvNumber("TESTNET_COM", 1));
        if (!g_library.Open(serial)) return -1;
        // With TESTNET_PENDING set the result is 1 although the serial link is already open;
        // PL_Connected then answers false until the release.
        return std::getenv("TESTNET_PENDING") ? 1 : 0;
    });
}

TOLVERN_EXPORT bool PL_Connected() {
    return Guarded(false, [] { return g_library.Connected() && !Pending(); });
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(maReadError, [&] {
        return g_library.DoCommSession({Cmd, Resp, Code, AnsLen, Flags, Data, -1}, Answer);
    });
}
