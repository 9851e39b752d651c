#pragma once
// The network transport of memory access over the network: a TCP client, or a UDP socket
// bound to the local port whose listener thread fills the receive buffer.
#include "foundation/ProtIface.h"

#include <netinet/in.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace memnet {

// Transport errors.
constexpr int32_t TRANSPORT_READ_FAILED = 7;
constexpr int32_t TRANSPORT_WRITE_FAILED = 8;

// Overrides the length of one second of the connection's time-out, in milliseconds,
// so that tests need not wait whole seconds.
constexpr const char* SECOND_MS_VARIABLE = "TOLVERN_MEMNET_SECOND_MS";

// A file descriptor closed when the object goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }
    int release();

private:
    int m_fd = -1;
};

class TCom {
public:
    // Throws std::runtime_error when the host does not resolve, the connect fails (TCP)
    // or the local port cannot be bound (UDP).
    explicit TCom(const TConnectionParams& params);
    virtual ~TCom();
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;

    // Exactly `count` bytes within the time-out, counted from the call.
    bool Read(char* buf, size_t count);
    bool Write(std::string_view text);

    int32_t TransportError = 0;

protected:
    const TConnectionParams& Params() const { return m_params; }

private:
    bool ReadTcp(char* buf, size_t count);
    bool ReadUdp(char* buf, size_t count);
    void UDPRead();
    void StartUdp();
    void ConnectTcp();

    TConnectionParams m_params;
    std::chrono::milliseconds m_timeout;
    // The device, resolved once: only datagrams from its address are accepted.
    sockaddr_in m_remote{};
    UniqueFd m_socket;
    bool m_tcp = false;

    // UDP: the listener thread, woken for shutdown through the pipe.
    UniqueFd m_wakeRead;
    UniqueFd m_wakeWrite;
    std::thread m_listener;
    std::mutex m_lock;
    std::condition_variable m_dataCond;
    bool m_dataEvent = false;
    std::string m_buffer;
    size_t m_readPos = 0;
};

} // namespace memnet
