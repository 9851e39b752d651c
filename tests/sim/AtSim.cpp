/*
 * Answers AT command lines from fixed answers first and from a small device model otherwise.
 * Consume gathers characters into m_line until a line end, records the line and passes it to
 * Reply, which finds the answer, lets a pending fault spoil it and adds the line ends. What the
 * model keeps from write commands is used by later reads, so the order of requests matters.
 */
#include "AtSim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    // Members of this class are destroyed before the base destructor runs, so Stop is called here,
    // while Consume still has them.
    Stop();
}

void TAtSim::SetVersion(uint8_t DevType, const std::string& Version) {
    // Two hex digits and the terminating zero; a uint8_t never needs more.
    char type[3];
    std::snprintf(type, sizeof type, "%02X", DevType);
    SetAnswer(kVersionCmd, kVersionResp + std::string(type) + Version);
}

void TAtSim::SetAnswer(const std::string& Line, const std::string& Answer) {
    std::lock_guard lock(m_lock);
    m_answers[Line] = Answer;
}

void TAtSim::SetAccessCode(const std::string& Code) {
    std::lock_guard lock(m_lock);
    m_code = Code;
}

std::string TAtSim::AccessCode() const {
    std::lock_guard lock(m_lock);
    return m_code;
}

void TAtSim::SetClock(const std::string& Text) {
    std::lock_guard lock(m_lock);
    m_clock = Text;
}

void TAtSim::SetEvents(const std::vector<std::string>& Records) {
    std::lock_guard lock(m_lock);
    m_events = Records;
}

std::string TAtSim::ModelAnswer(const std::string& Line) {
    const bool write = Line.rfind("AT+PZ", 0) == 0;
    if (!write && Line.rfind("AT+PO", 0) != 0) return kError;
    const std::string rest = Line.substr(5);
    // The search starts at 1, so x has at least one character. With code D4B8, "AT+PZKDD4B81234"
    // gives x "KD" and data "1234": the answer is "+PKD: 12341234" and the code becomes 1234.
    const size_t at = m_code.size() == 4 ? rest.find(m_code, 1) : std::string::npos;
    if (at == std::string::npos) return kError;
    const std::string x = rest.substr(0, at);
    const std::string data = rest.substr(at + 4);
    const std::string prefix = "+P" + x + ": " + data;
    if (write) {
        m_kept[x][""] = data;
        // A later read finds this by its sub-index: data "01ABC" is kept under "01" and, as the
        // latest write, under the empty key.
        m_kept[x][data.substr(0, 2)] = data;
        if (x == "KD" && data.size() == 4) m_code = data;
        return prefix + data;
    }
    char hex[16];
    if (x == "IZ") {
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(m_events.size()) & 0xFFFF);
        return prefix + hex;
    }
    if (x == "BZ") {
        const size_t start = std::strtoul(data.c_str(), nullptr, 16);
        // The last page is shorter and a start past the end gives none: with 7 events, start 5
        // yields 2, so the page begins "000502".
        const size_t n = start < m_events.size() ? std::min<size_t>(5, m_events.size() - start) : 0;
        std::snprintf(hex, sizeof hex, "%04X%02X", static_cast<unsigned>(start) & 0xFFFF,
                      static_cast<unsigned>(n));
        std::string page = hex;
        for (size_t i = 0; i < n; ++i)
            page += m_events[start + i];
        return prefix + page;
    }
    const auto kept = m_kept.find(x);
    if (kept != m_kept.end())
        if (const auto sub = kept->second.find(data); sub != kept->second.end())
            return prefix + sub->second;
    // Reached only when nothing kept matches, so a written time takes precedence over m_clock.
    if (x == "TIME") return prefix + m_clock;
    return prefix + std::string(64, '0');
}

std::string TAtSim::Consume(const std::string& Bytes) {
    std::string out;
    for (const char c : Bytes) {
        if (c != '\r' && c != '\n') {
            // Only the characters past the limit are discarded; the line is still answered once
            // its end arrives.
            if (m_line.size() < kMaxLine) m_line += c;
            continue;
        }
        // In a CR LF pair the CR completes the line and the LF then finds it empty.
        if (m_line.empty()) continue;
        Record(m_line);
        out += Reply(m_line);
        m_line.clear();
    }
    return out;
}

std::string TAtSim::Reply(const std::string& Line) {
    const auto found = m_answers.find(Line);
    // The answer is worked out before a fault is taken, so a write takes effect even if its reply
    // is then lost or spoiled.
    std::string answer = found == m_answers.end() ? ModelAnswer(Line) : found->second;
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
            // Two substitutes are needed so that an answer already starting with '#' changes too.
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
            // The seed moves on with each noise reply, so a new simulator goes through the same
            // seeds again.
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
