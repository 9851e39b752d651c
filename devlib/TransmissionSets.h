#pragma once
// The data sets a device offers for a transfer and those that hold the user's changes.
#include "ATFTools.h"
#include "foundation/ObjectStrings.h"

#include <cstdint>
#include <vector>

// The core: List := the caption of every set of Sets (in table order) whose bit occurs in one of
// OpSetMasks (the data-set masks of the operations, by operation index), the bit as its object;
// ChangedMask := the OR of the masks of the operations named by ChangedPackets (operation index
// = packet id and IdMask; an index outside the table names none).
void GetTransmissionSets(const RTransmissionSets& Sets, const std::vector<uint16_t>& OpSetMasks,
                         uint32_t IdMask, TObjectStrings& List, uint16_t& ChangedMask);

// The AT family's form over the ATFTools tables (id mask 0xFF).
void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask);
