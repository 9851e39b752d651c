#pragma once
// The device tables of the four standalone programs: identity, counts, memory map and
// operation rows. A program's definitions copy its model's tables into the program-wide
// variables of MAFTools at start-up.
#include "foundation/MAFTools.h"

#include <array>

enum class TStandaloneModel { QX391, QX652, QX658, QX273 };

// Operation rows, in the order of the memory map's operation slots.
enum TStandaloneOpRow : int {
    orGetVer,
    orSet,
    orGet,
    orSetTime,
    orGetTime,
    orGetEvCnt,
    orGetEvent,
    orGetStatus
};

struct TStandaloneTables {
    TDeviceRecord Device;
    RDeviceCounts Counts;
    RMemoryMap Map;
    QList<TCommOpRec> Operations; // QX273 has no GetStatus row
};

const TStandaloneTables& StandaloneTables(TStandaloneModel Model);

// Copies the model's tables into DeviceRecord, DeviceCounts, MemoryMap and CommOpRecs and
// sets the standalone dialect. The event-text function of the memory map stays as it was.
void InitStandaloneTables(TStandaloneModel Model);
