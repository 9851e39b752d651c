/*
 * Walks a device family's groups and sub-numbers to send a configuration list as blocks or to read
 * it back. SendConfig and ReadConfig open the connection, count the expected operations for the
 * progress display, and then take the family's steps one block at a time. Each block is built or
 * taken apart from the table rows that match its group or operation and its sub-number, with the
 * family supplying field and payload coding. A step with no matching rows counts as success, while
 * a failed operation ends the walk at once.
 */
#include "ConfigTransfer.h"

#include "PATDefs.h"
#include "foundation/ModTools.h"

#include <algorithm>
#include <vector>

namespace {
// Marks a row or step without a sub-number. Real sub-numbers therefore run from 0 to 254.
constexpr int NoSub = 255;
constexpr uint16_t InDataSets = opInDataSets;
constexpr uint32_t KindRead = 0x02;
constexpr uint32_t KindWrite = 0x04;
} // namespace

TTransferSteps TTransferFamily::IndexOrder(bool Read) const {
    TTransferSteps steps;
    for (int g = 0; g < GroupCount(); ++g) {
        const int32_t op = Read ? ReadOp(g) : WriteOp(g);
        if (op < 0 || op >= OpCount()) continue;
        // An indexed operation is offered every sub-number from 0 to 254; those without table rows
        // are dropped later by GroupHasSub. Other operations get a single step with NoSub.
        if (Op(op).Indexed)
            steps.push_back({g, 0, NoSub - 1});
        else
            steps.push_back({g, NoSub, NoSub});
    }
    return steps;
}

TTransferSteps TTransferFamily::SendSteps() const {
    return IndexOrder(false);
}

// The set mask is ignored here because ReadGroupBlock filters by it; a family may override this to
// choose its own order.
TTransferSteps TTransferFamily::ReadSteps(uint16_t) const {
    return IndexOrder(true);
}

bool TConfigTransfer::GroupHasSub(int Op, int Sub) const {
    for (const TDataRec& r : family_.Recs()) {
        if ((r.SubIndex & 0xFF) != Sub || r.Group >= family_.GroupCount()) continue;
        if (family_.WriteOp(r.Group) == Op || family_.ReadOp(r.Group) == Op) return true;
    }
    return false;
}

int TConfigTransfer::CountSubs(int Op) const {
    int n = 0;
    // 255 is included so that an operation without sub-numbers counts as one block.
    for (int s = 0; s <= 255; ++s)
        if (GroupHasSub(Op, s)) ++n;
    return n;
}

int TConfigTransfer::CountSendOps(bool ChangedOnly) const {
    int n = 0;
    if (ChangedOnly) {
        for (uint32_t id : ChangedPackets) {
            // The low byte of a packet id is the operation; the sub-number sits from bit 16 up and
            // is not needed for counting.
            const int op = static_cast<int>(id & 0xFF);
            if (!ValidOp(op)) continue;
            const TTransferOp o = family_.Op(op);
            if ((o.Flags & InDataSets) && o.SetMask) ++n;
        }
        return n;
    }
    for (int op = 0; op < family_.OpCount(); ++op) {
        const TTransferOp o = family_.Op(op);
        if ((o.Flags & InDataSets) && o.SetMask && (o.Kind & KindWrite)) n += CountSubs(op);
    }
    return n;
}

int TConfigTransfer::CountReadOps(uint16_t SetMask) const {
    int n = 0;
    for (int op = 0; op < family_.OpCount(); ++op) {
        const TTransferOp o = family_.Op(op);
        if ((o.Flags & InDataSets) && (o.SetMask & SetMask) && (o.Kind & KindRead))
            n += CountSubs(op);
    }
    return n;
}

bool TConfigTransfer::SendConfig(const QStringList& List, bool ChangedOnly) {
    if (!sessions_.OpenConnection()) return false;
    // The clock goes out before any configuration block, and if that fails nothing of the
    // configuration is sent.
    if (!sessions_.SendClock()) return false;
    position_ = 0;
    total_ = CountSendOps(ChangedOnly);
    for (const TTransferStep& step : family_.SendSteps()) {
        if (step.Group < 0 || step.Group >= family_.GroupCount() ||
            !ValidOp(family_.WriteOp(step.Group)))
            continue;
        // Blocks sent before a failure are not taken back, so the device may be left with part of
        // the new configuration.
        for (int s = step.FirstSub; s <= step.LastSub; ++s)
            if (!WriteGroupBlock(step.Group, s, List, ChangedOnly)) return false;
    }
    return true;
}

