/*
 * Works out which data sets to offer and which of them hold changes, by joining three tables: the
 * sets, the masks of the operations and the changed packet ids.
 */
#include "TransmissionSets.h"

#include "foundation/ModTools.h"

void GetTransmissionSets(const RTransmissionSets& Sets, const std::vector<uint16_t>& OpSetMasks,
                         uint32_t IdMask, TObjectStrings& List, uint16_t& ChangedMask) {
    List.clear();
    uint32_t used = 0;
    for (uint16_t mask : OpSetMasks)
        used |= mask;
    for (const RTransmissionSet& set : Sets)
        if (set.Bit & used) List.append({set.Caption, static_cast<int64_t>(set.Bit)});
    ChangedMask = 0;
    for (uint32_t id : ChangedPackets) {
        // With IdMask 0xFF the packet id 0x0203 names operation 3; the bits above the mask play no
        // part.
        const uint32_t op = id & IdMask;
        if (op < OpSetMasks.size()) ChangedMask |= OpSetMasks[op];
    }
}

void GetTransmissionSets(TObjectStrings& List, uint16_t& ChangedMask) {
    std::vector<uint16_t> masks;
    masks.reserve(ATFTools::CommOps.size());
    for (const TCommOpRec& op : ATFTools::CommOps)
        masks.push_back(op.SetMask);
    GetTransmissionSets(ATFTools::TransmissionSets, masks, 0xFF, List, ChangedMask);
}
