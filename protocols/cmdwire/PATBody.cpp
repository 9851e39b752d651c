// Cmdwire: the exports of the AT-command protocol library.
#include "platform/Export.h"
#include "protocols/cmdwire/PATComm.h"
#include "protocols/cmdwire/PATDefs.h"
#include "protocols/common/HexText.h"
#include "protocols/serial3/Serial3Library.h"

namespace {

// The identification query: "+PVER: " followed by the type in 2 hex digits and the version
// in 6; asked a second time when the first fails.
const char* const kVersionCmd = "AT+POVER";
const char* const kVersionResp = "+PVER: ";
constexpr int32_t kVersionAnsLen = 8;
constexpr int kVersionAttempts = 2;

class TATLibrary : public TSerial3Body<TpkCom3> {
public:
    TATLibrary() : TSerial3Body({PROT_AT, "AT", 2, ATTexts()}) {}

    int32_t DoCommSession(const TATArgs& Args, std::string* Answer) {
        TpkCom3* port = Port();
        if (!port) return atWriteError;
        return port->DoSession(Args, Answer);
    }

    int32_t GetDeviceVersion(int32_t* DevType, std::string* Version) {
        const TATArgs args{kVersionCmd, kVersionResp, {}, kVersionAnsLen, AT_HEX_ANSWER, {}};
        std::string answer;
        int32_t result = atWriteError;
        for (int attempt = 0; attempt < kVersionAttempts && result != atOK; ++attempt)
            result = DoCommSession(args, &answer);
        if (result != atOK) return result;
        uint32_t type = 0;
        ParseHexText(answer.substr(0, 2), type);
        if (DevType) *DevType = static_cast<int32_t>(type);
        if (Version) *Version = answer.substr(2, 6);
        return atOK;
    }
};

TATLibrary g_library;

} // namespace

TSerial3Library& Serial3Library() {
    return g_library;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t Flags,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(atReadError, [&] {
        return g_library.DoCommSession({Cmd, Resp, Code, AnsLen, Flags, Data}, Answer);
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(atReadError,
                            [&] { return g_library.GetDeviceVersion(DevType, Version); });
}
