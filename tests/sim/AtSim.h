#pragma once
// A simulated GSM transmitter taking AT-style command lines on a pseudo-terminal. Each
// line ended by CR or LF (empty lines are ignored) is recorded without its line end and
// answered "\r\n" + answer + "\r\n": "AT+POVER" with "+PVER: " followed by the type in 2
// hex digits and the version, other lines as set with SetAnswer, unknown ones "ERROR".
#include "SimDevice.h"

#include <cstdint>
#include <map>

namespace sim {

enum class TAtFault {
    Silence,     // no answer at all
    Error,       // "ERROR" and a line end in place of the whole reply
    WrongPrefix, // the answer's first character changed
    ShortAnswer, // the answer without its last character
    OverLong,    // 600 characters without a line end
    NonHex,      // the answer's last character is "G"
    NoLineEnd,   // the answer without its closing line end
    StrayByte,   // a stray character goes before the answer
    EmptyLines,  // 600 empty lines and nothing else
    Noise,       // 300 bytes of noise and a line end
};

class TAtSim : public TSimDevice<TAtFault> {
public:
    TAtSim();
    ~TAtSim() override;

    void SetVersion(uint8_t DevType, const std::string& Version); // default 0x29, "010203"
    // The request line Line (without line end) is answered with Answer.
    void SetAnswer(const std::string& Line, const std::string& Answer);

protected:
    std::string Consume(const std::string& Bytes) override;

private:
    std::string Reply(const std::string& Line);

    std::map<std::string, std::string> m_answers;
    std::string m_line;
    uint32_t m_noiseSeed = 1;
};

} // namespace sim
