/*
 * Plays a memory-access device on a loopback socket, served by one worker thread from construction
 * to destruction. The constructor opens the sockets and a wake pipe and then starts the thread; a
 * byte in that pipe ends it. Each request frame is recorded, deciphered if its marker says so,
 * carried out on the memory image and wrapped into one or more reply frames, where most faults are
 * made. The lock guards the fault, the frame records and the memory, which callers share with the
 * worker; the options stay fixed and are read without it.
 */
#include "NetDeviceSim.h"

#include "MemnetFrame.h"
#include "protocols/common/HexText.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace sim {

namespace {

constexpr size_t MEMORY_SIZE = 0x10000;
constexpr size_t OVERSIZED_BODY = 1030;
constexpr size_t UNALIGNED_CIPHER_BODY = 17;
constexpr const char* UNKNOWN_COMMAND_REPLY = "FF";
constexpr const char* ACCESS_DENIED = "0C";
// Sent as separate pieces because 80 * 1024 = 81920 bytes would not fit into one UDP datagram.
constexpr size_t FLOOD_PIECES = 80;
constexpr size_t FLOOD_PIECE = 1024;

sockaddr_in LoopbackAddress(const std::string& address) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
        (ntohl(a.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error("the simulator speaks on loopback only");
    return a;
}

int BoundSocket(int type, const std::string& address) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    const sockaddr_in a = LoopbackAddress(address);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    return fd;
}

// Gives 0 when the text is too short or ParseHexText refuses it, so callers cannot tell a bad
// field from a real zero.
unsigned HexAt(const std::string& text, size_t pos, size_t digits) {
    uint32_t v = 0;
    if (pos + digits > text.size() || !ParseHexText(text.substr(pos, digits), v)) return 0;
    return v;
}

// The reset to -1 makes a second call, or one on a descriptor never opened, do nothing.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

} // namespace

// Where replies to a request go. Over TCP the descriptor belongs to ServeTcp, which closes it;
// over UDP it is the shared device socket and must not be closed through the peer.
struct NetDeviceSim::Peer {
    int fd = -1;     // UDP: the device socket; TCP: the connection
    bool udp = true; // UDP replies go to `from`
    sockaddr_in from{};
};

