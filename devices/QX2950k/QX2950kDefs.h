#pragma once
// The QX2950 panel as data: its operations of the panel protocol, the pairs that group them
// into blocks and the data sets offered for partial transfers.
#include "devlib/ATFTools.h"
#include "devlib/GsmDefs.h"
#include "devlib/PTolvDefs.h"
#include "foundation/DataRec.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace QX2950kDefs {

constexpr int OpCount = 31;
constexpr int PairCount = 12;

extern const std::array<PTolv::TCommOpRec, OpCount> CommOps;
extern const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs;

// Rows of the fixed operations.
constexpr int opSetCzas = 25;
constexpr int opGetCzas = 26;
constexpr int opSetKodCA = 27;
constexpr int opGetEventCnt = 29;
constexpr int opGetLastEvents = 30;

// The control-to-memory map of the editor's settings (747 rows), built once.
const TDataRecs& DataRecs();
// The factory values (749 lines) with the secrets of the settings (ReadGsmSecrets) and the
// field defaults of the receiver codes (37 lines).
QStringList FactoryValues(const TGsmSecrets& Secrets);
QStringList FieldDefaults();

// The editor's device options: parametric lines, editable input kinds and pulse times, the
// mains and "not armed on time" events, the arming-kind filter.
constexpr uint8_t DeviceOptions = 0x7F;
// Receiver event codes: arming, disarming, mains lost, mains back, battery fault, battery OK,
// not armed on time (the eighth is not used).
constexpr std::array<uint8_t, 8> SpecialEventCodes = {0x5D, 0x7D, 0x5E, 0x7E,
                                                      0x5F, 0x7F, 0x5C, 0x90};
constexpr uint8_t InputAlarmCode = 0x40;  // + input - 1
constexpr uint8_t InputReturnCode = 0x60; // + input - 1
constexpr uint8_t TestEventCode = 0x80;

constexpr int InputCount = 15;
constexpr int OutputCount = 8;
constexpr int GsmCount = 9;
constexpr int GsmTextCount = 15;
constexpr int StationRows = 36;
constexpr int KeypadUsers = 24;
constexpr int SmsCommands = 6;

} // namespace QX2950kDefs
