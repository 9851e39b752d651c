#pragma once
// The AT family's transmission window "Transmisja": the automatic window of the transfers and
// the tools dialog (port and network settings, device clock, event memory, version). One window
// serves one piece of work. The interface-6 build loads the protocol library chosen in
// cmDevProto itself and lets the editor refuse a firmware version.
#include "ConfigTransfer.h"
#include "LibTransmitForm.h"
#include "TransSession.h"

#include <cstdint>

class QComboBox;
struct TCommOpRec;

namespace DevLib {

// The AT family for the configuration walk: the ATFTools tables, the AT payloads, a block
// buffer of Capacity bytes.
class TATTransferFamily : public TTransferFamily {
public:
    explicit TATTransferFamily(int Capacity) : capacity_(Capacity) {}
    const TDataRecs& Recs() const override;
    int GroupCount() const override;
    int32_t WriteOp(int Group) const override;
    int32_t ReadOp(int Group) const override;
    uint32_t BlockLength(int Group) const override;
    int OpCount() const override;
    TTransferOp Op(int Index) const override;
    int BlockCapacity() const override { return capacity_; }
    uint8_t FillByte(int Op) const override;
    int EncodeField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                    const TDataRec& Rec) const override;
    bool DecodeField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                     const TDataRec& Rec) const override;
    void EncodePayload(const uint8_t* Block, std::string& Payload, int Op, int Len) const override;
    void DecodePayload(const std::string& Payload, uint8_t* Block, int Capacity, int Op,
                       int& Len) const override;
    std::string SubData(int Sub) const override;

private:
    int capacity_;
};

class TModTransmitForm : public TLibTransmitForm {
    Q_OBJECT
public:
    TModTransmitForm();
    // Interface 6: with the editor's version gate (nullptr: none).
    static TModTransmitForm* CreateWithCheck(QWidget* AOwner, TVersionCheck VersionCheck);
    ~TModTransmitForm() override;

    // ---- controls ----
    QWidget* paDevProto; // interface 6: "Komunikacja:" and cmDevProto
    QComboBox* cmDevProto;

    // ---- state ----
    TConnectionParams ConnParams;
    int32_t SelectedIndex = -1; // interface 6: index into RegisteredProtocols

    // ---- TTransmitWindow ----
    void SetManualMode(bool Manual, uint16_t ProtocolId = 0) override;
    void SetConnectionParams(const TConnectionParams& Params) override;
    bool SendAccessCode(uint32_t Code) override;

    bool OpenConnection() override;
    // The record PL_OpenConnection1 gets for the bound library and these capabilities.
    TConnectionParams OpenParams(uint32_t Capabilities) const;
    bool RunCommOp(const TCommOpRec& Op, const QString& Code, const QString& Data, QString* Answer);

    // ---- handlers ----
    void bbGetTimeClick();
    void bbSetTimeClick();
    void bbSynchronizeClick();
    void edPortChange() {}
    void cmDevProtoChange();

    bool SetTimeFromPC(QString& Text);
    void ShowDeviceTime(const QString& Text);
    bool ReadEventCount(uint16_t& Count) override;

protected:
    void done(int Result) override;
    const TTransferFamily& Family() const override { return family_; }
    bool HasEventPages() const override;
    bool ReadEventPage(int Start, QStringList& Lines) override;

private:
    explicit TModTransmitForm(TVersionCheck VersionCheck, bool Six);
    void BuildLayout();
    void FillDevProto();
    bool ObtainProtocolLibrary();
    bool SendClock() override;
    bool RunOp(int Op, const std::string& Data, std::string* Answer) override;

    bool six_;
    TVersionCheck versionCheck_ = nullptr;
    TATTransferFamily family_;
};

} // namespace DevLib

// The window of the AT family's definitions (TDeviceDefinitions::CreateTransmitWindow): the
// interface-6 build when the library is one of interface 6, with CheckDeviceVersion as its gate.
TTransmitWindow* CreateATTransmitWindow(TVersionCheck CheckDeviceVersion);
// The window without a version check: a device definition's CreateTransmitWindow as it stands.
TTransmitWindow* CreateATTransmitWindow();
