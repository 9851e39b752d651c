/*
 * Ties the shared panel transmission code to this device: Device() gathers the operation and pair
 * tables once, on first use, and the other two functions pass that one description on, to the
 * window or the data set list.
 */
#include "QX6120Trans.h"

#include "QX6120Defs.h"

namespace QX6120Trans {

const PanelTrans::TPanelDevice& Device() {
    using namespace QX6120Defs;
    // No clock; the pairs in index order.
    static const PanelTrans::TPanelDevice device = {
        CommOps.data(), OpCount,       DataOpPairs.data(), PairCount, -1,     -1,
        opSetKodCA,     opGetEventCnt, opGetLastEvents,    nullptr,   nullptr};
    return device;
}

TTransmitWindow* CreateTransmitWindow(const TDataRecs& Recs) {
    return new PanelTrans::TModTransmitForm(Device(), Recs);
}

void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask) {
    PanelTrans::GetPanelTransmissionSets(Device(), List, ChangedMask);
}

} // namespace QX6120Trans
