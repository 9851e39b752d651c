#pragma once
// Result codes and texts of the byte-by-byte protocol: codes 0 to 10 of the memory-access
// numbering.
#include "protocols/common/ProtTools.h"

#include <cstdint>

enum TByteResult : uint8_t {
    bbOK = 0,
    bbWriteError = 1,
    bbReadError = 2,
    bbWrongResponse = 3,
    bbBadArguments = 8,
    bbWrongLength = 9,
    bbNotConfirmed = 10, // address or written value not repeated
};

TResultTexts ByteByByteTexts();
