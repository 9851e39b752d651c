/*
 * Runs one command and its reply with the device on top of TCom. Transact checks the arguments and
 * repeats DoSession until it succeeds or the attempts run out. Each session takes a new sequence
 * number, sends a frame and reads until a frame with that number comes back, then checks its
 * length, reply code and echoed data. ResultCode keeps the outcome of the last session. When
 * Ciphered() holds, frames are enciphered on the way out and opened on the way in.
 */
#include "PMAoNComm.h"

#include "MemnetFrame.h"
#include "protocols/common/HexText.h"
#include "protocols/common/LibTools.h"

namespace memnet {

namespace {

// One counter for the life of the loaded library, across connections.
uint8_t g_sequence = 0;

// The device's reply to a wrong access code.
constexpr std::string_view WRONG_CODE_REPLY = "0C";
// The memory read, whose echo leaves out the last two data characters.
constexpr std::string_view READ_COMMAND = "01";
constexpr int64_t READ_ECHO_SHORTER = 2;

// "07", "+" and "|" around the request line; "07", "-" and "|" around the reply line.
constexpr size_t BODY_FRAMING = 2 + BODY_TAG.size() + 2;

// Predicts the length field before anything is built. A line of 2 characters gives 2 + 6 + 2 = 10
// plain; ciphered, the whole frame of 16 is one block and the field is 18.
bool FrameFits(size_t lineLen, bool ciphered) {
    size_t field = MARKER_PLAIN.size() + BODY_FRAMING + lineLen;
    if (ciphered) {
        const size_t plain = FRAME_START.size() + 4 + field;
        field = MARKER_CIPHER.size() + (plain + CIPHER_BLOCK - 1) / CIPHER_BLOCK * CIPHER_BLOCK;
    }
    return field <= MAX_LENGTH_FIELD;
}

} // namespace

TpkCom3::TpkCom3(const TConnectionParams& params)
    : TCom(params),
      m_delay(static_cast<uint16_t>(LibSettings().File.ReadInteger("Port", "Delay", 0))) {}

bool TpkCom3::Transact(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                       int32_t AnsLen, const std::string& Data, std::string* Answer) {
    if (Cmd.empty() || Resp.empty() || (!Code.empty() && Code.size() != 4) ||
        !FrameFits(Cmd.size() + Code.size() + Data.size(), Ciphered())) {
        ResultCode = maBadArguments;
        return false;
    }
    // Every kind of session failure is tried again, a wrong access code included.
    for (int attempt = 0; attempt < SESSION_ATTEMPTS; ++attempt)
        if (DoSession(Cmd, Resp, Code, AnsLen, Data, Answer)) return true;
    return false;
}

bool TpkCom3::DoSession(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                        int32_t AnsLen, const std::string& Data, std::string* Answer) {
    // Wraps from 255 to 0. A new number per attempt lets ReadReply skip a late answer to an
    // earlier one.
    ++g_sequence;
    m_sequence = Hex(g_sequence, 2);
    std::string request = Cmd + Code + Data;
    const bool sent = SendRequest(request);
    Wipe(request);
    if (!sent) {
        ResultCode = maWriteError;
        return false;
    }

    std::string line;
    ResultCode = ReadReply(line);
    if (ResultCode != maOK) return false;

    const auto L = static_cast<int64_t>(line.size());
    const auto respLen = static_cast<int64_t>(Resp.size());
    // With AnsLen 8 and a two-character Resp the reply must be exactly 10 long; without an Answer
    // it need only have room for Resp. The 64-bit sums keep a negative AnsLen from wrapping.
    if (Answer ? L != respLen + AnsLen : L < respLen) {
        // The wrong-code reply is looked for only when the length does not fit.
        ResultCode = line.starts_with(WRONG_CODE_REPLY) ? maWrongCode : maWrongLength;
        return false;
    }
    if (!line.starts_with(Resp)) {
        ResultCode = maWrongResponse;
        return false;
    }
    // Data "123404" with the read command compares only "1234"; other commands must get all of
    // Data back.
    const auto echo =
        static_cast<int64_t>(Data.size()) - (Cmd == READ_COMMAND ? READ_ECHO_SHORTER : 0);
    if (echo > 0) {
        const auto n = static_cast<size_t>(echo);
        if (line.compare(Resp.size(), n, Data, 0, n) != 0) {
            ResultCode = maEchoMismatch;
            return false;
        }
    }
    if (Answer) *Answer = line.substr(Resp.size(), static_cast<size_t>(AnsLen));
    ResultCode = maOK;
    return true;
}

// With sequence "01" and line "07" the plain frame is "PG000A000107+07|".
bool TpkCom3::SendRequest(const std::string& line) {
    std::string body = m_sequence;
    body += BODY_TAG;
    body += REQUEST_SIGN;
    body += line;
    body += BODY_END;
    std::string frame = BuildFrame(MARKER_PLAIN, body);
    Wipe(body);
    if (Ciphered()) {
        std::string plain = std::move(frame);
        frame = EncipherFrame(plain, Params().Key);
        Wipe(plain);
    }
    const bool ok = Write(frame);
    Wipe(frame);
    return ok;
}

bool TpkCom3::FindStart() {
    char previous = 0;
    char c;
    for (;;) {
        if (!Read(&c, 1)) return false;
        if (previous == FRAME_START[0] && c == FRAME_START[1]) return true;
        // Keeping each character lets "PPG" still be found as a start.
        previous = c;
    }
}

// Reads frames until the reply to the current sequence number; skips the others.
int32_t TpkCom3::ReadReply(std::string& line) {
    for (;;) {
        if (!FindStart()) return maReadError;
        char header[6];
        if (!Read(header, sizeof header)) return maReadError;
        uint32_t length = 0;
        // An unreadable or too short length says nothing of where the frame ends: look for
        // the next start.
        if (!ParseHexText(std::string(header, 4), length) || length < MARKER_PLAIN.size()) continue;
        const size_t bodyLen = length - MARKER_PLAIN.size();
        if (bodyLen > MAX_BODY) return maTooLong;
        std::string body(bodyLen, '\0');
        if (bodyLen > 0 && !Read(body.data(), bodyLen)) return maReadError;
        std::string marker(header + 4, 2);

        if (Ciphered()) {
            // When ciphering is on, plain frames are passed over.
            if (marker != MARKER_CIPHER) continue;
            const int32_t opened = OpenEnvelope(marker, body);
            if (opened != maOK) return opened;
        }

        // The size test comes first because later tests index into the body. "0107-0804|" passes
        // for sequence "01" and leaves the line "0804".
        const bool isReply = marker == MARKER_PLAIN && body.size() >= 6 &&
                             body.starts_with(m_sequence) &&
                             std::string_view(body).substr(2, 2) == BODY_TAG &&
                             body[4] == REPLY_SIGN && body.back() == BODY_END;
        if (!isReply) continue;
        line = body.substr(5, body.size() - 6);
        Wipe(body);
        if (!line.empty() && !IsUpperHex(line)) return maBadCharacter;
        return maOK;
    }
}

// Deciphers an "01" body and puts the inner frame's marker and body in place of the outer.
int32_t TpkCom3::OpenEnvelope(std::string& marker, std::string& body) {
    if (body.size() % CIPHER_BLOCK != 0) return maBadStructure;
    DecryptBlocks(reinterpret_cast<uint8_t*>(body.data()), body.size(), Params().Key);
    uint32_t length = 0;
    // The inner frame must fit in what was deciphered, and the padding after it is dropped. A
    // length of 15 in 32 bytes uses 21 of them and leaves 11 blanks behind.
    const bool ok = body.size() >= HEADER_LEN && body.starts_with(FRAME_START) &&
                    ParseHexText(body.substr(2, 4), length) && length >= MARKER_PLAIN.size() &&
                    HEADER_LEN + length - MARKER_PLAIN.size() <= body.size();
    if (!ok) {
        Wipe(body);
        return maBadStructure;
    }
    marker = body.substr(6, 2);
    std::string inner = body.substr(HEADER_LEN, length - MARKER_PLAIN.size());
    Wipe(body);
    body = std::move(inner);
    return maOK;
}

} // namespace memnet
