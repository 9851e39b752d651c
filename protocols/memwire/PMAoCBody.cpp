#include "protocols/memwire/PMAoCBody.h"

#include "protocols/common/ComPort.h"
#include "protocols/common/HexText.h"
#include "protocols/common/LibTools.h"
#include "protocols/common/PMADefs.h"
#include "protocols/common/ProtTools.h"

namespace {

const char* const kName = "MemoryAccess over Cable";
constexpr uint16_t kPriority = 6;

constexpr uint32_t kBaudFast = 115200;
constexpr uint32_t kBaudSlow = 9600;

// The identification exchange: "07", answered "08" with the type in 2 hex digits and the
// version in 6 characters.
const char* const kVersionCmd = "07";
const char* const kVersionResp = "08";
constexpr int32_t kVersionAnsLen = 8;

} // namespace

TMemwireLibrary::TMemwireLibrary(const TMemwireVariant& Variant) : m_variant(Variant) {
    InitLibSettings(Variant.ProgramSubfolder);
}

TMemwireLibrary::~TMemwireLibrary() {
    Close();
}

TLibraryIdInfo TMemwireLibrary::Identity() const {
    return ProtocolLibraryId(m_variant.InterfaceVersion);
}

RProtLibraryInfo TMemwireLibrary::Description() const {
    return ProtLibraryInfo(PROT_MEMCABLE, kName, TRANSPORT_LOCAL, kPriority, 0);
}

RProtLibraryInfo3 TMemwireLibrary::Description3() const {
    return ProtLibraryInfo3(PROT_MEMCABLE, kName, TRANSPORT_LOCAL, kPriority);
}

bool TMemwireLibrary::Open(const TConnectionParams& Params) {
    Close();
    const uint32_t baud =
        m_variant.BaudFromFlags && (Params.Flags & CONN_9600) ? kBaudSlow : kBaudFast;
    const std::string path = LibComPortPath(Params.LocalPort);
    m_port = TpkCom::Create(m_variant, path, baud);
    m_connected = m_port != nullptr;
    return m_connected;
}

void TMemwireLibrary::Close() {
    m_port.reset();
    m_connected = false;
}

int32_t TMemwireLibrary::DoCommSession(const TSessionArgs& Args, std::string* Answer) {
    // Arguments are checked before the connection, as in the network library.
    if (Args.Cmd.size() != 2 || Args.Resp.size() != 2 ||
        (!Args.Code.empty() && Args.Code.size() != 4))
        return maBadArguments;
    // A CR inside the request would end it early and start a second one at the device.
    const auto hasCR = [](const std::string& s) { return s.find('\r') != std::string::npos; };
    if (hasCR(Args.Cmd) || hasCR(Args.Code) || hasCR(Args.Data)) return maBadArguments;
    if (!m_port) return maWriteError;
    // The answer is built in a copy, so that a failed or send-only exchange leaves the
    // caller's string as it was.
    std::string answer = Answer ? *Answer : std::string();
    if (m_port->Transact(Args, Answer ? &answer : nullptr) && Answer) *Answer = answer;
    return m_port->ResultCode;
}

int32_t TMemwireLibrary::GetDeviceVersion(int32_t* DevType, std::string* Version) {
    TSessionArgs args;
    args.Cmd = kVersionCmd;
    args.Resp = kVersionResp;
    args.AnsLen = kVersionAnsLen;
    std::string answer;
    const int32_t result = DoCommSession(args, &answer);
    if (result != maOK) return result;
    uint32_t type = 0;
    // The type must be hex even where the library lets other reply characters through.
    if (answer.size() != kVersionAnsLen || !ParseHexText(answer.substr(0, 2), type))
        return maBadCharacter;
    if (DevType) *DevType = static_cast<int32_t>(type);
    if (Version) *Version = answer.substr(2, 6);
    return maOK;
}

void TMemwireLibrary::GetResultDesc(std::string* Desc, int32_t Code) const {
    ::GetResultDesc(MemAccessTexts(m_variant.LastResultCode), Desc, Code);
}
