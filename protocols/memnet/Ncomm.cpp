/*
 * Carries bytes to and from one device over TCP or UDP, with reads that give up at a deadline. The
 * constructor resolves the host and opens a non-blocking socket, so that waiting on it happens in
 * poll. In TCP mode Read takes bytes straight from the socket. In UDP mode a listener thread
 * appends datagrams to a buffer under m_lock, and Read takes them from there, so datagram borders
 * disappear for the reader. The destructor stops that thread before the socket closes.
 */
#include "Ncomm.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace memnet {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_TIMEOUT_S = 2;
constexpr int MAX_PORT = 65535;
// Large enough for any datagram.
constexpr size_t DATAGRAM_MAX = 65536;
// Consumed bytes kept at the front of the receive buffer before it is compacted.
constexpr size_t COMPACT_AFTER = 4096;
// Unread bytes kept at most; a flood of datagrams drops the oldest. Far above one reply.
constexpr size_t MAX_UNREAD = 0x10000;

// An override counts only as a whole number from 1 to 1000000; anything else leaves the second at
// 1000 ms.
std::chrono::milliseconds SecondLength() {
    if (const char* env = std::getenv(SECOND_MS_VARIABLE)) {
        char* end = nullptr;
        const long ms = std::strtol(env, &end, 10);
        if (end != env && *end == '\0' && ms > 0 && ms <= 1000000)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(1000);
}

sockaddr_in Resolve(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list)
        throw std::runtime_error("host does not resolve");
    sockaddr_in addr{};
    std::memcpy(&addr, list->ai_addr, sizeof addr);
    freeaddrinfo(list);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

bool ValidPort(int32_t port, bool zeroAllowed) {
    return port <= MAX_PORT && (port > 0 || (zeroAllowed && port == 0));
}

// Milliseconds left until `deadline`, for poll.
int Remaining(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, Remaining(deadline));
        // Errors and hang-ups also count as ready, so the caller learns the outcome from its next
        // call on the socket.
        if (n > 0) return true;
        // A signal only restarts the wait, with the remaining time worked out afresh.
        if (n == 0 || errno != EINTR) return false;
    }
}

} // namespace

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

// A Timeout of 0 stands for 2 seconds, and the unit can be shortened: 5 with a second of 100 ms
// waits 500 ms.
TCom::TCom(const TConnectionParams& params)
    : m_params(params),
      m_timeout((params.Timeout == 0 ? DEFAULT_TIMEOUT_S : params.Timeout) * SecondLength()),
      m_tcp((params.Flags & CONN_TCP) != 0) {
    try {
        if (!ValidPort(params.RemotePort, false)) throw std::runtime_error("bad remote port");
        m_remote = Resolve(GetShortString(params.Host), params.RemotePort);
        if (m_tcp)
            ConnectTcp();
        else
            StartUdp();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the parameters, which hold the
        // key, are wiped here.
        explicit_bzero(&m_params, sizeof m_params);
        throw;
    }
}

TCom::~TCom() {
    if (m_listener.joinable()) {
        const char stop = 0;
        // One byte in the pipe wakes the listener out of its endless poll; without it join could
        // wait forever.
        while (write(m_wakeWrite.get(), &stop, 1) < 0 && errno == EINTR) {
        }
        m_listener.join();
    }
    explicit_bzero(&m_params, sizeof m_params);
}

