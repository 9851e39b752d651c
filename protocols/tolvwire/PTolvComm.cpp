/*
 * Runs one exchange with the panel over a serial line: each attempt purges the line and wakes the
 * panel, then sends one summed packet and checks the reply. Transact loops over WakeUp and
 * DoSession and leaves the outcome of the last attempt in ResultCode, while ResponseCode keeps the
 * code byte of the last reply that passed its sum check.
 */
#include "protocols/tolvwire/PTolvComm.h"

#include "protocols/tolvwire/PTolvDefs.h"

namespace {

constexpr int32_t kAttempts = 4;
constexpr uint32_t kBaud = 9600;

constexpr char kWakeUp = 0x00;
constexpr uint8_t kWakeLength = 0x02;
constexpr uint8_t kWakeCode = 0xC5;
constexpr uint8_t kCodeRefused = 0x01;
constexpr size_t kMaxLength = 255; // the length byte counts what follows it

} // namespace

uint8_t PanelSum(const std::string& Bytes) {
    unsigned sum = 0;
    for (const char c : Bytes)
        sum += static_cast<unsigned char>(c);
    return static_cast<uint8_t>(sum);
}

TLineSettings TpkCom::LineSettings() {
    TLineSettings line;
    line.BaudRate = kBaud;
    return line;
}

bool TpkCom::Transact(const TPanelArgs& Args, std::string* Answer) {
    for (Attempt = 1; Attempt <= kAttempts; ++Attempt) {
        if (!WakeUp()) {
            ResultCode = tvNotReady;
            continue;
        }
        ResultCode = DoSession(Args, Answer);
        // The panel answered the wake-up but sent no complete reply, which callers see as missing
        // access.
        if (ResultCode == tvReadError) ResultCode = tvNoAccess;
        if (ResultCode == tvOK) return true;
    }
    return false;
}

bool TpkCom::WakeUp() {
    Purge();
    if (!Write(&kWakeUp, 1)) return false;
    uint8_t length = 0;
    if (!Read(&length, 1) || length != kWakeLength) return false;
    uint8_t answer[kWakeLength] = {};
    return Read(answer, kWakeLength) && answer[0] == kWakeCode;
}

uint8_t TpkCom::DoSession(const TPanelArgs& Args, std::string* Answer) {
    if (Args.Cmd.size() != 1 || Args.Resp.size() != 1 ||
        (Args.Code.size() != 4 && Args.Code.size() != 8))
        return tvBadArguments;
    // Data that the length byte cannot count would go out as a corrupt packet.
    const size_t n = Args.Code.size() + Args.Data.size() + 2;
    // With a 4-byte code and no data n is 6: the code, the command and the sum, without the length
    // byte itself.
    if (n > kMaxLength) return tvBadArguments;

    std::string packet(1, static_cast<char>(n));
    packet += Args.Code + Args.Cmd + Args.Data;
    const char sum = static_cast<char>(PanelSum(packet));
    if (!Write(packet.data(), static_cast<uint32_t>(packet.size())) || !Write(&sum, 1))
        return tvWriteError;

    uint8_t m = 0;
    if (!Read(&m, 1)) return tvReadError;
    std::string reply(m, '\0');
    if (m > 0 && !Read(reply.data(), m)) return tvReadError;
    // A reply needs at least its response code and its sum.
    if (m < 2) return tvTooShort;
    // The sum covers the length byte and everything before the last byte, as it does in the
    // request.
    if (PanelSum(static_cast<char>(m) + reply.substr(0, m - 1)) !=
        static_cast<uint8_t>(reply.back()))
        return tvSumError;

    ResponseCode = static_cast<uint8_t>(reply[0]);
    if (ResponseCode != static_cast<uint8_t>(Args.Resp[0]))
        return ResponseCode == kCodeRefused ? tvCodeError : tvWrongResponse;
    const std::string payload = reply.substr(1, m - 2);
    // Answer is filled before the length test, so a caller also gets a payload reported as too
    // short.
    if (!payload.empty() && Answer) *Answer = payload;
    return static_cast<int64_t>(payload.size()) < Args.AnsLen ? tvTooShort : tvOK;
}
