#pragma once
// One row of a device's control-to-memory map: where the value of a control lives in the
// device memory image and which codec moves it.
#include <QString>

#include <cstdint>
#include <vector>

struct TDataRec {
    QString Name;          // control name, the key in the configuration list
    uint8_t Kind = 0;      // value kind, selects the codec pair (dk* below)
    uint16_t Address = 0;  // byte offset in the image (in a block for the library families)
    uint16_t Param1 = 0;   // bit number or shift; fill character code of padded texts
    uint16_t Param2 = 0;   // bit count, length in characters or digits
    uint16_t Group = 0;    // group or operation-pair index (device-library families)
    uint16_t SubIndex = 0; // sub-index, 255 = none (device-library families)
    uint32_t Mask = 0;     // data-set bit (device-library families)
};

using TDataRecs = std::vector<TDataRec>;

// Value kinds of the memory-access family.
constexpr uint8_t dkBit = 0;
constexpr uint8_t dkBitField = 1;
constexpr uint8_t dkByte = 2;
constexpr uint8_t dkWord = 3;
constexpr uint8_t dkWordMinus1 = 4;
constexpr uint8_t dkPaddedText = 5;
constexpr uint8_t dkPaddedTextDef = 6;
constexpr uint8_t dkShortText = 7;
constexpr uint8_t dkHours = 8;
constexpr uint8_t dkMinutes = 9;
constexpr uint8_t dkBCDText = 10;
constexpr uint8_t dkChoiceByte = 11; // choice kinds: the control stores item values
constexpr uint8_t dkChoiceBitField = 12;
constexpr uint8_t dkDecimalText = 13;
constexpr uint8_t dkIPText = 14;
constexpr uint8_t dkHexText = 15;
constexpr uint8_t dkDHMHex = 16;
constexpr uint8_t dkHexBlock = 17;
constexpr uint8_t dkBCD = 18;
constexpr uint8_t dkHMSWord = 24;
