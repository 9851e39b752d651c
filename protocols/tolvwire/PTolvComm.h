#pragma once
// The panel protocol: a wake-up handshake, then one request packet (length byte, access
// code, command, data, 8-bit sum) and one reply packet (length byte, response code,
// payload, sum), tried up to four times.
#include "protocols/comm/comm.h"

#include <cstdint>
#include <string>

// One exchange's arguments, copied from the caller.
struct TPanelArgs {
    std::string Cmd;    // one byte
    std::string Resp;   // one byte
    std::string Code;   // the access code, 4 or 8 bytes
    int32_t AnsLen = 0; // minimum payload length
    std::string Data;
};

class TpkCom : public TCom {
public:
    explicit TpkCom(const std::string& Path) : TCom(Path, TComBuild::Classic) {}
    static TLineSettings LineSettings(); // 9600 baud

    // Up to four attempts, each after a new wake-up. Answer null: no answer wanted; it is
    // set whenever a reply with the expected response code carries a payload. True on
    // code 0; the code is in ResultCode.
    bool Transact(const TPanelArgs& Args, std::string* Answer);

    uint8_t ResultCode = 0;
    uint8_t ResponseCode = 0; // of the last reply
    int32_t Attempt = 0;

private:
    bool WakeUp();
    uint8_t DoSession(const TPanelArgs& Args, std::string* Answer);
};

// The 8-bit sum of Bytes.
uint8_t PanelSum(const std::string& Bytes);
