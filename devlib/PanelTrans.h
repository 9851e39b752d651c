#pragma once
// The panel family's transmission window "Transmisja": the automatic window of the transfers
// and the tools dialog (serial port, device clock, event memory, version), over the panel
// protocol library. Payloads are raw bytes. A device's build (QX2950kTrans, QX6120Trans) gives
// its tables, its fixed operations and the order of its pairs as a TPanelDevice.
#include "ATFTools.h"
#include "ConfigTransfer.h"
#include "LibTransmitForm.h"
#include "PTolvDefs.h"
#include "foundation/ObjectStrings.h"

#include <cstdint>
#include <string>

class QDateTime;

namespace PanelTrans {

// A panel device for the window: its tables and what its build fixes.
struct TPanelDevice {
    const PTolv::TCommOpRec* Ops;
    int OpCount;
    const PTolv::TDataOpPair* Pairs;
    int PairCount;
    // Fixed operations (row indices), -1: none.
    int GetCzas;
    int SetCzas;
    int SetKodCA;
    int GetEventCnt;
    int GetLastEvents;
    // The order of the pairs; nullptr: index order.
    TTransferSteps (*SendSteps)();
    TTransferSteps (*ReadSteps)(uint16_t SetMask);
};

// The panel family for the configuration walk.
class TPanelTransferFamily : public TTransferFamily {
public:
    TPanelTransferFamily(const TPanelDevice& Device, const TDataRecs& Recs)
        : device_(Device), recs_(Recs) {}
    const TDataRecs& Recs() const override { return recs_; }
    int GroupCount() const override { return device_.PairCount; }
    int32_t WriteOp(int Group) const override;
    int32_t ReadOp(int Group) const override;
    uint32_t BlockLength(int Group) const override;
    int OpCount() const override { return device_.OpCount; }
    TTransferOp Op(int Index) const override;
    int BlockCapacity() const override;
    uint8_t FillByte(int) const override { return 0; }
    int EncodeField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                    const TDataRec& Rec) const override;
    bool DecodeField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                     const TDataRec& Rec) const override;
    void EncodePayload(const uint8_t* Block, std::string& Payload, int Op, int Len) const override;
    void DecodePayload(const std::string& Payload, uint8_t* Block, int Capacity, int Op,
                       int& Len) const override;
    std::string SubData(int Sub) const override;
    TTransferSteps SendSteps() const override;
    TTransferSteps ReadSteps(uint16_t SetMask) const override;

private:
    const TPanelDevice& device_;
    const TDataRecs& recs_;
};

// The lines of an event page answer (cut to the block size), each DecodePanelEvent of its
// record with its tabs as spaces.
QStringList PanelEventPage(const std::string& Answer);

// The six BCD clock bytes of a moment: seconds, minutes, hours, day, month, year - 2000.
std::string EncodeDeviceTime(const QDateTime& Moment);

// The data sets of the panels, in the chooser's order.
const RTransmissionSets& PanelTransmissionSets();

// The framework's tables for a panel's editor: cleared, then one group a pair of Device (the
// editor binds its packets through the group table) and the panels' data sets. The map and the
// default lists are the model's own.
void SetPanelTables(const TPanelDevice& Device);

// The data sets that the device's operations use, and those holding changes (a changed packet
// names its operation with bits 0 to 6).
void GetPanelTransmissionSets(const TPanelDevice& Device, TObjectStrings& List,
                              uint16_t& ChangedMask);

class TModTransmitForm : public DevLib::TLibTransmitForm {
    Q_OBJECT
public:
    TModTransmitForm(const TPanelDevice& Device, const TDataRecs& Recs);
    ~TModTransmitForm() override;

    // ---- TTransmitWindow ----
    void SetManualMode(bool Manual, uint16_t ProtocolId = 0) override;
    void SetConnectionParams(const TConnectionParams&) override {}
    bool SendAccessCode(uint32_t Code) override;

    bool OpenConnection() override;
    bool RunCommOp(const PTolv::TCommOpRec& Op, const QString& Code, const std::string& Data,
                   std::string* Answer);

    // The blocks of the pairs.
    std::string EncodePairBlock(int Pair, int Sub, const QStringList& List) const;
    void DecodePairBlock(int ReadOp, int Sub, QStringList& List, const std::string& Answer) const;

    // ---- handlers ----
    void bbGetTimeClick();
    void bbSetTimeClick();
    void bbSynchronizeClick();
    void edPortChange();

    bool SetTimeFromPC(std::string& Bytes);
    void ShowDeviceTime(const std::string& Bytes);
    bool ReadEventCount(uint16_t& Count) override;

protected:
    const TTransferFamily& Family() const override { return family_; }
    bool HasEventPages() const override;
    bool ReadEventPage(int Start, QStringList& Lines) override;

private:
    void BuildLayout();
    const PTolv::TCommOpRec* FixedOp(int Index) const;
    bool SendClock() override;
    bool RunOp(int Op, const std::string& Data, std::string* Answer) override;

    const TPanelDevice& device_;
    TPanelTransferFamily family_;
};

} // namespace PanelTrans