void TCom::ConnectTcp() {
    m_socket = UniqueFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (m_socket.get() < 0) throw std::runtime_error("no socket");
    const auto deadline = Clock::now() + m_timeout;
    if (connect(m_socket.get(), reinterpret_cast<const sockaddr*>(&m_remote), sizeof m_remote) == 0)
        return;
    // A non-blocking connect normally reports EINPROGRESS, and the socket turns writable once the
    // attempt has ended, well or badly.
    if (errno != EINPROGRESS || !WaitFor(m_socket.get(), POLLOUT, deadline))
        throw std::runtime_error("connect failed");
    // SO_ERROR tells which of the two it was.
    int error = 0;
    socklen_t len = sizeof error;
    if (getsockopt(m_socket.get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
        throw std::runtime_error("connect failed");
}

void TCom::StartUdp() {
    if (!ValidPort(m_params.LocalPort, true)) throw std::runtime_error("bad local port");
    m_socket = UniqueFd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (m_socket.get() < 0) throw std::runtime_error("no socket");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<uint16_t>(m_params.LocalPort));
    if (bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error("bind failed");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    m_wakeRead = UniqueFd(fds[0]);
    m_wakeWrite = UniqueFd(fds[1]);
    // Started last, when the socket and the pipe exist: a throw after this point would destroy a
    // running thread object, which ends the program.
    m_listener = std::thread([this] { UDPRead(); });
}

void TCom::UDPRead() {
    std::string datagram(DATAGRAM_MAX, '\0');
    for (;;) {
        pollfd p[2] = {{m_socket.get(), POLLIN, 0}, {m_wakeRead.get(), POLLIN, 0}};
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The pipe is looked at first, so shutdown wins over waiting datagrams.
        if (p[1].revents != 0) return;
        if (p[0].revents == 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_socket.get(), datagram.data(), datagram.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLen);
        // Only the address is compared; the device may answer from another port.
        if (n < 0 || from.sin_family != AF_INET || from.sin_addr.s_addr != m_remote.sin_addr.s_addr)
            continue;
        {
            std::lock_guard guard(m_lock);
            m_buffer.append(datagram.data(), static_cast<size_t>(n));
            if (m_buffer.size() - m_readPos > MAX_UNREAD) {
                // Consumed bytes go along with the oldest unread ones. With 67000 bytes stored and
                // 1000 read, the first 1464 are erased, which leaves 65536 unread and the read
                // position at 0.
                m_buffer.erase(0, m_buffer.size() - MAX_UNREAD);
                m_readPos = 0;
            }
            m_dataEvent = true;
        }
        m_dataCond.notify_one();
    }
}

bool TCom::Read(char* buf, size_t count) {
    const bool ok = m_tcp ? ReadTcp(buf, count) : ReadUdp(buf, count);
    if (!ok) TransportError = TRANSPORT_READ_FAILED;
    return ok;
}

bool TCom::ReadUdp(char* buf, size_t count) {
    const auto deadline = Clock::now() + m_timeout;
    std::unique_lock guard(m_lock);
    for (;;) {
        // Bytes are taken all at once or not at all, so a time-out here leaves the buffer as it
        // was.
        if (m_buffer.size() - m_readPos >= count) {
            std::memcpy(buf, m_buffer.data() + m_readPos, count);
            m_readPos += count;
            if (m_readPos == m_buffer.size()) {
                m_buffer.clear();
                m_readPos = 0;
            } else if (m_readPos > COMPACT_AFTER) {
                m_buffer.erase(0, m_readPos);
                m_readPos = 0;
            }
            return true;
        }
        // The flag may stem from bytes already taken, so each wake-up only leads to another look
        // at the size. It is set under the lock, so a datagram that arrives before the wait is not
        // missed.
        if (!m_dataCond.wait_until(guard, deadline, [this] { return m_dataEvent; })) return false;
        m_dataEvent = false;
    }
}

bool TCom::ReadTcp(char* buf, size_t count) {
    const auto deadline = Clock::now() + m_timeout;
    size_t got = 0;
    // Unlike the UDP read, a time-out part of the way loses the bytes already received, as they
    // have left the stream.
    while (got < count) {
        const ssize_t n = recv(m_socket.get(), buf + got, count - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(m_socket.get(), POLLIN, deadline))
            return false;
    }
    return true;
}

bool TCom::Write(std::string_view text) {
    bool ok = true;
    if (m_tcp) {
        const auto deadline = Clock::now() + m_timeout;
        size_t sent = 0;
        while (ok && sent < text.size()) {
            // MSG_NOSIGNAL turns a broken connection into an error return instead of a signal that
            // ends the program.
            const ssize_t n =
                send(m_socket.get(), text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n >= 0)
                sent += static_cast<size_t>(n);
            else if (errno != EINTR)
                ok = (errno == EAGAIN || errno == EWOULDBLOCK) &&
                     WaitFor(m_socket.get(), POLLOUT, deadline);
        }
    } else {
        ssize_t n;
        do {
            n = sendto(m_socket.get(), text.data(), text.size(), MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&m_remote), sizeof m_remote);
        } while (n < 0 && errno == EINTR);
        ok = n == static_cast<ssize_t>(text.size());
    }
    if (!ok) TransportError = TRANSPORT_WRITE_FAILED;
    return ok;
}

} // namespace memnet
