// The exports of the memory-access-over-network library (interface 3).
#include "MemnetFrame.h"
#include "MemnetSettings.h"
#include "PMAoNComm.h"
#include "foundation/ProtIface.h"

#include <memory>
#include <string>

namespace {

constexpr uint32_t INTERFACE_VERSION = 3;
constexpr uint16_t PRIORITY = 10;
constexpr const char* LIBRARY_NAME = "MemoryAccess over Network";

// The one connection; released by PL_CloseConnections and when the library is unloaded.
std::unique_ptr<memnet::TpkCom3> g_connection;

bool ValidArguments(const std::string& Cmd, const std::string& Resp, const std::string& Code) {
    return Cmd.size() == 2 && Resp.size() == 2 && (Code.empty() || Code.size() == 4);
}

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return TLibraryIdInfo{LIB_KIND_PROTOCOL, INTERFACE_VERSION};
}

TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    RProtLibraryInfo3 info{};
    info.ProtocolId = PROT_MEMNET;
    SetShortString(info.Name, LIBRARY_NAME);
    info.Transport = TRANSPORT_NETWORK;
    info.Priority = PRIORITY;
    return info;
}

TOLVERN_EXPORT void PL_CloseConnections() {
    try {
        g_connection.reset();
    } catch (...) {
    }
}

TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams Params) {
    PL_CloseConnections();
    try {
        g_connection = std::make_unique<memnet::TpkCom3>(Params, ReadPortDelay());
    } catch (...) {
        g_connection.reset();
    }
    explicit_bzero(&Params, sizeof Params);
    return g_connection != nullptr;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t /*Flags*/,
                                        const std::string& Data, std::string* Answer) {
    try {
        // Copies first: the caller may pass one object as an input and as the answer.
        const std::string cmd = Cmd, resp = Resp, data = Data;
        std::string code = Code;
        if (!ValidArguments(cmd, resp, code)) return memnet::RC_PARAMS;
        if (!g_connection) return memnet::RC_WRITE;
        std::string answer;
        g_connection->Transact(cmd, resp, code, AnsLen, data, Answer ? &answer : nullptr);
        memnet::Wipe(code);
        if (g_connection->ResultCode == memnet::RC_OK && Answer) *Answer = answer;
        return g_connection->ResultCode;
    } catch (...) {
        return memnet::RC_READ;
    }
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t Code) {
    try {
        if (Desc) *Desc = MemoryAccessResultText(Code);
    } catch (...) {
    }
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    try {
        std::string answer;
        const int32_t rc = PL_DoCommSession("07", "08", "", 8, 0, "", &answer);
        if (rc == memnet::RC_OK) {
            unsigned type = 0;
            memnet::ParseHexField(answer.substr(0, 2), type);
            if (DevType) *DevType = static_cast<int32_t>(type);
            if (Version) *Version = answer.substr(2, 6);
        }
        return rc;
    } catch (...) {
        return memnet::RC_READ;
    }
}
