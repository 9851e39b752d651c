#pragma once
// A simulated network device: speaks memory access in "PG" frames on loopback UDP or TCP,
// with or without the cipher, keeps a memory image, records what it received and injects
// faults on request. Runs on a thread of its own.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class NetDeviceSim {
public:
    enum class Transport { Udp, Tcp };
    // Faults apply to every request while set, so they repeat on each retry.
    enum class Fault {
        None,
        Silence,         // no reply
        ForeignSender,   // the reply comes from another loopback address (UDP)
        StaleSequence,   // a reply with the previous sequence number before the right one
        WrongMarker,     // plain reply to a ciphered request, ciphered reply to a plain one
        OversizedBody,   // a reply whose body has 1030 characters
        CipherNotBlocks, // an "01" reply whose body has 17 bytes
        NonHex,          // a reply line with a character that is not a hex digit
        AccessDenied,    // "0C" in place of the reply line
        WrongEcho,       // the first echoed character altered
        NoiseFirst,      // stray bytes and a lone "P" before the reply frame
        SplitReply,      // the reply frame in two pieces (two datagrams, two writes)
        BadLengthFirst,  // a frame with a non-hex length field before the right reply
        BadInnerLength,  // a ciphered reply whose inner length field is not hex
        FloodFirst,      // 80 KiB of stray bytes before the reply
    };
    using Key = std::array<uint8_t, 16>;

    struct Options {
        Transport transport = Transport::Udp;
        std::string address = "127.0.0.1";
        // Where ForeignSender replies come from.
        std::string foreignAddress = "127.0.0.2";
        // Set: requests and replies are enciphered with it.
        std::optional<Key> key;
        // Non-empty: requests carry a 4-character access code that must match.
        std::string accessCode;
        uint8_t deviceType = 0x29;
        std::string version = "010203";
    };

    explicit NetDeviceSim(Options options);
    ~NetDeviceSim();
    NetDeviceSim(const NetDeviceSim&) = delete;
    NetDeviceSim& operator=(const NetDeviceSim&) = delete;

    uint16_t Port() const { return m_port; }
    void SetFault(Fault fault);

    // Whole frames as they arrived on the wire.
    std::vector<std::string> Frames() const;
    // The plain frames: deciphered when they came enciphered.
    std::vector<std::string> PlainFrames() const;
    // The device memory (64 KiB).
    std::vector<uint8_t> Memory() const;
    void SetMemory(size_t address, const std::vector<uint8_t>& bytes);

private:
    struct Peer;
    void Run();
    void ServeUdp();
    void ServeTcp();
    void HandleFrame(const std::string& frame, Peer& peer);
    std::string Respond(const std::string& line);
    std::vector<std::string> BuildReplies(const std::string& sequence, const std::string& line,
                                          bool ciphered, Fault fault) const;
    std::string Envelope(const std::string& plainFrame) const;

    Options m_options;
    int m_socket = -1;
    int m_foreignSocket = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_lock;
    Fault m_fault = Fault::None;
    std::vector<std::string> m_frames;
    std::vector<std::string> m_plainFrames;
    std::vector<uint8_t> m_memory;
};

} // namespace sim