NetDeviceSim::NetDeviceSim(Options options)
    : m_options(std::move(options)), m_memory(MEMORY_SIZE, 0) {
    const bool udp = m_options.transport == Transport::Udp;
    m_socket = BoundSocket(udp ? SOCK_DGRAM : SOCK_STREAM, m_options.address);
    try {
        // Only UDP needs the second socket. A TCP reply stays on its connection, so ForeignSender
        // changes nothing there.
        if (udp)
            m_foreignSocket = BoundSocket(SOCK_DGRAM, m_options.foreignAddress);
        else if (listen(m_socket, 4) != 0)
            throw std::runtime_error("listen failed");
        // Reads back the port that the system chose, for Port().
        sockaddr_in a{};
        socklen_t len = sizeof a;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        if (pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        // Started last, because the worker uses the sockets and the pipe at once.
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        // The destructor does not run when a constructor throws, so the descriptors are closed by
        // hand.
        CloseFd(m_socket);
        CloseFd(m_foreignSocket);
        CloseFd(m_wake[0]);
        CloseFd(m_wake[1]);
        throw;
    }
}

NetDeviceSim::~NetDeviceSim() {
    const char stop = 0;
    // The byte makes the pipe readable, which wakes poll in the worker. The join comes before the
    // closing below because the worker still polls these descriptors.
    if (write(m_wake[1], &stop, 1) == 1)
        m_thread.join();
    else
        m_thread.detach();
    CloseFd(m_socket);
    CloseFd(m_foreignSocket);
    CloseFd(m_wake[0]);
    CloseFd(m_wake[1]);
}

// HandleFrame copies the fault as a frame comes in, so a change counts from the next frame on.
void NetDeviceSim::SetFault(Fault fault) {
    std::lock_guard guard(m_lock);
    m_fault = fault;
}

std::vector<std::string> NetDeviceSim::Frames() const {
    std::lock_guard guard(m_lock);
    return m_frames;
}

std::vector<std::string> NetDeviceSim::PlainFrames() const {
    std::lock_guard guard(m_lock);
    return m_plainFrames;
}

std::vector<uint8_t> NetDeviceSim::Memory() const {
    std::lock_guard guard(m_lock);
    return m_memory;
}

// Bytes past the end of the memory are dropped, while a write command wraps around: two bytes at
// 0xFFFF store only the first here.
void NetDeviceSim::SetMemory(size_t address, const std::vector<uint8_t>& bytes) {
    std::lock_guard guard(m_lock);
    for (size_t i = 0; i < bytes.size() && address + i < m_memory.size(); ++i)
        m_memory[address + i] = bytes[i];
}

void NetDeviceSim::Run() {
    if (m_options.transport == Transport::Udp)
        ServeUdp();
    else
        ServeTcp();
}

void NetDeviceSim::ServeUdp() {
    std::string datagram(65536, '\0');
    for (;;) {
        // Rebuilt each round with revents at 0, so a poll interrupted by a signal falls through to
        // the next round.
        pollfd p[2] = {{m_wake[0], POLLIN, 0}, {m_socket, POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) return;
        if (p[0].revents != 0) return;
        if (p[1].revents == 0) continue;
        Peer peer;
        peer.fd = m_socket;
        socklen_t len = sizeof peer.from;
        const ssize_t n = recvfrom(m_socket, datagram.data(), datagram.size(), 0,
                                   reinterpret_cast<sockaddr*>(&peer.from), &len);
        if (n > 0) HandleFrame(datagram.substr(0, static_cast<size_t>(n)), peer);
    }
}

void NetDeviceSim::ServeTcp() {
    Peer peer;
    peer.udp = false;
    std::string stream;
    for (;;) {
        pollfd p[3] = {{m_wake[0], POLLIN, 0}, {m_socket, POLLIN, 0}, {peer.fd, POLLIN, 0}};
        if (poll(p, peer.fd >= 0 ? 3 : 2, -1) < 0 && errno != EINTR) break;
        if (p[0].revents != 0) break;
        // One connection at a time: a new one replaces the old, and the stream is cleared so that
        // half a frame is not joined to the newcomer's bytes.
        if (p[1].revents != 0) {
            CloseFd(peer.fd);
            peer.fd = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            stream.clear();
        }
        if (peer.fd < 0 || p[2].revents == 0) continue;
        char chunk[4096];
        const ssize_t n = recv(peer.fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            CloseFd(peer.fd);
            continue;
        }
        stream.append(chunk, static_cast<size_t>(n));
        // Whole frames off the front of the stream.
        for (;;) {
            const auto start = stream.find(memnet::FRAME_START);
            if (start == std::string::npos || stream.size() - start < memnet::HEADER_LEN) break;
            stream.erase(0, start);
            // The length field counts two header characters along with the body: "001A" is 26, so
            // 24 characters follow the header. A field that is not hex counts as 0; the stub is
            // then recorded, refused by HandleFrame and erased, so the loop still moves on.
            const size_t total = memnet::HEADER_LEN - 2 + HexAt(stream, 2, 4);
            if (stream.size() < total) break;
            HandleFrame(stream.substr(0, total), peer);
            stream.erase(0, total);
        }
    }
    CloseFd(peer.fd);
}

void NetDeviceSim::HandleFrame(const std::string& frame, Peer& peer) {
    Fault fault;
    {
        // The lock is held only for the copy and the record. Respond takes it again, and a
        // std::mutex must not be locked twice by one thread.
        std::lock_guard guard(m_lock);
        m_frames.push_back(frame);
        fault = m_fault;
    }
    if (frame.size() < memnet::HEADER_LEN || !frame.starts_with(memnet::FRAME_START)) return;
    const bool ciphered = frame.substr(6, 2) == memnet::MARKER_CIPHER;
    std::string plain = frame;
    if (ciphered) {
        // Without a key a ciphered frame gets no reply and shows up in Frames() only.
        if (!m_options.key) return;
        plain = frame.substr(memnet::HEADER_LEN);
        memnet::DecryptBlocks(reinterpret_cast<uint8_t*>(plain.data()), plain.size(),
                              m_options.key->data());
        // The deciphered text is a frame with a header of its own, whose length cuts off whatever
        // follows it. A bad inner length leaves less than a header, so the body below is empty and
        // no reply goes out.
        plain = plain.substr(0, memnet::HEADER_LEN - 2 + HexAt(plain, 2, 4));
    }
    {
        std::lock_guard guard(m_lock);
        m_plainFrames.push_back(plain);
    }
    // Body: sequence, "07", "+", request line, "|".
    const std::string body = plain.substr(std::min(plain.size(), memnet::HEADER_LEN));
    // The shortest body has 6 characters: sequence (2), "07+" (3) and "|" (1). Taking these off
    // "0507+0100100002|" leaves the request "0100100002".
    if (body.size() < 6 || body.substr(2, 3) != "07+" || body.back() != memnet::BODY_END) return;
    // The request is carried out before the fault takes effect, so a write changes the memory even
    // under Silence.
    const std::string line = Respond(body.substr(5, body.size() - 6));
    for (const std::string& reply : BuildReplies(body.substr(0, 2), line, ciphered, fault)) {
        const size_t half = fault == Fault::SplitReply ? reply.size() / 2 : reply.size();
        for (size_t pos = 0; pos < reply.size(); pos += half) {
            const std::string piece = reply.substr(pos, half);
            if (peer.udp) {
                const int fd = fault == Fault::ForeignSender ? m_foreignSocket : m_socket;
                sendto(fd, piece.data(), piece.size(), 0,
                       reinterpret_cast<const sockaddr*>(&peer.from), sizeof peer.from);
            } else {
                // MSG_NOSIGNAL turns a connection closed by the client into an error instead of a
                // SIGPIPE that would end the process.
                send(peer.fd, piece.data(), piece.size(), MSG_NOSIGNAL);
            }
        }
    }
}

// The device: version, memory read ("01") and memory write ("00").
std::string NetDeviceSim::Respond(const std::string& line) {
    const std::string cmd = line.substr(0, 2);
    std::string rest = line.substr(std::min<size_t>(2, line.size()));
    // When a code is set, each command must carry it, the version command included. It is stripped
    // here, so the fields below start at index 0.
    if (!m_options.accessCode.empty()) {
        if (!rest.starts_with(m_options.accessCode)) return ACCESS_DENIED;
        rest = rest.substr(m_options.accessCode.size());
    }
    std::lock_guard guard(m_lock);
    if (cmd == "07") return "08" + memnet::Hex(m_options.deviceType, 2) + m_options.version;
    const unsigned address = HexAt(rest, 0, 4);
    if (cmd == "01") {
        // All digits after the four of the address form the count: "00100002" reads 2 bytes from
        // 0x0010. The min keeps the subtraction from wrapping when fewer than four characters are
        // left.
        const unsigned count = HexAt(rest, 4, rest.size() - std::min<size_t>(4, rest.size()));
        std::string reply = "02" + rest.substr(0, 4);
        for (unsigned i = 0; i < count; ++i)
            reply += memnet::Hex(m_memory[(address + i) % MEMORY_SIZE], 2);
        return reply;
    }
    if (cmd == "00") {
        // Two digits make a byte, from index 4 on: "0010AB01" stores 0xAB at 0x0010 and 0x01 at
        // 0x0011, wrapping past the top. An odd last digit is echoed but not stored.
        for (size_t i = 4; i + 1 < rest.size(); i += 2)
            m_memory[(address + (i - 4) / 2) % MEMORY_SIZE] =
                static_cast<uint8_t>(HexAt(rest, i, 2));
        return "02" + rest;
    }
    return UNKNOWN_COMMAND_REPLY;
}

// Each string returned is sent on its own, so over UDP it is at least one datagram.
std::vector<std::string> NetDeviceSim::BuildReplies(const std::string& sequence,
                                                    const std::string& line, bool ciphered,
                                                    Fault fault) const {
    const auto plainReply = [](const std::string& seq, const std::string& text) {
        return memnet::BuildFrame(memnet::MARKER_PLAIN, seq + "07-" + text + "|");
    };
    const auto reply = [&](const std::string& seq, const std::string& text) {
        const std::string plain = plainReply(seq, text);
        return ciphered ? Envelope(plain) : plain;
    };
    switch (fault) {
    case Fault::Silence:
        return {};
    case Fault::StaleSequence:
        // Adding 255 modulo 256 steps back by one without going negative: 5 becomes 4, and 0
        // becomes 255.
        return {reply(memnet::Hex((HexAt(sequence, 0, 2) + 255) % 256, 2), line),
                reply(sequence, line)};
    case Fault::WrongMarker:
        return {ciphered ? plainReply(sequence, line) : Envelope(plainReply(sequence, line))};
    case Fault::OversizedBody:
        // The filler is 6 short because sequence, "07-" and "|" fill the rest: 1024 + 6 = 1030.
        return {memnet::BuildFrame(memnet::MARKER_PLAIN,
                                   sequence + "07-" + std::string(OVERSIZED_BODY - 6, '0') + "|")};
    case Fault::CipherNotBlocks:
        return {memnet::BuildFrame(memnet::MARKER_CIPHER, std::string(UNALIGNED_CIPHER_BODY, 'A'))};
    case Fault::NonHex: {
        std::string bad = line.empty() ? "x" : line;
        bad.back() = 'x';
        return {reply(sequence, bad)};
    }
    case Fault::AccessDenied:
        return {reply(sequence, ACCESS_DENIED)};
    case Fault::WrongEcho: {
        std::string bad = line;
        // Index 2 is the first character after the response code. The swap always yields a
        // different digit; a bare two-character code stays as it is.
        if (bad.size() > 2) bad[2] = bad[2] == '0' ? '1' : '0';
        return {reply(sequence, bad)};
    }
    case Fault::NoiseFirst:
        // The last stray "P" touches the frame's own "PG", so a reader that has seen "P" must be
        // ready to start over at the next one.
        return {"zPxP" + reply(sequence, line)};
    case Fault::BadLengthFirst:
        // "0X1A" looks like a prefixed hex number, which strtol would accept in base 16, so it
        // tests for strict digit checking.
        return {"PG0X1A00" + sequence + "07-" + line + "|", reply(sequence, line)};
    case Fault::FloodFirst: {
        std::vector<std::string> replies(FLOOD_PIECES, std::string(FLOOD_PIECE, 'z'));
        replies.push_back(reply(sequence, line));
        return replies;
    }
    case Fault::BadInnerLength: {
        std::string plain = plainReply(sequence, line);
        // Spoils the length before enciphering, so the outer header stays correct and the error
        // appears only after deciphering.
        plain.replace(2, 4, "ZZZZ");
        return {Envelope(plain)};
    }
    // The last two change how the reply is sent, not its text; HandleFrame sees to them.
    case Fault::None:
    case Fault::ForeignSender:
    case Fault::SplitReply:
        break;
    }
    return {reply(sequence, line)};
}

std::string NetDeviceSim::Envelope(const std::string& plainFrame) const {
    // A default key stands in when none is set, since WrongMarker and BadInnerLength build an
    // envelope even for a device without a cipher.
    const Key key = m_options.key.value_or(Key{});
    return memnet::EncipherFrame(plainFrame, key.data());
}

} // namespace sim
