/*
 * Carries one request and its reply over the cable. Transact checks the arguments and repeats
 * DoSession as the variant's retry rule allows; DoSession writes the request, collects a line
 * through ReadReply and has CheckReply judge it. ResultCode links these steps: the retry loop
 * reads it after a failed attempt, and the caller reads it after the last. The port's time-outs
 * are shared state too, because polling switches them in the middle of a reply.
 */
#include "protocols/memwire/PMAoCComm.h"

#include "protocols/common/PMADefs.h"

namespace {

// The text can hold at most 1023 characters; if byte 1024 is not the CR, the reply is too long.
constexpr size_t kMaxReply = 1024; // bytes of a reply, CR included
constexpr char kCR = '\r';
constexpr int kAttempts = 3;

const char* const kWrongCodeReply = "0C";
const char* const kOutOfRangeReply = "0D";

} // namespace

TCommTimeouts SessionTimeouts(const TMemwireVariant& Variant, uint32_t BaudRate, bool Polling) {
    uint32_t k = 1;
    // The division is whole-numbered: 9600 gives 12, 38400 gives 3, and rates above 57600 keep a
    // factor of 1. The test for a rate above 0 must come first, or a zero rate would divide by
    // zero.
    if (Variant.ScaleTimeouts && BaudRate > 0 && 115200 / BaudRate > 1) k = 115200 / BaudRate;
    const TCommTimeouts& t = Variant.Timeouts;
    TCommTimeouts out{t.ReadIntervalTimeout * k, t.ReadTotalTimeoutMultiplier * k,
                      t.ReadTotalTimeoutConstant * k, t.WriteTotalTimeoutMultiplier * k,
                      t.WriteTotalTimeoutConstant * k};
    // Set after the scaling, so the constant stays 1 at every baud rate while the multiplier still
    // grows.
    if (Polling) out.ReadTotalTimeoutConstant = 1;
    return out;
}

TpkCom::TpkCom(const TMemwireVariant& Variant, const std::string& Path)
    : TCom(Path, Variant.Build), m_variant(Variant) {}

std::unique_ptr<TpkCom> TpkCom::Create(const TMemwireVariant& Variant, const std::string& Path,
                                       uint32_t BaudRate) {
    // The constructor is private, so make_unique cannot be used here. The pointer owns the port
    // from the start, and each early return below releases it.
    std::unique_ptr<TpkCom> port(new TpkCom(Variant, Path));
    if (!port->IsOpen()) return nullptr;
    port->m_normal = SessionTimeouts(Variant, BaudRate, false);
    port->m_polling = SessionTimeouts(Variant, BaudRate, true);
    TLineSettings line;
    line.BaudRate = BaudRate;
    if (!port->SetCommState(line) || !port->SetTimeouts(port->m_normal)) return nullptr;
    return port;
}

bool TpkCom::Transact(const TSessionArgs& Args, std::string* Answer) {
    if (Args.Cmd.empty() || Args.Resp.empty() || (!Args.Code.empty() && Args.Code.size() != 4)) {
        ResultCode = maBadArguments;
        return false;
    }
    const bool polling = m_variant.SessionFlags && (Args.Flags & SESSION_POLL_REPLY);
    for (int attempt = 1;; ++attempt) {
        if (DoSession(Args, Answer)) return true;
        if (attempt >= kAttempts) return false;
        // While polling, a read failure can simply mean that no reply has begun, so control goes
        // back to the caller instead of trying again. Other failures mean that a reply came and
        // was refused, or that the write failed.
        if (m_variant.Retry == TRetryRule::ReadFailureOnly &&
            (ResultCode != maReadError || polling))
            return false;
    }
}

bool TpkCom::DoSession(const TSessionArgs& Args, std::string* Answer) {
    const bool flags = m_variant.SessionFlags;
    const bool polling = flags && (Args.Flags & SESSION_POLL_REPLY);
    // Purging must come before the write, so that leftovers of an earlier exchange are not taken
    // for this reply. A polling call skips it, because the reply it came for may already be
    // waiting in the port.
    if (flags && !polling) Purge();
    if (!polling) {
        const std::string request = Args.Cmd + Args.Code + Args.Data + kCR;
        if (!Write(request.data(), static_cast<uint32_t>(request.size()))) {
            ResultCode = maWriteError;
            return false;
        }
    }
    // With both flags set nothing is written or read, and the result is still maOK.
    if (flags && (Args.Flags & SESSION_SEND_ONLY)) {
        ResultCode = maOK;
        return true;
    }
    std::string line;
    ResultCode = ReadReply(polling, line);
    if (ResultCode == maOK) ResultCode = CheckReply(Args, line, Answer != nullptr);
    if (ResultCode != maOK) return false;
    // CheckReply has matched Resp at the start of the line, so this position lies within the line
    // even when any length is allowed.
    if (Answer) *Answer = line.substr(Args.Resp.size());
    return true;
}

