/*
 * Describes the QX2950k to the common panel transmission code: operation tables, rows of the fixed
 * operations and two functions giving the order of transfer. The window and the chooser both start
 * from the one Device() description.
 */
#include "QX2950kTrans.h"

#include "QX2950kDefs.h"

namespace QX2950kTrans {

namespace {

constexpr int All = 254; // sub-indices 0 to 254

TTransferSteps SendSteps() {
    return {{0}, {1}, {8}, {2}, {3, 0, 9}, {11}, {4}, {5}, {6}, {10, 0, All}, {9}, {7, 0, All}};
}

// Pairs 4, 6 and 5 are read only if set 0x40 is chosen. Pair 10 stops at sub-index 8, although
// sending covers 0 to 254.
TTransferSteps ReadSteps(uint16_t SetMask) {
    TTransferSteps steps = {{0}, {1}, {8}, {2}, {3, 0, 9}, {11}};
    if (SetMask & 0x40) steps.insert(steps.end(), {{4}, {6}, {5}});
    steps.insert(steps.end(), {{9}, {10, 0, 8}, {7, 0, All}});
    return steps;
}

} // namespace

const PanelTrans::TPanelDevice& Device() {
    using namespace QX2950kDefs;
    static const PanelTrans::TPanelDevice device = {
        CommOps.data(), OpCount,       DataOpPairs.data(), PairCount, opGetCzas, opSetCzas,
        opSetKodCA,     opGetEventCnt, opGetLastEvents,    SendSteps, ReadSteps};
    return device;
}

TTransmitWindow* CreateTransmitWindow(const TDataRecs& Recs) {
    return new PanelTrans::TModTransmitForm(Device(), Recs);
}

void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask) {
    PanelTrans::GetPanelTransmissionSets(Device(), List, ChangedMask);
}

} // namespace QX2950kTrans
