// Tolvwire: the panel protocol library.
#include "protocols/common/LibTools.h"
#include "protocols/serial3/Serial3Library.h"
#include "protocols/tolvwire/PTolvComm.h"
#include "protocols/tolvwire/PTolvDefs.h"

namespace {

// The identification exchange: command 0x9C, answered 0xC1 with the type and three version
// bytes. It is authorised by the access code the caller handed over at open, else by the
// panel's default access code, which the settings file may replace; when that is refused,
// the 8-byte form (four bytes 0xFF, then the code) is tried.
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

protected:
    int32_t Exchange(const TSessionArgs& Args, std::string* Answer) override {
        return Transact({Args.Cmd, Args.Resp, Args.Code, Args.AnsLen, Args.Data}, Answer);
    }

    void KeepOpenParams(const TConnectionParams& Params) override {
        m_handedCode = HandedAccessCode(Params);
    }

    int32_t QueryVersion(int32_t* DevType, std::string* Version) override {
        const std::string code =
            !m_handedCode.empty()
                ? m_handedCode
                : LibSettings().File.ReadString(kCodeSection, kCodeKey, kDefaultCode);
        TPanelArgs args{kVersionCmd, kVersionResp, code, kVersionAnsLen, {}};
        std::string answer;
        int32_t result = Transact(args, &answer);
        if (result != tvOK) {
            args.Code = kLongCodePrefix + code;
            result = Transact(args, &answer);
        }
        if (result == tvOK) SetByteVersion(answer, DevType, Version);
        return result;
    }

private:
    std::string m_handedCode; // of the last open; empty: none
    int32_t Transact(const TPanelArgs& Args, std::string* Answer) {
        Port().Transact(Args, Answer);
        return Port().ResultCode;
    }
};

TTolvLibrary g_library;

} // namespace

TSerial3Library& Serial3Library() {
    return g_library;
}
