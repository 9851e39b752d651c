// Memnet's reply reading on the bytes a network device sends. The target is the device: it
// accepts the library's TCP connection, has the input's reply stream waiting on it, and
// ends the stream, so that no read waits for the time-out.
//
// Input: a flags byte, a command byte and an answer-length byte, then the reply stream, in
// which every "??" stands for the sequence number of the session's first request (the
// device cannot know it before the request comes). With CIPHER_WRAP the stream is the
// plain text of one enciphered frame.
#include "FuzzSupport.h"

#include "MemnetFrame.h"
#include "PMAoNComm.h"
#include "platform/ShortString.h"
#include "protocols/common/HexText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uint8_t CIPHERED = 0x01;    // the connection uses the cipher
constexpr uint8_t CIPHER_WRAP = 0x02; // the stream is enciphered into one frame
constexpr uint8_t NO_ANSWER = 0x04;   // the caller wants no answer
constexpr size_t MAX_STREAM = 8192;

const uint8_t KEY[memnet::KEY_LEN] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
                                      0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

// Requests as the programs make them: read (the echo two characters short), write,
// version, and one with an access code.
const fuzz::TRequest REQUESTS[] = {
    {"01", "02", "", "00100020"},
    {"03", "04", "", "0010A1B2C3"},
    {"07", "08", "", ""},
    {"05", "06", "1234", "0040"},
};

// The listening socket of the device, on a loopback port of its own.
class TListener {
public:
    TListener() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            listen(m_fd, 4) != 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len))
            fuzz::Fail("no loopback listener");
        m_port = ntohs(addr.sin_port);
    }
    int Accept() const { return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }
    uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// The library's sequence counter starts at 0 and moves once a request; the device follows
// it by counting the request frames it receives.
uint8_t g_lastSequence = 0;

size_t CountFrames(const std::string& Received) {
    size_t frames = 0;
    for (size_t at = 0; at + memnet::HEADER_LEN <= Received.size();) {
        uint32_t length = 0;
        if (Received.compare(at, 2, memnet::FRAME_START) != 0 ||
            !ParseHexText(Received.substr(at + 2, 4), length))
            fuzz::Fail("the library sent a malformed frame");
        at += 6 + length;
        ++frames;
    }
    return frames;
}

std::string ReadAll(int Fd) {
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = read(Fd, buf, sizeof buf)) > 0;)
        all.append(buf, static_cast<size_t>(n));
    return all;
}

std::string ReplyStream(std::string Stream, uint8_t Flags) {
    const std::string sequence = memnet::Hex(uint8_t(g_lastSequence + 1), 2);
    for (size_t at = 0; (at = Stream.find("??", at)) != std::string::npos; at += 2)
        Stream.replace(at, 2, sequence);
    if (Flags & CIPHER_WRAP) return memnet::EncipherFrame(Stream, KEY);
    return Stream;
}

void WriteAll(int Fd, const std::string& Bytes) {
    for (size_t done = 0; done < Bytes.size();) {
        const ssize_t n = write(Fd, Bytes.data() + done, Bytes.size() - done);
        if (n <= 0) fuzz::Fail("the reply stream could not be sent");
        done += static_cast<size_t>(n);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const TListener listener;
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const fuzz::TRequest& request = REQUESTS[in.ConsumeIntegral<uint8_t>() % std::size(REQUESTS)];
    const auto ansLen = in.ConsumeIntegral<uint8_t>();
    const std::string stream = ReplyStream(in.ConsumeBytesAsString(MAX_STREAM), flags);

    TConnectionParams params{};
    SetShortString(params.Host, "127.0.0.1");
    params.RemotePort = listener.Port();
    params.Flags = CONN_TCP | ((flags & CIPHERED) ? CONN_TWOFISH : 0);
    params.Timeout = 1;
    std::memcpy(params.Key, KEY, sizeof KEY);
    int device = -1;
    {
        memnet::TpkCom3 connection(params);
        device = listener.Accept();
        if (device < 0) fuzz::Fail("no connection from the library");
        WriteAll(device, stream);
        shutdown(device, SHUT_WR);

        std::string answer = "unchanged";
        std::string* wanted = (flags & NO_ANSWER) ? nullptr : &answer;
        const bool ok = connection.Transact(request.Cmd, request.Resp, request.Code, ansLen,
                                            request.Data, wanted);
        if (ok != (connection.ResultCode == maOK)) fuzz::Fail("success and result code disagree");
        if (!ok && answer != "unchanged") fuzz::Fail("a failed exchange changed the answer");
        if (ok && wanted && answer.size() != ansLen) fuzz::Fail("an answer of the wrong length");
    }
    // The library has closed its end: what it sent is all there.
    g_lastSequence = uint8_t(g_lastSequence + CountFrames(ReadAll(device)));
    close(device);
    return 0;
}
