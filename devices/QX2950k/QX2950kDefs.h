#pragma once
// The QX2950 panel as data: its operations of the panel protocol, the pairs that group them
// into blocks and the data sets offered for partial transfers.
#include "devlib/ATFTools.h"
#include "devlib/PTolvDefs.h"

#include <array>

namespace QX2950kDefs {

constexpr int OpCount = 31;
constexpr int PairCount = 12;

extern const std::array<PTolv::TCommOpRec, OpCount> CommOps;
extern const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs;
// In the chooser's order.
const RTransmissionSets& TransmissionSets();

// Rows of the fixed operations.
constexpr int opSetCzas = 25;
constexpr int opGetCzas = 26;
constexpr int opSetKodCA = 27;
constexpr int opGetEventCnt = 29;
constexpr int opGetLastEvents = 30;

} // namespace QX2950kDefs
