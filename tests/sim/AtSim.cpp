#include "AtSim.h"

#include <cstdio>

namespace sim {

namespace {

const char* const kVersionCmd = "AT+POVER";
const char* const kVersionResp = "+PVER: ";
const char* const kError = "ERROR";
const char* const kLineEnd = "\r\n";
constexpr size_t kFlood = 600;
constexpr size_t kMaxLine = 4096; // a line that never ends is dropped rather than kept growing

} // namespace

TAtSim::TAtSim() {
    SetVersion(0x29, "010203");
}

TAtSim::~TAtSim() {
    Stop();
}

void TAtSim::SetVersion(uint8_t DevType, const std::string& Version) {
    char type[3];
    std::snprintf(type, sizeof type, "%02X", DevType);
    SetAnswer(kVersionCmd, kVersionResp + std::string(type) + Version);
}

void TAtSim::SetAnswer(const std::string& Line, const std::string& Answer) {
    std::lock_guard lock(m_lock);
    m_answers[Line] = Answer;
}

std::string TAtSim::Consume(const std::string& Bytes) {
    std::string out;
    for (const char c : Bytes) {
        if (c != '\r' && c != '\n') {
            if (m_line.size() < kMaxLine) m_line += c;
            continue;
        }
        if (m_line.empty()) continue;
        Record(m_line);
        out += Reply(m_line);
        m_line.clear();
    }
    return out;
}

std::string TAtSim::Reply(const std::string& Line) {
    const auto found = m_answers.find(Line);
    std::string answer = found == m_answers.end() ? kError : found->second;
    std::string before = kLineEnd;
    std::string after = kLineEnd;
    if (const auto fault = TakeFault()) {
        switch (*fault) {
        case TAtFault::Silence:
            return {};
        case TAtFault::Error:
            answer = kError;
            before.clear();
            break;
        case TAtFault::WrongPrefix:
            if (!answer.empty()) answer[0] = answer[0] == '#' ? '$' : '#';
            break;
        case TAtFault::ShortAnswer:
            if (!answer.empty()) answer.pop_back();
            break;
        case TAtFault::OverLong:
            return std::string(kFlood, 'A');
        case TAtFault::NonHex:
            if (!answer.empty()) answer.back() = 'G';
            break;
        case TAtFault::NoLineEnd:
            after.clear();
            break;
        case TAtFault::StrayByte:
            before += '~';
            break;
        case TAtFault::Noise:
            return TSimDevice::Noise(300, m_noiseSeed++) + kLineEnd;
        case TAtFault::EmptyLines: {
            std::string flood;
            for (size_t i = 0; i < kFlood; ++i)
                flood += kLineEnd;
            return flood;
        }
        }
    }
    return before + answer + after;
}

} // namespace sim
