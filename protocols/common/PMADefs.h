#pragma once
// Result codes and texts of the memory-access protocol (cable and network).
#include "protocols/common/ProtTools.h"

enum TMemAccessResult : int32_t {
    maOK = 0,
    maWriteError = 1,
    maReadError = 2,
    maWrongResponse = 3,
    maNotDone = 4,
    maNotReady = 5,
    maUserBreak = 6,
    maAccessError = 7,
    maBadArguments = 8,
    maWrongLength = 9,
    maEchoMismatch = 10,
    maTooLong = 11,
    maBadCharacter = 12,
    maBadStructure = 13,
    maWrongCode = 14,
    maUnexpectedEnd = 15,
    maOutOfRange = 16,
};

// Codes 0 to 14 (Memnet, Memwire) or 0 to 16 (Memwire4, Memwire5).
TResultTexts MemAccessTexts(int32_t LastCode);
