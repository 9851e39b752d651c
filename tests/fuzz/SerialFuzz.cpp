// An interface-3 serial library's reply reading (panel, AT commands, byte by byte) on the
// bytes its device sends, built once per library (the library's units are linked in). The
// device on the line answers every request with the next reply of the input's stream, cut
// by the protocol's framing.
//
// Input: a flags byte, a request byte and an answer-length byte, then the reply stream.
#include "FuzzSupport.h"
#include "ReplyDevice.h"

#include "protocols/serial3/Serial3Library.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace std::string_literals;

constexpr uint8_t NO_ANSWER = 0x01; // the caller wants no answer
constexpr uint8_t VERSION = 0x02;   // the identification exchange
constexpr uint8_t HEX_FLAG = 0x04;  // session flags 1
constexpr size_t MAX_STREAM = 4096;

#if defined(SERIAL_PANEL)
constexpr fuzz::TFraming FRAMING = fuzz::TFraming::LengthPrefixed;
// Command, response code, the 4- and the 8-byte access code.
const fuzz::TRequest REQUESTS[] = {
    {"\x10", "\x90", "D4B8", "\x01\x02"},
    {"\x9C", "\xC1",
     "\xFF\xFF\xFF\xFF"
     "D4B8",
     ""},
    {"\x21", "\xA1", "1234", "\x00\x10\x00\x20"s},
};
#elif defined(SERIAL_AT)
constexpr fuzz::TFraming FRAMING = fuzz::TFraming::LfLines;
const fuzz::TRequest REQUESTS[] = {
    {"AT+PREAD=", "+PREAD: ", "1234", "0010"},
    {"AT+POVER", "+PVER: ", "", ""},
    {"AT+PWRITE=", "OK", "1234", "0010A1B2"},
};
#elif defined(SERIAL_BYTE)
constexpr fuzz::TFraming FRAMING = fuzz::TFraming::LengthPrefixed;
// Command, response code, the mask (in the code) and the values; the start is the answer
// length.
const fuzz::TRequest REQUESTS[] = {
    {"\x03", "\x04", "++++", ""},
    {"\x00"s, "\x01", "+-+", "\x11\x22\x33"},
};
#endif

fuzz::TReplyDevice* g_device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_device = &fuzz::OpenLineDevice(FRAMING, Serial3Library());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const fuzz::TRequest& request = REQUESTS[in.ConsumeIntegral<uint8_t>() % std::size(REQUESTS)];
    const TSessionArgs args{request.Cmd,
                            request.Resp,
                            request.Code,
                            in.ConsumeIntegral<uint8_t>(),
                            (flags & HEX_FLAG) ? 1 : 0,
                            request.Data};
    g_device->SetReplies(in.ConsumeBytesAsString(MAX_STREAM));

    TSerial3Library& library = Serial3Library();
    if (flags & VERSION) {
        int32_t type = -1;
        std::string version = "unchanged";
        if (library.GetDeviceVersion(&type, &version) != 0 && version != "unchanged")
            fuzz::Fail("a failed identification changed the version");
        return 0;
    }
    std::string answer;
    library.DoCommSession(args, (flags & NO_ANSWER) ? nullptr : &answer);
    return 0;
}
