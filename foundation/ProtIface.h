#pragma once
// The boundary between programs and protocol libraries: byte-exact records and the
// signatures of the PL_/TL_ exports, bound by name. Qt-free, shared by both sides.
#include "platform/Export.h"
#include "platform/ShortString.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t LIB_KIND_DEVICE = 1;
constexpr uint32_t LIB_KIND_PROTOCOL = 2;

// Protocol ids (one bit each).
constexpr uint16_t PROT_PANEL = 0x02;
constexpr uint16_t PROT_AT = 0x04;
constexpr uint16_t PROT_BYTEBYBYTE = 0x10;
constexpr uint16_t PROT_MEMCABLE = 0x20;
constexpr uint16_t PROT_MEMNET = 0x40;

// Transports.
constexpr uint16_t TRANSPORT_LOCAL = 1;
constexpr uint16_t TRANSPORT_NETWORK = 2;

// RProtLibraryInfo.Flags: the computer waits for the device to connect.
constexpr uint32_t PROTFLAG_SERVER = 0x08;

// TConnectionParams.Flags.
constexpr uint8_t CONN_TCP = 0x01;
constexpr uint8_t CONN_TWOFISH = 0x02;
constexpr uint8_t CONN_9600 = 0x80;

#pragma pack(push, 1)

struct TLibraryIdInfo {
    uint32_t Kind;
    uint32_t Version;
};

// Interface 3: 262 bytes.
struct RProtLibraryInfo3 {
    uint16_t ProtocolId;
    TShortString Name;
    uint16_t Transport;
    uint16_t Priority;
};

// Interfaces 4 and 5: 268 bytes.
struct RProtLibraryInfo {
    uint16_t ProtocolId;
    TShortString Name;
    uint16_t Transport;
    uint16_t Priority;
    uint16_t Reserved;
    uint32_t Flags;
};

struct TConnectionParams {
    TShortString Host;
    int32_t RemotePort;
    int32_t LocalPort;
    uint8_t Flags;
    uint8_t Timeout;
    uint8_t Reserved[2];
    uint8_t Key[16];
};

#pragma pack(pop)

static_assert(sizeof(TLibraryIdInfo) == 8);
static_assert(sizeof(RProtLibraryInfo3) == 262);
static_assert(offsetof(RProtLibraryInfo3, Transport) == 258);
static_assert(offsetof(RProtLibraryInfo3, Priority) == 260);
static_assert(sizeof(RProtLibraryInfo) == 268);
static_assert(offsetof(RProtLibraryInfo, Flags) == 264);
static_assert(sizeof(TConnectionParams) == 284);
static_assert(offsetof(TConnectionParams, RemotePort) == 256);
static_assert(offsetof(TConnectionParams, LocalPort) == 260);
static_assert(offsetof(TConnectionParams, Flags) == 264);
static_assert(offsetof(TConnectionParams, Timeout) == 265);
static_assert(offsetof(TConnectionParams, Key) == 268);

// The panel's access code that a device library hands the panel protocol library at open:
// the serial libraries read no key, so its first four bytes carry the code's four characters
// (the rest zero). A record without one (all zero, or anything but four characters before the
// first zero) leaves the library its own code.
constexpr size_t PanelAccessCodeLength = 4;
inline void SetHandedAccessCode(TConnectionParams& Params, const std::string& Code) {
    for (size_t i = 0; i < sizeof Params.Key; ++i)
        Params.Key[i] = Code.size() == PanelAccessCodeLength && i < Code.size()
                            ? static_cast<uint8_t>(Code[i])
                            : 0;
}
inline std::string HandedAccessCode(const TConnectionParams& Params) {
    std::string code;
    for (size_t i = 0; i < sizeof Params.Key && Params.Key[i] != 0; ++i)
        code += static_cast<char>(Params.Key[i]);
    return code.size() == PanelAccessCodeLength ? code : std::string();
}

// Signatures of the exports, for binding by name (dlsym / QLibrary::resolve).
using TL_GetTolvLibraryInfo_t = TLibraryIdInfo (*)();
using PL_GetProtLibraryInfo3_t = RProtLibraryInfo3 (*)();
using PL_GetProtLibraryInfo_t = RProtLibraryInfo (*)();
using PL_OpenConnection1_t = bool (*)(TConnectionParams Params);
using PL_OpenConnection_t = int32_t (*)(TConnectionParams Params);
using PL_Connected_t = bool (*)();
using PL_CloseConnections_t = void (*)();
using PL_DoCommSession3_t = int32_t (*)(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer);
using PL_DoCommSession4_t = PL_DoCommSession3_t;
using PL_DoCommSession5_t = int32_t (*)(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer,
                                        int32_t CmpLen);
using PL_GetResultDesc_t = void (*)(std::string* Desc, int32_t Code);
using PL_GetDeviceVersion_t = int32_t (*)(int32_t* DevType, std::string* Version);