bool TConfigTransfer::WriteGroupBlock(int Group, int Sub, const QStringList& List,
                                      bool ChangedOnly) {
    const int op = family_.WriteOp(Group);
    if (!GroupHasSub(op, Sub)) return true;
    if (ChangedOnly && (family_.Op(op).Flags & InDataSets)) {
        // Operation 5 with sub-number 2 gives 5 + 2 * 65536 = 131077. ChangedPackets must hold ids
        // built the same way, or a changed block is skipped.
        const uint32_t id = static_cast<uint32_t>(op) + static_cast<uint32_t>(Sub) * 65536u;
        if (std::find(ChangedPackets.begin(), ChangedPackets.end(), id) == ChangedPackets.end())
            return true;
    }
    std::string data = EncodeGroupBlock(Group, Sub, List);
    // The same string serves as request and answer, so RunOp must be done with the request before
    // it stores the answer.
    if (!sessions_.RunOp(op, data, &data)) return false;
    sessions_.StepProgress(position_, 1, total_);
    return true;
}

std::string TConfigTransfer::EncodeGroupBlock(int Group, int Sub, const QStringList& List) const {
    const int op = family_.WriteOp(Group);
    const int capacity = family_.BlockCapacity();
    // Bytes that no field covers keep the family's fill value for this operation.
    std::vector<uint8_t> block(static_cast<size_t>(capacity), family_.FillByte(op));
    int end = 0;
    for (const TDataRec& r : family_.Recs()) {
        if (r.Group != Group || (r.SubIndex & 0xFF) != Sub) continue;
        int pos = r.Address;
        if (Sub != NoSub) {
            // A numbered block carries its sub-number in byte 0, which moves each field one byte
            // on: Address 4 is written at position 5.
            block[0] = static_cast<uint8_t>(Sub);
            ++pos;
        }
        const int after = family_.EncodeField(block.data(), capacity, List, pos, r);
        // A skipped row returns -1 and must not affect the length.
        if (after >= 0) end = std::max(end, after);
    }
    // The group's block length is a minimum and the capacity the limit: fields ending at 12 with a
    // length of 16 in a 64-byte block send 16 bytes, the last 4 being fill.
    end = std::min(capacity, std::max(end, static_cast<int>(family_.BlockLength(Group) & 0xFFFF)));
    std::string payload;
    family_.EncodePayload(block.data(), payload, op, end);
    return payload;
}

bool TConfigTransfer::ReadConfig(QStringList& List, uint16_t SetMask) {
    if (!sessions_.OpenConnection()) return false;
    position_ = 0;
    total_ = CountReadOps(SetMask);
    for (const TTransferStep& step : family_.ReadSteps(SetMask)) {
        if (step.Group < 0 || step.Group >= family_.GroupCount() ||
            !ValidOp(family_.ReadOp(step.Group)))
            continue;
        // List is not cleared here, and lines decoded before a failure stay in it.
        for (int s = step.FirstSub; s <= step.LastSub; ++s)
            if (!ReadGroupBlock(step.Group, s, List, SetMask)) return false;
    }
    return true;
}

bool TConfigTransfer::ReadGroupBlock(int Group, int Sub, QStringList& List, uint16_t SetMask) {
    const int op = family_.ReadOp(Group);
    const TTransferOp o = family_.Op(op);
    // Blocks outside the requested sets are passed over as success, so the walk goes on.
    if (!GroupHasSub(op, Sub) || !(o.Flags & InDataSets) || !(o.SetMask & SetMask)) return true;
    std::string data;
    // Only an indexed read names its sub-number in the request; other reads send an empty one.
    if (o.Indexed) data = family_.SubData(Sub);
    if (!sessions_.RunOp(op, data, &data)) return false;
    DecodeGroupBlock(op, o.Indexed ? Sub : NoSub, List, data);
    sessions_.StepProgress(position_, 1, total_);
    return true;
}

void TConfigTransfer::DecodeGroupBlock(int Op, int Sub, QStringList& List,
                                       const std::string& Answer) const {
    const int capacity = family_.BlockCapacity();
    // Zeroed so that fields beyond a short answer decode from zeros instead of stray memory.
    std::vector<uint8_t> block(static_cast<size_t>(capacity), 0);
    int len = 0;
    family_.DecodePayload(Answer, block.data(), capacity, Op, len);
    for (const TDataRec& r : family_.Recs()) {
        // Rows are matched by read operation, not by group, so one answer fills the rows of every
        // group sharing that operation.
        if (r.Group >= family_.GroupCount() || family_.ReadOp(r.Group) != Op ||
            (r.SubIndex & 0xFF) != Sub)
            continue;
        // The same one-byte shift as in EncodeGroupBlock; the two must stay in step.
        const int pos = r.Address + ((r.SubIndex & 0xFF) != NoSub ? 1 : 0);
        family_.DecodeField(block.data(), capacity, len, List, pos, r);
    }
}
