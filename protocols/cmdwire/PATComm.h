#pragma once
// The AT-command protocol: one command line out (command, access code, data, CR LF), one
// answer line back (expected prefix, the data repeated, the answer text), no retry.
#include "protocols/comm/comm.h"

#include <cstdint>
#include <string>

// Flags value asking for an answer made only of hex digits.
constexpr int32_t AT_HEX_ANSWER = 1;

// One exchange's arguments, copied from the caller.
struct TATArgs {
    std::string Cmd;
    std::string Resp;   // the prefix the answer line must begin with
    std::string Code;   // sent only when exactly 4 characters long
    int32_t AnsLen = 0; // minimum answer length
    int32_t Flags = 0;
    std::string Data;
};

class TpkCom3 : public TCom {
public:
    explicit TpkCom3(const std::string& Path) : TCom(Path, TComBuild::Classic) {}
    static TLineSettings LineSettings(); // 9600 baud, RTS raised

    // One exchange; Answer null: no answer wanted. Returns the result code (also kept in
    // ResultCode).
    uint8_t DoSession(const TATArgs& Args, std::string* Answer);

    uint8_t ResultCode = 0;

private:
    uint8_t Exchange(const TATArgs& Args, std::string* Answer);
    // Reads one answer line without its line end; the result code of the reading.
    uint8_t ReadLine(std::string& Line);
};