uint8_t TpkCom::ReadReply(bool Polling, std::string& Line) {
    // Set anew for each reply, because a poll that found nothing leaves the short time-outs on the
    // port.
    if (m_variant.SessionFlags) SetTimeouts(Polling ? m_polling : m_normal);
    Line.clear();
    for (size_t i = 0; i < kMaxReply; ++i) {
        char c = 0;
        if (!Read(&c, 1)) return maReadError;
        // Once the first byte is in, the reply has begun and its remaining bytes get the normal
        // waiting time.
        if (Polling && i == 0) SetTimeouts(m_normal);
        if (!Accepted(c)) return maBadCharacter;
        if (c == kCR) return maOK;
        Line += c;
    }
    return maTooLong;
}

uint8_t TpkCom::CheckReply(const TSessionArgs& Args, const std::string& Line,
                           bool AnswerWanted) const {
    // Refusals are recognised before the length check; a bare "0C" would otherwise usually be
    // reported as a wrong length.
    const std::string head = Line.substr(0, 2);
    if (head == kWrongCodeReply) return maWrongCode;
    if (m_variant.OutOfRangeReply && head == kOutOfRangeReply) return maOutOfRange;
    const bool anyLength = m_variant.SessionFlags && (Args.Flags & SESSION_ANY_LENGTH);
    if (!anyLength) {
        const size_t respLen = Args.Resp.size();
        if (!AnswerWanted && Line.size() < respLen) return maWrongLength;
        // AnsLen does not count the response code: "08" with AnsLen 8 needs a line of 10
        // characters. The sum is made in 64 bits so that a large AnsLen cannot overflow.
        if (AnswerWanted &&
            static_cast<int64_t>(Line.size()) != static_cast<int64_t>(respLen) + Args.AnsLen)
            return maWrongLength;
    }
    if (Line.compare(0, Args.Resp.size(), Args.Resp) != 0) return maWrongResponse;
    const int32_t n = EchoLength(Args);
    if (n > 0) {
        const size_t count = static_cast<size_t>(n);
        // For command "01" with Data "123456" under DataMinus01, count is 4 and "1234" must follow
        // the response code. Both substr calls stop at the end of their text, so a short echo
        // gives a mismatch, not an exception.
        const std::string echo =
            Line.size() > Args.Resp.size() ? Line.substr(Args.Resp.size(), count) : std::string();
        if (echo != Args.Data.substr(0, count)) return maEchoMismatch;
    }
    return maOK;
}

// The result may be zero or negative, for example -1 for command "05" with one character of Data
// under PerCommand; CheckReply then compares nothing.
int32_t TpkCom::EchoLength(const TSessionArgs& Args) const {
    const auto dataLen = static_cast<int32_t>(Args.Data.size());
    switch (m_variant.Echo) {
    case TEchoRule::DataMinus01:
        return Args.Cmd == "01" ? dataLen - 2 : dataLen;
    case TEchoRule::PerCommand: {
        int32_t n = Args.Cmd == "1E" ? 4 : dataLen;
        if (Args.Cmd == "01" || Args.Cmd == "05" || Args.Cmd == "15") n -= 2;
        return n;
    }
    case TEchoRule::CompareLength:
        return Args.CmpLen == -1 ? dataLen : Args.CmpLen;
    }
    return dataLen;
}

// CR must be in each set, since ReadReply tests a byte here before it looks for the end of the
// line. Lower-case hex digits pass only under Any.
bool TpkCom::Accepted(char C) const {
    const bool hex = (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F');
    switch (m_variant.Charset) {
    case TReplyCharset::HexUpper:
        return hex || C == kCR;
    case TReplyCharset::HexUpperDot:
        return hex || C == kCR || C == '.';
    case TReplyCharset::Any:
        return true;
    }
    return false;
}
