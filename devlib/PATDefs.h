#pragma once
// The AT family's operation record. (The result texts live once, in the AT-command protocol
// library; a device library shows only what the library returns.)
#include <cstdint>

// One row of an AT device's operation table.
struct TCommOpRec {
    const char* Name;        // not shown
    const char* Command;     // "AT+POWE" (a read), "AT+PZWE" (a write)
    uint32_t DataLen;        // its low 16 bits are the session's answer length
    const char* ReplyPrefix; // "+PWE: "
    uint16_t Flags;          // bit 15: the operation belongs to the data sets
    uint16_t SetMask;        // the data-set bits the operation belongs to
    uint32_t Kind;           // one of the TCommOpKind bits
    const char* Description; // shown in the status list
    uint8_t Indexed;         // non-zero: once per sub-index, the sub-index first in the payload
    uint8_t Binary;          // 1: a binary block sent as hex; else a text block
    uint8_t Reserved;        // 1 on every row but the version row; nothing reads it
};

enum TCommOpKind : uint32_t {
    okVersionRead = 0x01,
    okGroupRead = 0x02,
    okGroupWrite = 0x04,
    okSpecialRead = 0x20,
    okSpecialWrite = 0x40,
};

constexpr uint16_t opInDataSets = 0x8000;
