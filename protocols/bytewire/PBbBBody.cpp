// Bytewire: the exports of the byte-by-byte protocol library.
#include "platform/Export.h"
#include "protocols/bytewire/PBbBComm.h"
#include "protocols/bytewire/PBbBDefs.h"
#include "protocols/serial3/Serial3Library.h"

namespace {

// The identification read: addresses 0 to 3 hold the type and the three version bytes.
constexpr uint8_t kVersionCmd = 3;
constexpr uint8_t kVersionResp = 4;
const char* const kVersionMask = "++++";

class TByteLibrary : public TSerial3Body<TpkCom> {
public:
    TByteLibrary() : TSerial3Body({PROT_BYTEBYBYTE, "ByteByByte", 4, ByteByByteTexts()}) {}

    int32_t DoCommSession(const std::string& Cmd, const std::string& Resp, TByteArgs Args,
                          std::string* Answer) {
        TpkCom* port = Port();
        if (!port) return bbWriteError;
        if (Cmd.empty() || Resp.empty()) return bbBadArguments;
        Args.Cmd = static_cast<uint8_t>(Cmd[0]);
        Args.Resp = static_cast<uint8_t>(Resp[0]);
        std::string answer = Answer ? *Answer : std::string();
        const uint8_t result = port->TransferMasked(Args, Answer ? &answer : nullptr);
        // What was transferred before a failure stays in the answer.
        if (Answer) *Answer = answer;
        return result;
    }

    int32_t GetDeviceVersion(int32_t* DevType, std::string* Version) {
        TpkCom* port = Port();
        if (!port) return bbWriteError;
        const TByteArgs args{kVersionCmd, kVersionResp, kVersionMask, 0, {}};
        std::string answer(args.Mask.size(), '\0');
        const uint8_t result = port->TransferMasked(args, &answer);
        if (result != bbOK) return result;
        SetByteVersion(answer, DevType, Version);
        return bbOK;
    }
};

TByteLibrary g_library;

} // namespace

TSerial3Library& Serial3Library() {
    return g_library;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t /*Flags*/,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(bbReadError, [&] {
        const TByteArgs args{0, 0, Code, static_cast<uint16_t>(AnsLen), Data};
        return g_library.DoCommSession(Cmd, Resp, args, Answer);
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(bbReadError,
                            [&] { return g_library.GetDeviceVersion(DevType, Version); });
}
