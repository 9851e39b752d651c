#pragma once
// The probe libraries' transmission window: a double scripted by [ProbeTransfer] of TOLVERN.INI
// ("Fail": that many calls fail first; "ReadList": the "|"-separated list a read gives) that logs
// every call to ProbeTransfer.log beside TOLVERN.INI. As the tools dialog it shows, in edVer,
// "<id> <name>: <result text 7>" of the protocol library the host hands over (interface 4) or of
// each registered one (interface 6, loaded from the host's "Protocols" folder).
#include "devlib/TransmitWindow.h"
#include "foundation/ProtIface3.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TProbeTransmitWindow : public QDialog, public TTransmitWindow {
    Q_OBJECT
public:
    TProbeTransmitWindow();
    ~TProbeTransmitWindow() override;

    QLineEdit* edVer;
    QPushButton* bbClose;

    QDialog* Dialog() override { return this; }
    void SetManualMode(bool Manual, uint16_t ProtocolId) override;
    void SetConnectionParams(const TConnectionParams& Params) override;
    bool ReadConfig(QStringList& List, uint16_t SetMask) override;
    bool SendConfig(const QStringList& List, bool ChangedOnly) override;
    bool SendAccessCode(uint32_t Code) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // The scripted outcome of one call: false while [ProbeTransfer] Fail counts down.
    bool Succeeds();
    QString ProtocolLines();

    TProtocolLibRecord ProtLib;
    uint16_t protocolId_ = 0;
};

// Appends a line to ProbeTransfer.log beside TOLVERN.INI.
void ProbeLog(const QString& Line);
