#include "PanelSim.h"

namespace sim {

namespace {

constexpr char kWakeUp = 0x00;
constexpr uint8_t kWakeCode = 0xC5;
constexpr char kStray = 0x55;
constexpr uint8_t kWrongResponse = 0xEE;

uint8_t Sum(const std::string& Bytes) {
    unsigned sum = 0;
    for (const char c : Bytes)
        sum += static_cast<unsigned char>(c);
    return static_cast<uint8_t>(sum);
}

bool AtWakeUp(TPanelFault Fault) {
    return Fault == TPanelFault::Silence || Fault == TPanelFault::StrayByte;
}

} // namespace

TPanelSim::TPanelSim() {
    SetVersion(0x29, 1, 2, 3);
}

TPanelSim::~TPanelSim() {
    Stop();
}

void TPanelSim::SetAccessCode(const std::string& Code) {
    std::lock_guard lock(m_lock);
    m_code = Code;
}

void TPanelSim::SetVersion(uint8_t DevType, uint8_t Major, uint8_t Minor, uint8_t Build) {
    const char payload[] = {static_cast<char>(DevType), static_cast<char>(Major),
                            static_cast<char>(Minor), static_cast<char>(Build)};
    SetCommand(VersionCmd, VersionResp, std::string(payload, sizeof payload));
}

void TPanelSim::SetCommand(uint8_t Cmd, uint8_t Resp, const std::string& Payload) {
    std::lock_guard lock(m_lock);
    m_commands[Cmd] = {Resp, Payload};
}

std::string TPanelSim::Packet(uint8_t Code, const std::string& Payload) {
    std::string packet(1, static_cast<char>(Payload.size() + 2));
    packet += static_cast<char>(Code);
    packet += Payload;
    packet += static_cast<char>(Sum(packet));
    return packet;
}

std::string TPanelSim::Consume(const std::string& Bytes) {
    std::string out;
    for (const char c : Bytes) {
        switch (m_state) {
        case TState::Idle:
            if (c == kWakeUp) out += WakeUpAnswer();
            break;
        case TState::Length:
            // A length of 0 is no packet: the computer starts over with a new wake-up.
            if (c == kWakeUp) {
                out += WakeUpAnswer();
                break;
            }
            m_request.assign(1, c);
            m_expected = static_cast<unsigned char>(c);
            m_state = TState::Body;
            break;
        case TState::Body:
            m_request += c;
            if (m_request.size() < m_expected + 1) break;
            Record(m_request);
            out += Answer(m_request);
            m_state = TState::Idle;
            break;
        }
    }
    return out;
}

std::string TPanelSim::WakeUpAnswer() {
    m_state = TState::Length;
    const auto fault = TakeFault(AtWakeUp);
    if (fault == TPanelFault::Silence) return {};
    const std::string answer = Packet(kWakeCode, {});
    return fault == TPanelFault::StrayByte ? kStray + answer : answer;
}

std::string TPanelSim::Answer(const std::string& Request) {
    if (Sum(Request.substr(0, Request.size() - 1)) != static_cast<uint8_t>(Request.back()))
        return {};
    const auto fault = TakeFault([](TPanelFault f) { return !AtWakeUp(f); });
    // Length byte, code, command, data, sum.
    std::string reply;
    if (Request.size() < m_code.size() + 3 || Request.compare(1, m_code.size(), m_code) != 0) {
        reply = Packet(CodeRefused, {});
    } else {
        const auto cmd = static_cast<uint8_t>(Request[1 + m_code.size()]);
        const auto found = m_commands.find(cmd);
        reply = found == m_commands.end() ? Packet(UnknownCommand, {})
                                          : Packet(found->second.Resp, found->second.Payload);
    }
    if (!fault) return reply;
    switch (*fault) {
    case TPanelFault::NoReply:
        return {};
    case TPanelFault::BadSum:
        reply.back() = static_cast<char>(reply.back() + 1);
        return reply;
    case TPanelFault::WrongResponse:
        return Packet(kWrongResponse, reply.substr(2, reply.size() - 3));
    case TPanelFault::EmptyReply:
        return std::string(1, '\0');
    case TPanelFault::ShortReply:
        return std::string("\x01\x01", 2);
    case TPanelFault::LongLength:
        reply[0] = static_cast<char>(reply[0] + 5);
        return reply;
    case TPanelFault::Noise:
        return TSimDevice::Noise(300, m_noiseSeed++);
    case TPanelFault::Silence:
    case TPanelFault::StrayByte:
        break;
    }
    return reply;
}

} // namespace sim
