#pragma once
// A simulated alarm panel speaking the panel protocol on a pseudo-terminal. A wake-up byte
// 0x00 is answered 02 C5 C7; then a request packet (length byte, access code, command,
// data, 8-bit sum) is answered by a reply packet (length byte, response code, payload,
// sum). A packet with another access code is answered with response code 1; one with a
// wrong sum is ignored. The identification command 0x9C is answered 0xC1 with the type
// and three version bytes; other commands as set with SetCommand. Requests are recorded
// from the length byte to the sum.
//
// Besides, a device model from an operation table (SetOperations): a block write is stored
// by its command and sub-index (its first byte when indexed) and answered with its response
// code and as many zero bytes as its answer length; a block read is answered with what the
// write of the same response code stored, padded with zeros to its answer length (nothing
// stored: the sub-index byte of an indexed read, then zeros). "SetKodCA" changes the access
// code, "SetCzas" and "GetCzas" write and read six clock bytes, "GetEventCnt" answers the
// number of events low byte first, "GetLastEvents" the page from the start in its two data
// bytes (start low, start high, count, up to five records of eight bytes).
#include "SimDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// One row of the model's operation table.
struct TPanelOp {
    std::string Name;
    uint8_t Command = 0;
    uint8_t Response = 0;
    uint16_t AnswerLen = 0;
    uint16_t Kind = 0; // 2 block read, 4 block write, else by name
    bool Indexed = false;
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

    // The device model; rows of any table with the fields of TPanelOp.
    void SetOperations(const std::vector<TPanelOp>& Ops);
    template <class TRow> void SetOperations(const TRow* Rows, size_t Count) {
        std::vector<TPanelOp> ops;
        for (size_t i = 0; i < Count; ++i)
            ops.push_back({Rows[i].Name, Rows[i].Command, Rows[i].ReplyCode, Rows[i].DataLen,
                           Rows[i].Kind, Rows[i].Indexed != 0});
        SetOperations(ops);
    }
    std::string AccessCode() const;
    // Six clock bytes (seconds, minutes, hours, day, month, year, BCD).
    void SetClock(const std::string& Bytes);
    std::string Clock() const;
    // Event records of eight bytes each, the newest first.
    void SetEvents(const std::vector<std::string>& Records);
    // What a write of Command stored for Sub (255: not indexed).
    std::string Stored(uint8_t Command, uint8_t Sub = 255) const;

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
    // The model's reply to Cmd with Data; false when no row has Cmd.
    bool ModelReply(uint8_t Cmd, const std::string& Data, std::string& Reply);

    std::string m_code = "D4B8";
    std::map<uint8_t, TCommand> m_commands;
    std::vector<TPanelOp> m_ops;
    std::map<std::pair<uint8_t, uint8_t>, std::string> m_stored;
    std::string m_clock = std::string("\x10\x45\x13\x31\x05\x24", 6);
    std::vector<std::string> m_events;
    TState m_state = TState::Idle;
    size_t m_expected = 0;
    std::string m_request;
    uint32_t m_noiseSeed = 1;
};

} // namespace sim
