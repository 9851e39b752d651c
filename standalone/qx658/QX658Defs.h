#pragma once
// What the QX658 program knows about its transmitter as data: the QX652's tables without the
// mains-supply reports, so that every field from the power-report codes on lies lower. The
// option lists are the QX652's (QX652Defs.h).
#include "foundation/DataRec.h"

#include <QStringList>

constexpr int QX658DataRecCount = 107;

// The 107 rows in table order.
const TDataRecs& QX658DataRecs();

// The program's start-up: the device tables, DataRecs, FactoryValues (100 lines, access
// code and cipher key from TOLVERN.INI [QX-658] when given) and DefaultValues (12 lines).
void InitQX658Defs();
