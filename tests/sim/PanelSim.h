#pragma once
// A simulated alarm panel speaking the panel protocol on a pseudo-terminal. A wake-up byte
// 0x00 is answered 02 C5 C7; then a request packet (length byte, access code, command,
// data, 8-bit sum) is answered by a reply packet (length byte, response code, payload,
// sum). A packet with another access code is answered with response code 1; one with a
// wrong sum is ignored. The identification command 0x9C is answered 0xC1 with the type
// and three version bytes; other commands as set with SetCommand. Requests are recorded
// from the length byte to the sum.
#include "SimDevice.h"

#include <cstdint>
#include <map>

namespace sim {

enum class TPanelFault {
    Silence,       // the wake-up is not answered
    StrayByte,     // a stray byte goes before the wake-up answer
    NoReply,       // the request packet is not answered
    BadSum,        // the reply's sum is wrong
    WrongResponse, // the reply carries response code 0xEE
    EmptyReply,    // the reply is the length byte 0 alone
    ShortReply,    // the reply has length byte 1: the sum and nothing else
    LongLength,    // the length byte counts more bytes than follow
    Noise,         // the reply is 300 bytes of noise
};

class TPanelSim : public TSimDevice<TPanelFault> {
public:
    static constexpr uint8_t VersionCmd = 0x9C;
    static constexpr uint8_t VersionResp = 0xC1;
    static constexpr uint8_t CodeRefused = 0x01;
    static constexpr uint8_t UnknownCommand = 0x05;

    TPanelSim();
    ~TPanelSim() override;

    // The access code the panel takes, 4 or 8 bytes (default "D4B8").
    void SetAccessCode(const std::string& Code);
    void SetVersion(uint8_t DevType, uint8_t Major, uint8_t Minor, uint8_t Build);
    // Command Cmd is answered with response code Resp and Payload.
    void SetCommand(uint8_t Cmd, uint8_t Resp, const std::string& Payload);

    // A reply packet: length byte, Code, Payload, sum.
    static std::string Packet(uint8_t Code, const std::string& Payload);

protected:
    std::string Consume(const std::string& Bytes) override;

private:
    enum class TState { Idle, Length, Body };
    struct TCommand {
        uint8_t Resp;
        std::string Payload;
    };
    std::string WakeUpAnswer();
    std::string Answer(const std::string& Request);

    std::string m_code = "D4B8";
    std::map<uint8_t, TCommand> m_commands;
    TState m_state = TState::Idle;
    size_t m_expected = 0;
    std::string m_request;
    uint32_t m_noiseSeed = 1;
};

} // namespace sim
