#pragma once
// The configuration transfer of the device-library transmission windows: the walk over a
// family's group table that writes every block (or the changed ones) and reads the blocks of
// the chosen data sets. The family adaptor gives the tables, the payload form and the block
// size; the window gives the connection, the clock step, the sessions and the progress.
#include "foundation/DataRec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the walk needs of one operation row.
struct TTransferOp {
    uint16_t Flags = 0;   // 0x8000: in the data sets
    uint16_t SetMask = 0; // data-set bits
    uint32_t Kind = 0;    // 2 group read, 4 group write
    bool Indexed = false;
};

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
    // The payload text of Len block bytes for Op, and back.
    virtual void EncodePayload(const uint8_t* Block, QString& Text, int Op, int Len) const = 0;
    virtual void DecodePayload(const QString& Text, uint8_t* Block, int Capacity, int Op,
                               int& Len) const = 0;
};

class TTransferSessions {
public:
    virtual ~TTransferSessions() = default;
    virtual bool OpenConnection() = 0;
    // The clock step before a send (true when the device has no clock).
    virtual bool SendClock() = 0;
    // One session of operation Op with Data; Answer nullptr: none wanted.
    virtual bool RunOp(int Op, const QString& Data, QString* Answer) = 0;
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
    QString EncodeGroupBlock(int Group, int Sub, const QStringList& List) const;
    // The answer of Op for sub-index Sub into List.
    void DecodeGroupBlock(int Op, int Sub, QStringList& List, const QString& Answer) const;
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
