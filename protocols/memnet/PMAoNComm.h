#pragma once
// The memory-access protocol in "PG" frames over the network transport.
#include "Ncomm.h"
#include "protocols/common/PMADefs.h"

#include <cstdint>
#include <string>

namespace memnet {

// The largest reply body taken.
constexpr size_t MAX_BODY = 1024;
constexpr int SESSION_ATTEMPTS = 3;

class TpkCom3 : public TCom {
public:
    // Reads [Port] Delay; throws when the transport cannot be created.
    explicit TpkCom3(const TConnectionParams& params);

    // Checks the arguments, then up to three sessions; true on code 0. `Answer` null: no
    // answer wanted. A failed exchange leaves `Answer` unchanged.
    bool Transact(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                  int32_t AnsLen, const std::string& Data, std::string* Answer);

    int32_t ResultCode = maOK;

private:
    bool DoSession(const std::string& Cmd, const std::string& Resp, const std::string& Code,
                   int32_t AnsLen, const std::string& Data, std::string* Answer);
    bool SendRequest(const std::string& line);
    int32_t ReadReply(std::string& line);
    bool FindStart();
    int32_t OpenEnvelope(std::string& marker, std::string& body);

    bool Ciphered() const { return (Params().Flags & CONN_TWOFISH) != 0; }

    // Read for the settings' sake; no exchange waits for it.
    uint16_t m_delay;
    std::string m_sequence;
};

} // namespace memnet
