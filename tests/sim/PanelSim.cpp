/*
 * Turns the bytes a library writes to the line into panel replies. Consume runs a state machine
 * that waits for a wake-up, takes a length byte, then collects the body, and hands the whole
 * request to Answer. Answer checks sum and access code, looks first among the fixed commands and
 * then in the operation model, and applies a planned fault last. The state survives between calls,
 * so a request may arrive in pieces. Setters and getters take m_lock, while Consume and what it
 * calls run with that lock already held and must not call them: the mutex is not recursive.
 */
#include "PanelSim.h"

#include <algorithm>

namespace sim {

namespace {

constexpr char kWakeUp = 0x00;
constexpr uint8_t kWakeCode = 0xC5;
constexpr char kStray = 0x55;
constexpr uint16_t kBlockRead = 2;
constexpr uint16_t kBlockWrite = 4;
constexpr uint8_t kWrongResponse = 0xEE;

// The sum is kept modulo 256: 02 + C5 gives C7, the last byte of the wake-up answer.
uint8_t Sum(const std::string& Bytes) {
    unsigned sum = 0;
    for (const char c : Bytes)
        sum += static_cast<unsigned char>(c);
    return static_cast<uint8_t>(sum);
}

// Splits the faults into those of the wake-up and those of the reply. TakeFault looks at the front
// of the queue alone, so a BadSum planned before a Silence holds the Silence back until it is used
// up.
bool AtWakeUp(TPanelFault Fault) {
    return Fault == TPanelFault::Silence || Fault == TPanelFault::StrayByte;
}

} // namespace

TPanelSim::TPanelSim() {
    // With these values the identification is answered 06 C1 29 01 02 03 F6.
    SetVersion(0x29, 1, 2, 3);
}

TPanelSim::~TPanelSim() {
    // The thread calls Consume through the vtable, so it has to end while this class and its
    // members still exist; the base destructor would be too late.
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
    // An entry here goes before a model row of the same command, since Answer looks in m_commands
    // first.
    m_commands[Cmd] = {Resp, Payload};
}

void TPanelSim::SetOperations(const std::vector<TPanelOp>& Ops) {
    std::lock_guard lock(m_lock);
    // Replaces the whole table, but what earlier writes stored stays in m_stored.
    m_ops = Ops;
}

std::string TPanelSim::AccessCode() const {
    std::lock_guard lock(m_lock);
    return m_code;
}

void TPanelSim::SetClock(const std::string& Bytes) {
    std::lock_guard lock(m_lock);
    m_clock = Bytes;
}

std::string TPanelSim::Clock() const {
    std::lock_guard lock(m_lock);
    return m_clock;
}

void TPanelSim::SetEvents(const std::vector<std::string>& Records) {
    std::lock_guard lock(m_lock);
    m_events = Records;
}

std::string TPanelSim::Stored(uint8_t Command, uint8_t Sub) const {
    std::lock_guard lock(m_lock);
    const auto found = m_stored.find({Command, Sub});
    return found == m_stored.end() ? std::string() : found->second;
}

bool TPanelSim::ModelReply(uint8_t Cmd, const std::string& Data, std::string& Reply) {
    const auto op = std::find_if(m_ops.begin(), m_ops.end(),
                                 [Cmd](const TPanelOp& o) { return o.Command == Cmd; });
    if (op == m_ops.end()) return false;
    // 255 is the key for "no index", used also when an indexed command comes without data.
    const uint8_t sub = op->Indexed && !Data.empty() ? static_cast<uint8_t>(Data[0]) : 255;
    std::string payload;
    if (op->Kind == kBlockWrite) {
        // The data is stored with its index byte. A write of 03 AA BB lands under index 3, and a
        // read of index 3 gives back 03 AA BB.
        m_stored[{Cmd, sub}] = Data;
    } else if (op->Kind == kBlockRead) {
        // Reads and writes have different command codes; the response code they share links a read
        // to the write whose data it returns.
        const auto write = std::find_if(m_ops.begin(), m_ops.end(), [&](const TPanelOp& o) {
            return o.Kind == kBlockWrite && o.Response == op->Response;
        });
        const auto stored =
            write == m_ops.end() ? m_stored.end() : m_stored.find({write->Command, sub});
        if (stored != m_stored.end())
            payload = stored->second;
        else if (op->Indexed)
            payload.assign(1, static_cast<char>(sub));
    } else if (op->Name == "SetKodCA") {
        // The code changes from the next request on. Its length counts too, as it decides where
        // Answer finds the command byte.
        m_code = Data;
    } else if (op->Name == "SetCzas") {
        m_clock = Data;
    } else if (op->Name == "GetCzas") {
        payload = m_clock;
    } else if (op->Name == "GetEventCnt") {
        // 300 events are 0x012C and go out as 2C 01.
        payload = {static_cast<char>(m_events.size() & 0xFF),
                   static_cast<char>((m_events.size() >> 8) & 0xFF)};
    } else if (op->Name == "GetLastEvents") {
        const size_t start =
            Data.size() >= 2 ? static_cast<uint8_t>(Data[0]) | static_cast<uint8_t>(Data[1]) << 8
                             : 0;
        // A page holds up to five records, and a start past the end gives none. With 12 events and
        // start 10 the payload is 0A 00 02 and two records.
        const size_t count =
            start < m_events.size() ? std::min<size_t>(5, m_events.size() - start) : 0;
        payload = Data.substr(0, 2);
        payload.resize(2, '\0');
        payload += static_cast<char>(count);
        for (size_t i = 0; i < count; ++i)
            payload += m_events[start + i];
    }
    // Only pads: a payload longer than AnswerLen goes out uncut.
    if (payload.size() < op->AnswerLen) payload.resize(op->AnswerLen, '\0');
    Reply = Packet(op->Response, payload);
    return true;
}

std::string TPanelSim::Packet(uint8_t Code, const std::string& Payload) {
    // The length counts code, payload and sum but not itself, hence the 2. The payload may have at
    // most 253 bytes for the length to fit its byte.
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
            // Anything but a wake-up is dropped here, without an answer.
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
            // The length byte is in m_request but not in its own count, hence the 1: length 06
            // means seven bytes in all.
            if (m_request.size() < m_expected + 1) break;
            // Recorded before any check, so requests with a wrong sum or code show up in
            // Requests() too.
            Record(m_request);
            out += Answer(m_request);
            // Each request needs a wake-up of its own, whether it was answered or not.
            m_state = TState::Idle;
            break;
        }
    }
    return out;
}

