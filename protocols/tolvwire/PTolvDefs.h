#pragma once
// Result codes and texts of the panel protocol.
#include "protocols/common/ProtTools.h"

#include <cstdint>

enum TPanelResult : uint8_t {
    tvOK = 0,
    tvWriteError = 1,
    tvReadError = 2,
    tvSumError = 3,
    tvWrongResponse = 4,
    tvNotDone = 5,
    tvNotReady = 6, // no answer to the wake-up
    tvTooShort = 7, // reply or payload too short
    tvUserBreak = 8,
    tvNoAccess = 9,   // no reply after a wake-up
    tvCodeError = 10, // the access code was refused
    tvBadArguments = 11,
};

TResultTexts PanelTexts();
