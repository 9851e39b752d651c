#pragma once
// The configuration transfer of the device-library transmission windows: the walk over a
// family's group table that writes every block (or the changed ones) and reads the blocks of
// the chosen data sets. The family adaptor gives the tables, the payload form, the order of
// the groups and the block size; the window gives the connection, the clock step, the
// sessions and the progress. Payloads are byte strings as they go to the protocol library.
#include "foundation/DataRec.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// What the walk needs of one operation row.
struct TTransferOp {
    uint16_t Flags = 0;   // 0x8000: in the data sets
    uint16_t SetMask = 0; // data-set bits
    uint32_t Kind = 0;    // 2 group read, 4 group write
    bool Indexed = false;
};

// One step of the walk: group Group for the sub-indices FirstSub to LastSub (255 to 255: a
// group without sub-indices). Sub-indices without fields cost no session.
struct TTransferStep {
    int Group = 0;
    int FirstSub = 255;
    int LastSub = 255;
};
using TTransferSteps = std::vector<TTransferStep>;

class TTransferFamily {
public:
    virtual ~TTransferFamily() = default;
    virtual const TDataRecs& Recs() const = 0;
    virtual int GroupCount() const = 0;
    virtual int32_t WriteOp(int Group) const = 0; // -1: never written
    virtual int32_t ReadOp(int Group) const = 0;
    virtual uint32_t BlockLength(int Group) const = 0; // minimum length, 0: none
    virtual int OpCount() const = 0;
    virtual TTransferOp Op(int Index) const = 0;
    // Bytes of a block buffer.
    virtual int BlockCapacity() const = 0;
    // The fill byte of a fresh block for the write operation Op.
    virtual uint8_t FillByte(int Op) const = 0;
    // The value codecs by kind: -1 / false when the row is skipped.
    virtual int EncodeField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                            const TDataRec& Rec) const = 0;
    virtual bool DecodeField(const uint8_t* Block, int Capacity, int Received, QStringList& List,
                             int Pos, const TDataRec& Rec) const = 0;
    // The payload of Len block bytes for Op, and back.
    virtual void EncodePayload(const uint8_t* Block, std::string& Payload, int Op,
                               int Len) const = 0;
    virtual void DecodePayload(const std::string& Payload, uint8_t* Block, int Capacity, int Op,
                               int& Len) const = 0;
    // The data of an indexed read of sub-index Sub.
    virtual std::string SubData(int Sub) const = 0;
    // The groups of a send and of a read of SetMask, in their order. By default every group
    // in index order, an indexed one for the sub-indices 0 to 254.
    virtual TTransferSteps SendSteps() const;
    virtual TTransferSteps ReadSteps(uint16_t SetMask) const;

protected:
    TTransferSteps IndexOrder(bool Read) const;
};

class TTransferSessions {
public:
    virtual ~TTransferSessions() = default;
    virtual bool OpenConnection() = 0;
    // The clock step before a send (true when the device has no clock).
    virtual bool SendClock() = 0;
    // One session of operation Op with Data; Answer nullptr: none wanted.
    virtual bool RunOp(int Op, const std::string& Data, std::string* Answer) = 0;
    virtual void StepProgress(int& Position, int Delta, int Total) = 0;
};

class TConfigTransfer {
public:
    TConfigTransfer(const TTransferFamily& Family, TTransferSessions& Sessions)
        : family_(Family), sessions_(Sessions) {}

    bool SendConfig(const QStringList& List, bool ChangedOnly);
    bool ReadConfig(QStringList& List, uint16_t SetMask);

    // Some row of Op's groups has sub-index Sub (low byte).
    bool GroupHasSub(int Op, int Sub) const;
    // The payload of group Group and sub-index Sub (255: none) from List.
    std::string EncodeGroupBlock(int Group, int Sub, const QStringList& List) const;
    // The answer of Op for sub-index Sub into List.
    void DecodeGroupBlock(int Op, int Sub, QStringList& List, const std::string& Answer) const;
    // The progress total of a whole or changed-only send, and of a read of SetMask.
    int CountSendOps(bool ChangedOnly) const;
    int CountReadOps(uint16_t SetMask) const;

private:
    bool WriteGroupBlock(int Group, int Sub, const QStringList& List, bool ChangedOnly);
    bool ReadGroupBlock(int Group, int Sub, QStringList& List, uint16_t SetMask);
    bool ValidOp(int Op) const { return Op >= 0 && Op < family_.OpCount(); }
    int CountSubs(int Op) const;

    const TTransferFamily& family_;
    TTransferSessions& sessions_;
    int position_ = 0;
    int total_ = 0;
};
