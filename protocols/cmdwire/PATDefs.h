#pragma once
// Result codes and texts of the AT-command protocol.
#include "protocols/common/ProtTools.h"

#include <cstdint>

enum TATResult : uint8_t {
    atOK = 0,
    atWriteError = 1,
    atReadError = 2,
    atWrongResponse = 3,
    atNotDone = 4,
    atTooShort = 5,
    atTooLong = 6,
    atUserBreak = 7,
    atNoAccess = 8,
    atDeviceError = 9, // the device answered "ERROR"
    atEchoMismatch = 10,
    atBadCharacter = 11,
    atBadArguments = 12,
};

TResultTexts ATTexts();
