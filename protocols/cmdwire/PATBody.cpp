// Cmdwire: the AT-command protocol library.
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

protected:
    int32_t Exchange(const TSerial3Args& Args, std::string* Answer) override {
        return Port().DoSession(
            {Args.Cmd, Args.Resp, Args.Code, Args.AnsLen, Args.Flags, Args.Data}, Answer);
    }

    int32_t QueryVersion(int32_t* DevType, std::string* Version) override {
        const TATArgs args{kVersionCmd, kVersionResp, {}, kVersionAnsLen, AT_HEX_ANSWER, {}};
        std::string answer;
        int32_t result = atReadError;
        for (int attempt = 0; attempt < kVersionAttempts && result != atOK; ++attempt)
            result = Port().DoSession(args, &answer);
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
