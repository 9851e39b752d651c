#pragma once
// The memory-access protocol in "PG" frames over the network transport.
#include "Ncomm.h"

#include <cstdint>
#include <string>

namespace memnet {

// Result codes of the memory-access family that this library produces.
enum ResultCode : uint8_t {
    RC_OK = 0,
    RC_WRITE = 1,
    RC_READ = 2,
    RC_RESPONSE = 3,
    RC_PARAMS = 8,
    RC_LENGTH = 9,
    RC_ECHO = 10,
    RC_TOO_LONG = 11,
    RC_VALUE = 12,
    RC_STRUCTURE = 13,
    RC_ACCESS_CODE = 14,
};

// The largest reply body taken.
constexpr size_t MAX_BODY = 1024;
constexpr int SESSION_ATTEMPTS = 3;

class TpkCom3 : public TCom {
public:
    // Throws when the transport cannot be created; `delay` is [Port] Delay in seconds.
    TpkCom3(const TConnectionParams& params, uint16_t delay);

    // Checks the arguments, then up to three sessions; true on code 0. `Answer` null: no
    // answer wanted. A failed exchange leaves `Answer` unchanged.
    bool Transact(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                  int32_t AnsLen, const std::string& Data, std::string* Answer);

    uint8_t ResultCode = RC_OK;

private:
    bool DoSession(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                   int32_t AnsLen, const std::string& Data, std::string* Answer);
    bool SendRequest(const std::string& line);
    uint8_t ReadReply(std::string& line);
    bool FindStart();
    uint8_t OpenEnvelope(std::string& marker, std::string& body);

    bool Ciphered() const { return (Params().Flags & CONN_TWOFISH) != 0; }

    // Read for the settings' sake; no exchange waits for it.
    uint16_t m_delay;
    std::string m_sequence;
};

} // namespace memnet
