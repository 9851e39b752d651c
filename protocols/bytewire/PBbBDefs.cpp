/*
 * Draws the protocol's result texts from the memory-access ones, naming bbNotConfirmed, its
 * highest code.
 */
#include "protocols/bytewire/PBbBDefs.h"

#include "protocols/common/PMADefs.h"

TResultTexts ByteByByteTexts() {
    return MemAccessTexts(bbNotConfirmed);
}
