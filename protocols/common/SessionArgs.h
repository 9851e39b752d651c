#pragma once
// One exchange's arguments as PL_DoCommSession passes them, copied from the caller before
// any output is written; what each means is the protocol's. CmpLen is interface 5 only.
#include <cstdint>
#include <string>

struct TSessionArgs {
    std::string Cmd;
    std::string Resp;
    std::string Code;
    int32_t AnsLen = 0;
    int32_t Flags = 0;
    std::string Data;
    int32_t CmpLen = -1;
};
