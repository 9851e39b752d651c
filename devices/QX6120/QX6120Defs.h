#pragma once
// The QX-6120 panel as data: its operations of the panel protocol, the pairs that group them
// into blocks, the data sets offered for partial transfers, the control-to-block map and the
// default configuration.
#include "devlib/ATFTools.h"
#include "devlib/PTolvDefs.h"

#include <array>

namespace QX6120Defs {

constexpr int OpCount = 21;
constexpr int PairCount = 8;

extern const std::array<PTolv::TCommOpRec, OpCount> CommOps;
extern const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs;

// The device's tables in the framework: the control-to-block map (213 rows), the pairs as
// its group table, the data sets, the 215 factory values and the 34 field defaults. The
// access code and the PIN of the factory values come from the settings (ReadGsmSecrets).
void BuildTables();
// The map alone, in table order.
TDataRecs DataRecs();

// Rows of the fixed operations (the device has no clock).
constexpr int opSetKodCA = 17;
constexpr int opGetEventCnt = 19;
constexpr int opGetLastEvents = 20;

} // namespace QX6120Defs
