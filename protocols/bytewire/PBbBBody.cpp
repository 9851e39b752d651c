// Bytewire: the byte-by-byte protocol library.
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

protected:
    // Code is the mask and AnsLen the start address; only the first characters of Cmd and
    // Resp count.
    int32_t Exchange(const TSerial3Args& Args, std::string* Answer) override {
        if (Args.Cmd.empty() || Args.Resp.empty()) return bbBadArguments;
        const TByteArgs args{static_cast<uint8_t>(Args.Cmd[0]), static_cast<uint8_t>(Args.Resp[0]),
                             Args.Code, static_cast<uint16_t>(Args.AnsLen), Args.Data};
        std::string answer = Answer ? *Answer : std::string();
        const uint8_t result = Port().TransferMasked(args, Answer ? &answer : nullptr);
        // What was transferred before a failure stays in the answer.
        if (Answer) *Answer = answer;
        return result;
    }

    int32_t QueryVersion(int32_t* DevType, std::string* Version) override {
        const TByteArgs args{kVersionCmd, kVersionResp, kVersionMask, 0, {}};
        std::string answer(args.Mask.size(), '\0');
        const uint8_t result = Port().TransferMasked(args, &answer);
        if (result == bbOK) SetByteVersion(answer, DevType, Version);
        return result;
    }
};

TByteLibrary g_library;

} // namespace

TSerial3Library& Serial3Library() {
    return g_library;
}
