#pragma once
// A simulated device of the byte-by-byte protocol on a pseudo-terminal, with a 64 KB
// memory. A request is 5 bytes: 0x04, command, address high and low, value; the reply is
// 0x04, response code, the address and the value. Command 0x03 reads (response 0x04),
// command 0x00 writes (response 0x01, the value repeated); any other command is answered
// with response code 0xEE. Bytes that cannot begin a request are skipped. Requests are
// recorded as their 5 bytes.
#include "SimDevice.h"

#include <cstdint>

namespace sim {

enum class TByteFault {
    Silence,       // no reply
    WrongResponse, // response code 0xEE
    WrongAddress,  // the low address byte changed
    WrongValue,    // the value with its lowest bit flipped
    WrongLength,   // first byte 0x05
    ShortReply,    // only the first 3 bytes
    StrayByte,     // a byte 0x00 goes before the reply
    Noise,         // the reply is 300 bytes of noise
};

class TByteSim : public TSimDevice<TByteFault> {
public:
    static constexpr size_t MemorySize = 0x10000;
    static constexpr uint8_t ReadCmd = 0x03;
    static constexpr uint8_t ReadResp = 0x04;
    static constexpr uint8_t WriteCmd = 0x00;
    static constexpr uint8_t WriteResp = 0x01;

    TByteSim();
    ~TByteSim() override;

    void WriteMemory(uint16_t Address, const std::string& Bytes);
    std::string ReadMemory(uint16_t Address, size_t Count) const;

protected:
    std::string Consume(const std::string& Bytes) override;

private:
    std::string Reply(const std::string& Request);

    std::string m_memory;
    std::string m_pending;
    uint32_t m_noiseSeed = 1;
};

} // namespace sim
