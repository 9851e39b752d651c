#pragma once
// The panel family's operation and pair records. The AT family's operation record has the
// same name (PATDefs.h); the panel one lives in the namespace PTolv.
#include "PATDefs.h"

#include <cstdint>

namespace PTolv {

// The data-set flag of an operation row: one constant for both families' tables and windows.
using ::opInDataSets;

// Kinds of a panel operation row.
enum TCommOpKind : uint16_t {
    okPlain = 0x01, // version, clock, access code, events
    okGroupRead = 0x02,
    okGroupWrite = 0x04,
};

// One row of a panel device's operation table.
struct TCommOpRec {
    const char* Name;
    uint8_t Command;         // command byte of the panel protocol
    uint16_t DataLen;        // minimum answer payload length
    uint8_t ReplyCode;       // expected response byte
    uint16_t Flags;          // opInDataSets: the operation belongs to the data sets
    uint16_t SetMask;        // data-set bits
    uint16_t Kind;           // TCommOpKind
    uint32_t Reserved;       // 0; nothing reads it
    const char* Description; // shown in the status list
    uint8_t Indexed;         // non-zero: once per sub-index, the sub-index first in the payload
};

// One row of a panel device's pair table: the write and read operations of a block.
struct TDataOpPair {
    uint8_t WriteOp;
    uint8_t ReadOp;
    uint16_t BlockLength; // minimum block length, 0: none
};

} // namespace PTolv
