#pragma once
// The byte-by-byte protocol: for each address that a mask selects, one 5-byte request
// (0x04, command, address high and low, value) and one 5-byte reply (0x04, response code,
// the address, the value). No access code, no retry.
#include "protocols/comm/comm.h"

#include <cstdint>
#include <string>

// One transfer's arguments, copied from the caller.
struct TByteArgs {
    uint8_t Cmd = 0;
    uint8_t Resp = 0;
    std::string Mask;   // "+" marks a position to transfer
    uint16_t Start = 0; // address of the first mask position
    std::string Data;   // the value of each mask position; missing ones are 0
};

class TpkCom : public TCom {
public:
    explicit TpkCom(const std::string& Path) : TCom(Path, TComBuild::Classic) {}
    static TLineSettings LineSettings(); // 115200 baud

    // Runs the mask in order and stops at the first failure. Position i of Answer, where
    // Answer has one, receives the value byte of the exchange of mask position i. Returns
    // the result code (also kept in ResultCode).
    uint8_t TransferMasked(const TByteArgs& Args, std::string* Answer);
    // One exchange.
    uint8_t TransferByte(uint8_t Cmd, uint8_t Resp, uint16_t Address, uint8_t Value);

    uint8_t ResultCode = 0;
    uint8_t ReplyValue = 0; // the value byte of the last reply
};
