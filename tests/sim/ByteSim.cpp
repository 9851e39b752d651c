/*
 * Serves single-byte reads and writes on a memory image. Consume collects bytes in m_pending, cuts
 * out complete requests, records them and joins the replies of Reply, which may be spoiled by a
 * planned fault. A request may arrive in pieces or together with others.
 */
#include "ByteSim.h"

namespace sim {

namespace {

constexpr char kLength = 0x04;
constexpr size_t kFrame = 5;
constexpr uint8_t kUnknown = 0xEE;

} // namespace

TByteSim::TByteSim() : m_memory(MemorySize, '\0') {}

TByteSim::~TByteSim() {
    Stop();
}

void TByteSim::WriteMemory(uint16_t Address, const std::string& Bytes) {
    std::lock_guard lock(m_lock);
    // The cast makes addresses wrap: the byte after 0xFFFF goes to 0x0000.
    for (size_t i = 0; i < Bytes.size(); ++i)
        m_memory[static_cast<uint16_t>(Address + i)] = Bytes[i];
}

std::string TByteSim::ReadMemory(uint16_t Address, size_t Count) const {
    std::lock_guard lock(m_lock);
    std::string bytes;
    for (size_t i = 0; i < Count; ++i)
        bytes += m_memory[static_cast<uint16_t>(Address + i)];
    return bytes;
}

std::string TByteSim::Consume(const std::string& Bytes) {
    m_pending += Bytes;
    std::string out;
    for (;;) {
        // Looks for the first byte of a request again after stray bytes. An incomplete request
        // stays in m_pending for the next call.
        while (!m_pending.empty() && m_pending[0] != kLength)
            m_pending.erase(0, 1);
        if (m_pending.size() < kFrame) return out;
        const std::string request = m_pending.substr(0, kFrame);
        m_pending.erase(0, kFrame);
        Record(request);
        out += Reply(request);
    }
}

std::string TByteSim::Reply(const std::string& Request) {
    const auto cmd = static_cast<uint8_t>(Request[1]);
    // Without the unsigned casts a low byte of 0x80 or more could be sign-extended and overwrite
    // the high byte: 0x12 and 0x80 must give 0x1280.
    const auto address = static_cast<uint16_t>((static_cast<unsigned char>(Request[2]) << 8) |
                                               static_cast<unsigned char>(Request[3]));
    std::string reply = Request;
    if (cmd == ReadCmd) {
        reply[1] = static_cast<char>(ReadResp);
        reply[4] = m_memory[address];
    } else if (cmd == WriteCmd) {
        reply[1] = static_cast<char>(WriteResp);
        m_memory[address] = Request[4];
    } else {
        reply[1] = static_cast<char>(kUnknown);
    }
    // Memory has already been changed here, so a write counts even when its reply is lost.
    const auto fault = TakeFault();
    if (!fault) return reply;
    switch (*fault) {
    case TByteFault::Silence:
        return {};
    case TByteFault::WrongResponse:
        reply[1] = static_cast<char>(kUnknown);
        break;
    case TByteFault::WrongAddress:
        // Flipping a bit always gives a different address, which a fixed substitute would not.
        reply[3] = static_cast<char>(reply[3] ^ 0x01);
        break;
    case TByteFault::WrongValue:
        reply[4] = static_cast<char>(reply[4] ^ 0x01);
        break;
    case TByteFault::WrongLength:
        reply[0] = 0x05;
        break;
    case TByteFault::ShortReply:
        reply.resize(3);
        break;
    case TByteFault::StrayByte:
        reply.insert(reply.begin(), '\0');
        break;
    case TByteFault::Noise:
        return TSimDevice::Noise(300, m_noiseSeed++);
    }
    return reply;
}

} // namespace sim
