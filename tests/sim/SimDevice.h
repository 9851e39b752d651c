#pragma once
// A simulated serial device that takes what arrives under one lock, records every byte in
// both directions and every request it made out, and applies planned faults to its replies.
#include "PtyDevice.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

template <class TFault> class TSimDevice : public TPtyDevice {
public:
    // After Skip replies that the fault applies to, the next Count ones (-1: every one
    // until ClearFaults) get it; faults are used in the order they were planned.
    void InjectFault(TFault Fault, int Count = 1, int Skip = 0) {
        std::lock_guard lock(m_lock);
        m_faults.push_back({Fault, Count, Skip});
    }
    void ClearFaults() {
        std::lock_guard lock(m_lock);
        m_faults.clear();
    }

    std::string Received() const { // every byte from the library, in order
        std::lock_guard lock(m_lock);
        return m_received;
    }
    std::string Sent() const { // every byte towards the library, in order
        std::lock_guard lock(m_lock);
        return m_sent;
    }
    std::vector<std::string> Requests() const { // each request as the device took it
        std::lock_guard lock(m_lock);
        return m_requests;
    }
    // Every reply goes Ms milliseconds late (0: at once).
    void SetReplyDelay(int Ms) { m_delayMs = Ms; }
    void ClearRecord() {
        std::lock_guard lock(m_lock);
        m_received.clear();
        m_sent.clear();
        m_requests.clear();
    }

protected:
    void OnReceive(const std::string& Bytes) final {
        std::string reply;
        {
            std::lock_guard lock(m_lock);
            m_received += Bytes;
            reply = Consume(Bytes);
            m_sent += reply;
        }
        if (reply.empty()) return;
        if (const int delay = m_delayMs; delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        Send(reply);
    }

    // Called under the lock with the bytes that arrived; returns the bytes to send back.
    virtual std::string Consume(const std::string& Bytes) = 0;

    // Under the lock.
    void Record(const std::string& Request) { m_requests.push_back(Request); }
    // The planned fault for the reply being made, when the first planned fault is one that
    // Applies; it is used up by this reply.
    template <class F> std::optional<TFault> TakeFault(F&& Applies) {
        if (m_faults.empty() || !Applies(m_faults.front().Fault)) return std::nullopt;
        TPlanned& planned = m_faults.front();
        if (planned.Skip > 0) {
            --planned.Skip;
            return std::nullopt;
        }
        const TFault fault = planned.Fault;
        if (planned.Count > 0 && --planned.Count == 0) m_faults.pop_front();
        return fault;
    }
    std::optional<TFault> TakeFault() {
        return TakeFault([](TFault) { return true; });
    }

    // Count bytes of noise, the same for the same Seed.
    static std::string Noise(size_t Count, uint32_t Seed) {
        std::string bytes;
        for (size_t i = 0; i < Count; ++i) {
            Seed = Seed * 1103515245u + 12345u;
            bytes += static_cast<char>(Seed >> 16);
        }
        return bytes;
    }

    mutable std::mutex m_lock;

private:
    struct TPlanned {
        TFault Fault;
        int Count;
        int Skip;
    };
    std::deque<TPlanned> m_faults;
    std::atomic<int> m_delayMs = 0;
    std::string m_received;
    std::string m_sent;
    std::vector<std::string> m_requests;
};

} // namespace sim
