// Tolvwire: the exports of the panel protocol library.
#include "platform/Export.h"
#include "protocols/common/LibTools.h"
#include "protocols/serial3/Serial3Library.h"
#include "protocols/tolvwire/PTolvComm.h"
#include "protocols/tolvwire/PTolvDefs.h"

namespace {

// The identification exchange: command 0x9C, answered 0xC1 with the type and three version
// bytes. It is authorised by the panel's default access code, which the settings file may
// replace; when that is refused, the 8-byte form (four bytes 0xFF, then the code) is tried.
const char* const kVersionCmd = "\x9C";
const char* const kVersionResp = "\xC1";
constexpr int32_t kVersionAnsLen = 4;
const char* const kCodeSection = "Tolvwire";
const char* const kCodeKey = "AccessCode";
const char* const kDefaultCode = "D4B8";
const std::string kLongCodePrefix(4, '\xFF');

class TTolvLibrary : public TSerial3Body<TpkCom> {
public:
    TTolvLibrary() : TSerial3Body({PROT_PANEL, "Tolvern", 0, PanelTexts()}) {}

    int32_t DoCommSession(const TPanelArgs& Args, std::string* Answer) {
        TpkCom* port = Port();
        if (!port) return tvWriteError;
        port->Transact(Args, Answer);
        return port->ResultCode;
    }

    int32_t GetDeviceVersion(int32_t* DevType, std::string* Version) {
        const std::string code =
            LibSettings().File.ReadString(kCodeSection, kCodeKey, kDefaultCode);
        TPanelArgs args{kVersionCmd, kVersionResp, code, kVersionAnsLen, {}};
        std::string answer;
        int32_t result = DoCommSession(args, &answer);
        if (result != tvOK && Port()) {
            args.Code = kLongCodePrefix + code;
            result = DoCommSession(args, &answer);
        }
        if (result != tvOK) return result;
        SetByteVersion(answer, DevType, Version);
        return tvOK;
    }
};

TTolvLibrary g_library;

} // namespace

TSerial3Library& Serial3Library() {
    return g_library;
}

TOLVERN_EXPORT int32_t PL_DoCommSession(const std::string& Cmd, const std::string& Resp,
                                        const std::string& Code, int32_t AnsLen, int32_t /*Flags*/,
                                        const std::string& Data, std::string* Answer) {
    return Guarded<int32_t>(tvReadError, [&] {
        return g_library.DoCommSession({Cmd, Resp, Code, AnsLen, Data}, Answer);
    });
}

TOLVERN_EXPORT int32_t PL_GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Guarded<int32_t>(tvReadError,
                            [&] { return g_library.GetDeviceVersion(DevType, Version); });
}