std::string TPanelSim::WakeUpAnswer() {
    // The state moves on even when a fault keeps the panel silent, so a request sent regardless is
    // still taken.
    m_state = TState::Length;
    const auto fault = TakeFault(AtWakeUp);
    if (fault == TPanelFault::Silence) return {};
    const std::string answer = Packet(kWakeCode, {});
    return fault == TPanelFault::StrayByte ? kStray + answer : answer;
}

std::string TPanelSim::Answer(const std::string& Request) {
    // Stands before TakeFault, so a request with a wrong sum uses up no planned fault. Consume
    // takes no length of 0, so there are at least two bytes here.
    if (Sum(Request.substr(0, Request.size() - 1)) != static_cast<uint8_t>(Request.back()))
        return {};
    const auto fault = TakeFault([](TPanelFault f) { return !AtWakeUp(f); });
    // Length byte, code, command, data, sum.
    std::string reply;
    // The 3 stands for length, command and sum, so a four-byte code needs at least seven bytes.
    // This also keeps the index and substr below in range.
    if (Request.size() < m_code.size() + 3 || Request.compare(1, m_code.size(), m_code) != 0) {
        reply = Packet(CodeRefused, {});
    } else {
        const auto cmd = static_cast<uint8_t>(Request[1 + m_code.size()]);
        const std::string data =
            Request.substr(2 + m_code.size(), Request.size() - 3 - m_code.size());
        const auto found = m_commands.find(cmd);
        if (found != m_commands.end())
            reply = Packet(found->second.Resp, found->second.Payload);
        else if (!ModelReply(cmd, data, reply))
            reply = Packet(UnknownCommand, {});
    }
    // The command has already been carried out here: a write that gets NoReply is stored all the
    // same.
    if (!fault) return reply;
    switch (*fault) {
    case TPanelFault::NoReply:
        return {};
    case TPanelFault::BadSum:
        reply.back() = static_cast<char>(reply.back() + 1);
        return reply;
    case TPanelFault::WrongResponse:
        // Cuts off length, code and sum and packs the payload anew, so the sum is right and the
        // response code alone is wrong.
        return Packet(kWrongResponse, reply.substr(2, reply.size() - 3));
    case TPanelFault::EmptyReply:
        return std::string(1, '\0');
    case TPanelFault::ShortReply:
        return std::string("\x01\x01", 2);
    case TPanelFault::LongLength:
        // The sum is left as it was, and a reader going by the length waits for five bytes that do
        // not come.
        reply[0] = static_cast<char>(reply[0] + 5);
        return reply;
    case TPanelFault::Noise:
        // The seed moves on, so successive noise replies differ while a new simulator repeats the
        // same series.
        return TSimDevice::Noise(300, m_noiseSeed++);
    case TPanelFault::Silence:
    case TPanelFault::StrayByte:
        break;
    }
    return reply;
}

} // namespace sim
