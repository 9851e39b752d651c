#pragma once
// The QX2950k build of the panel transmission window: its fixed operations, the fixed order
// of its pairs and the device clock.
#include "devlib/PanelTrans.h"

namespace QX2950kTrans {

const PanelTrans::TPanelDevice& Device();
// The window over the control-to-memory map Recs; the caller frees it.
TTransmitWindow* CreateTransmitWindow(const TDataRecs& Recs);
// The data sets for the chooser and those holding changes.
void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask);

} // namespace QX2950kTrans
