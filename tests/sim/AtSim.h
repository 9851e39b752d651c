#pragma once
// A simulated GSM transmitter taking AT-style command lines on a pseudo-terminal. Each
// line ended by CR or LF (empty lines are ignored) is recorded without its line end and
// answered "\r\n" + answer + "\r\n": "AT+POVER" with "+PVER: " followed by the type in 2
// hex digits and the version, other lines as set with SetAnswer. Besides, a device model:
// "AT+PZ<x><code><data>" keeps data for x (also under its first two characters, the sub-index
// of an indexed command) and is answered "+P<x>: " + data + data; "AT+PO<x><code><data>" is
// answered "+P<x>: " + data + what is kept for x and data (64 zeros when nothing is). x "KD"
// changes the access code, "TIME" reads the clock when none was written, "IZ" gives the event
// count, "BZ" the page of five events from the 4-hex-digit start. A wrong code: "ERROR".
#include "SimDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
    void SetAccessCode(const std::string& Code); // default "D4B8"
    std::string AccessCode() const;
    void SetClock(const std::string& Text); // default "24/05/31,13:45:10"
    // The event records, 16 hex digits each (code, parameter, six BCD time bytes).
    void SetEvents(const std::vector<std::string>& Records);

protected:
    std::string Consume(const std::string& Bytes) override;

private:
    std::string Reply(const std::string& Line);
    std::string ModelAnswer(const std::string& Line);

    std::map<std::string, std::string> m_answers;
    std::map<std::string, std::map<std::string, std::string>> m_kept;
    std::string m_code = "D4B8";
    std::string m_clock = "24/05/31,13:45:10";
    std::vector<std::string> m_events;
    std::string m_line;
    uint32_t m_noiseSeed = 1;
};

} // namespace sim
