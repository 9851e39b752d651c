#pragma once
// The QX6120 build of the panel transmission window: its fixed operations, the pairs in
// index order, no clock.
#include "devlib/PanelTrans.h"

namespace QX6120Trans {

const PanelTrans::TPanelDevice& Device();
// The window over the control-to-memory map Recs; the caller frees it.
TTransmitWindow* CreateTransmitWindow(const TDataRecs& Recs);
// The data sets for the chooser and those holding changes.
void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask);

} // namespace QX6120Trans
