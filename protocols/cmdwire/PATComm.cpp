/*
 * Performs one AT command exchange over the serial port. DoSession keeps the outcome in
 * ResultCode, while the private Exchange checks the arguments, purges old input, sends the line,
 * has ReadLine fetch the answer and then tests it piece by piece. Later tests rely on what earlier
 * ones have established, so their order matters.
 */
#include "protocols/cmdwire/PATComm.h"

#include "protocols/cmdwire/PATDefs.h"
#include "protocols/common/HexText.h"

namespace {

constexpr uint32_t kBaud = 9600;
constexpr size_t kCodeLength = 4;
constexpr size_t kMaxCode = 4;
constexpr size_t kMaxLine = 512;
// Empty lines skipped before an answer; a device that sends nothing else is given up.
constexpr size_t kMaxEmptyLines = 512;
const char* const kLineEnd = "\r\n";
const char* const kDeviceError = "ERROR";

bool IsLineEnd(char C) {
    return C == '\r' || C == '\n';
}

// A control character would end or split the command line.
bool HasControl(const std::string& Text) {
    // The unsigned cast lets bytes from 0x80 up, such as Polish letters, pass where char is
    // signed.
    for (const char c : Text)
        if (static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

bool IsHex(const std::string& Text) {
    for (const char c : Text)
        if (HexDigitValue(c) < 0) return false;
    return true;
}

} // namespace

TLineSettings TpkCom3::LineSettings() {
    TLineSettings line;
    line.BaudRate = kBaud;
    line.Rts = true;
    return line;
}

uint8_t TpkCom3::DoSession(const TATArgs& Args, std::string* Answer) {
    ResultCode = Exchange(Args, Answer);
    return ResultCode;
}

uint8_t TpkCom3::Exchange(const TATArgs& Args, std::string* Answer) {
    if (Args.Cmd.empty() || Args.Resp.empty() || Args.Code.size() > kMaxCode ||
        HasControl(Args.Cmd) || HasControl(Args.Code) || HasControl(Args.Data))
        return atBadArguments;

    // Input left from an earlier session, such as the LF that ReadLine leaves after a CR, must not
    // be taken for this answer.
    Purge();
    std::string request = Args.Cmd;
    if (Args.Code.size() == kCodeLength) request += Args.Code;
    request += Args.Data + kLineEnd;
    if (!Write(request.data(), static_cast<uint32_t>(request.size()))) return atWriteError;

    std::string line;
    if (const uint8_t read = ReadLine(line); read != atOK) return read;
    if (line.compare(0, std::string(kDeviceError).size(), kDeviceError) == 0) return atDeviceError;
    if (line.compare(0, Args.Resp.size(), Args.Resp) != 0) return atWrongResponse;
    // The prefix matched, so the line is at least Resp.size() long and this offset cannot throw.
    if (line.compare(Args.Resp.size(), Args.Data.size(), Args.Data) != 0) return atEchoMismatch;
    const std::string rest = line.size() > Args.Resp.size() + Args.Data.size()
                                 ? line.substr(Args.Resp.size() + Args.Data.size())
                                 : std::string();
    // The signed comparison lets a zero or negative AnsLen accept an empty rest.
    if (static_cast<int64_t>(rest.size()) < Args.AnsLen) return atTooShort;
    // Stored before the hex test, so the caller has the text even with atBadCharacter.
    if (Answer) *Answer = rest;
    if (Args.Flags == AT_HEX_ANSWER && !IsHex(rest)) return atBadCharacter;
    return atOK;
}

uint8_t TpkCom3::ReadLine(std::string& Line) {
    Line.clear();
    size_t skipped = 0;
    for (;;) {
        char c = 0;
        if (!Read(&c, 1)) return atReadError;
        if (IsLineEnd(c)) {
            if (!Line.empty()) return atOK;
            // Counts line-end characters, so a lone CR LF counts twice.
            if (++skipped > kMaxEmptyLines) return atTooLong;
            continue;
        }
        Line += c;
        // The longest line accepted has 511 characters.
        if (Line.size() >= kMaxLine) return atTooLong;
    }
}
