// A memory-access cable library's reply reading on the bytes a transmitter sends, built
// once per library (the library's own variant unit is linked in). The device on the line
// answers every request line with the next CR-ended line of the input's reply stream.
//
// Input: a flags byte, a command byte, an answer-length byte and a compare-length byte,
// then the reply stream.
#include "FuzzSupport.h"
#include "ReplyDevice.h"

#include "protocols/common/PMADefs.h"
#include "protocols/memwire/PMAoCBody.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr uint8_t NO_ANSWER = 0x01;  // the caller wants no answer
constexpr uint8_t VERSION = 0x02;    // the identification exchange
constexpr uint8_t ANY_LENGTH = 0x04; // session flag: any reply length
constexpr size_t MAX_STREAM = 4096;

// Requests as the programs make them, one for each echo rule.
const fuzz::TRequest REQUESTS[] = {
    {"01", "02", "1234", "00100020"}, {"03", "04", "1234", "0010A1B2C3"}, {"05", "06", "", "0040"},
    {"15", "16", "1234", "00400010"}, {"1E", "1F", "1234", "0102030405"},
};

fuzz::TReplyDevice* g_device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_device = &fuzz::OpenLineDevice(fuzz::TFraming::CrLines, MemwireLibrary());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const fuzz::TRequest& request = REQUESTS[in.ConsumeIntegral<uint8_t>() % std::size(REQUESTS)];
    TSessionArgs args{request.Cmd,
                      request.Resp,
                      request.Code,
                      in.ConsumeIntegral<uint8_t>(),
                      (flags & ANY_LENGTH) ? SESSION_ANY_LENGTH : 0,
                      request.Data,
                      -1};
#ifdef MEMWIRE_COMPARE_LENGTH
    args.CmpLen = in.ConsumeIntegralInRange<int32_t>(-1, 30);
#endif
    g_device->SetReplies(in.ConsumeBytesAsString(MAX_STREAM));

    TMemwireLibrary& library = MemwireLibrary();
    if (flags & VERSION) {
        int32_t type = -1;
        std::string version = "unchanged";
        if (library.GetDeviceVersion(&type, &version) == maOK ? version.size() != 6
                                                              : version != "unchanged")
            fuzz::Fail("the version is wrong for the result");
        return 0;
    }
    std::string answer = "unchanged";
    std::string* wanted = (flags & NO_ANSWER) ? nullptr : &answer;
    const int32_t result = library.DoCommSession(args, wanted);
    if (result != maOK && answer != "unchanged") fuzz::Fail("a failed exchange changed the answer");
    if (result == maOK && wanted && !(flags & ANY_LENGTH) && answer.size() != size_t(args.AnsLen))
        fuzz::Fail("an answer of the wrong length");
    return 0;
}
