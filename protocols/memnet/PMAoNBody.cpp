// The exports of the memory-access-over-network library (interface 3).
#include "MemnetFrame.h"
#include "PMAoNComm.h"
#include "foundation/ProtIface.h"
#include "protocols/common/HexText.h"
#include "protocols/common/LibTools.h"
#include "protocols/common/PMADefs.h"
#include "protocols/common/ProtTools.h"

#include <memory>
#include <string>

namespace {

constexpr uint32_t INTERFACE_VERSION = 3;
constexpr uint16_t PRIORITY = 10;
constexpr const char* LIBRARY_NAME = "MemoryAccess over Network";
// Gives 15 texts, for codes 0 to 14.
constexpr int32_t LAST_RESULT = maWrongCode;

// The settings file beside the program that loaded the library.
const bool g_settingsOpened = (InitLibSettings(false), true);

// The one connection; released by PL_CloseConnections and when the library is unloaded.
std::unique_ptr<memnet::TpkCom3> g_connection;

// Commands and replies must be two characters here, while Transact takes any non-empty ones; a
// code is absent or four characters long.
bool ValidArguments(const std::string& Cmd, const std::string& Resp, const std::string& Code) {
    return Cmd.size() == 2 && Resp.size() == 2 && (Code.empty() || Code.size() == 4);
}

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    return ProtocolLibraryId(INTERFACE_VERSION);
}

TOLVERN_EXPORT RProtLibraryInfo3 PL_GetProtLibraryInfo() {
    return ProtLibraryInfo3(PROT_MEMNET, LIBRARY_NAME, TRANSPORT_NETWORK, PRIORITY);
}

// Destroying the connection also ends its listener thread, if it has one. With nothing open the
// call does nothing.
TOLVERN_EXPORT void PL_CloseConnections() {
    Guarded(0, [] {
        g_connection.reset();
        return 0;
    });
}

TOLVERN_EXPORT bool PL_OpenConnection1(TConnectionParams Params) {
    // The old connection goes first, so its local port is released and a failed opening leaves
    // none behind; PL_DoCommSession then answers maWriteError to valid arguments.
    PL_CloseConnections();
    const bool opened = Guarded(false, [&] {
        g_connection = std::make_unique<memnet::TpkCom3>(Params);
        return true;
    });
    // Params came by value, so this wipes only the library's own copy of the key.
    explicit_bzero(&Params, sizeof Params);
    return opened;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t /*Flags*/,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(maReadError, [&]() -> int32_t {
        // Copies first: the caller may pass one object as an input and as the answer.
        const std::string cmd = Cmd, resp = Resp, data = Data;
        std::string code = Code;
        if (!ValidArguments(cmd, resp, code)) return maBadArguments;
        if (!g_connection) return maWriteError;
        std::string answer;
        // Passing null on changes the check: with an answer the reply length must match AnsLen
        // exactly, without one a minimum is enough.
        g_connection->Transact(cmd, resp, code, AnsLen, data, Answer ? &answer : nullptr);
        memnet::Wipe(code);
        // After a failure the caller's string stays as it was.
        if (g_connection->ResultCode == maOK && Answer) *Answer = answer;
        return g_connection->ResultCode;
    });
}

TOLVERN_EXPORT void PL_GetResultDesc(std::string* Desc, int32_t Code) {
    Guarded(0, [&] {
        GetResultDesc(MemAccessTexts(LAST_RESULT), Desc, Code);
        return 0;
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(maReadError, [&]() -> int32_t {
        std::string answer;
        // Asks for eight characters, which Transact enforces, so both cuts below stay in range.
        // The reply "0804010203" gives type 4 and version "010203".
        const int32_t rc = PL_DoCommSession("07", "08", "", 8, 0, "", &answer);
        if (rc == maOK) {
            uint32_t type = 0;
            ParseHexText(answer.substr(0, 2), type);
            if (DevType) *DevType = static_cast<int32_t>(type);
            if (Version) *Version = answer.substr(2, 6);
        }
        return rc;
    });
}
