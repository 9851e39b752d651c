#pragma once
// A simulated transmitter of the memory-access family on a pseudo-terminal: a 16 KB
// memory, the version, read, write, clock, event-count, events, status and restart
// commands, an access code (the four characters at memory address 0), faults on request,
// and a record of every request received.
//
// Request: command (2 hex digits), the access code (4 characters; not for the version
// command, and only while codes are required), data, CR. Reply: response code, the data of
// the request repeated as far as the command echoes it, the answer, CR.
#include "PtyDevice.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace sim {

enum class TSimFault {
    Silence,       // no reply at all
    WrongResponse, // a response code other than the command's
    WrongCode,     // "0C": the access code is wrong
    OutOfRange,    // "0D": a value is out of range
    NoCR,          // the reply without its closing CR
    LowerCase,     // the hex letters of the answer in lower case
    HoldBack,      // the reply is kept until ReleaseHeld()
};

// How the device keeps its clock.
enum class TSimClock {
    UnixHex,  // 8 hex digits of seconds since 1970 (QX417)
    Digits12, // "yymmddhhnnss" (the standalone transmitters)
};

// A transmitter model the simulator can play: identity, where its access code lives, its
// event record size, its clock and its status answer.
struct TMemSimProfile {
    const char* Name;
    uint8_t DevType;
    uint16_t AccessCodeAddress;
    size_t EventSize;
    TSimClock ClockKind;
    std::string Status; // empty: the device has no status command
};
// The profiles: "QX417" (the defaults), "QX391", "QX652", "QX658", "QX273"; null when unknown.
const TMemSimProfile* MemSimProfile(const std::string& Name);

class TMemAccessSim : public TPtyDevice {
public:
    static constexpr size_t MemorySize = 0x4000;
    static constexpr size_t EventSize = 29; // the default record size

    TMemAccessSim();
    ~TMemAccessSim() override;

    // --- device state (any thread) ---
    void SetVersion(uint8_t DevType, const std::string& Version); // default 0x29, "010203"
    void SetAccessCode(const std::string& Code);                  // default "1234"
    void SetCodeRequired(bool Required);                          // default true
    void WriteMemory(uint16_t Address, const std::string& Bytes);
    std::string ReadMemory(uint16_t Address, size_t Count) const;
    void SetClock(uint32_t Seconds); // seconds since 1970, device wall-clock
    uint32_t Clock() const;
    // Event records, newest first, EventSize bytes each.
    void SetEvents(const std::vector<std::string>& Records);
    // The 159-character status answer.
    void SetStatus(const std::string& Status);
    // After a restart command the device stays silent this long (default 0).
    void SetRestartTime(std::chrono::milliseconds Time);
    // Paces the line: every byte in and out takes its wire time at Baud (8N1); 0: no pacing.
    void SetLineSpeed(uint32_t Baud);
    // Where the four access-code characters lie in memory (default 0); the code moves there.
    void SetAccessCodeAddress(uint16_t Address);
    // Bytes of one event record (default 29); set it before SetEvents.
    void SetEventSize(size_t Size);
    // The clock as "yymmddhhnnss" instead of Unix seconds (default UnixHex).
    void SetClockKind(TSimClock Kind);
    void SetClockText(const std::string& Digits); // Digits12: the twelve digits
    std::string ClockText() const;
    // Plays a model: version type, code address, event size, clock and status.
    void ApplyProfile(const TMemSimProfile& Profile);

    // --- faults ---
    // The next Count requests (-1: every one until ClearFaults) get the fault.
    void InjectFault(TSimFault Fault, int Count = 1);
    // The next request is answered with exactly these bytes.
    void QueueRawReply(const std::string& Bytes);
    // Every reply waits this long before it goes out.
    void SetReplyDelay(std::chrono::milliseconds Delay);
    // After Count more replies the device falls silent (the link is cut).
    void CutAfter(int Count);
    void ClearFaults();
    // Sends the replies kept back by TSimFault::HoldBack.
    void ReleaseHeld();

    // --- what arrived ---
    std::vector<std::string> Requests() const; // each request line without its CR
    std::string Received() const;              // every byte, in order
    size_t RequestCount() const;
    // Waits until Count requests have arrived; false after Timeout.
    bool WaitForRequests(size_t Count, std::chrono::milliseconds Timeout) const;
    void ClearRecord();

protected:
    void OnReceive(const std::string& Bytes) override;

private:
    struct TPlannedFault {
        TSimFault Fault;
        int Count;
    };
    // The reply to one request line (without CR), before faults; empty: no reply.
    std::string Answer(const std::string& Line);
    std::string Reply(const std::string& Cmd, const std::string& Data);
    std::string ApplyFault(TSimFault Fault, std::string Reply) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived;
    std::string m_memory;
    uint8_t m_devType = 0x29;
    std::string m_version = "010203";
    bool m_codeRequired = true;
    uint32_t m_clock = 0x386D4380;
    uint16_t m_codeAddress = 0;
    size_t m_eventSize = EventSize;
    TSimClock m_clockKind = TSimClock::UnixHex;
    std::string m_clockText = "000101000000";
    bool m_hasStatus = true;
    std::vector<std::string> m_events;
    std::string m_status;
    std::chrono::milliseconds m_restartTime{0};
    std::chrono::steady_clock::time_point m_silentUntil{};
    std::deque<TPlannedFault> m_faults;
    std::deque<std::string> m_rawReplies;
    std::chrono::milliseconds m_delay{0};
    uint32_t m_baud = 0;
    int m_cutAfter = -1;
    std::vector<std::string> m_held;
    std::string m_line;
    std::string m_received;
    std::vector<std::string> m_requests;
};

} // namespace sim
