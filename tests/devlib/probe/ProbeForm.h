#pragma once
// The probe libraries' editor: one control of each data kind, the access-code field and its
// change button. Interface by PROBE_INTERFACE (4 or 6).
#include "devlib/Childwin.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TIPAddressEdit;
class TMaskEdit;
class TRadioGroup;
class TSpinEdit;

// The editor's factory values (rgKind 50 with Six, 1 without) and its field defaults.
QStringList ProbeFactoryValues(bool Six);
QStringList ProbeDefaultValues();

class TFDevice : public TMDIChild {
    Q_OBJECT
public:
    explicit TFDevice(QWidget* Parent = nullptr);

    QWidget* PageControl;
    QCheckBox* cbFlag;
    QLineEdit* edName;
    QComboBox* cmMode;
    TSpinEdit* edCount;
    TIPAddressEdit* edIP;
    TRadioGroup* rgKind;
    TMaskEdit* meTime;
    QLineEdit* edKodDostepu;
    QLineEdit* edNowyKod;
    QPushButton* bbChangeKodDostepu;

    void LoadConfig(const QStringList* List, int32_t Mode) override;
    void UpdateConfig(const QStringList* List) override;
    bool SaveConfig(QStringList& List, int32_t Mode) override;
    void HideForm() override;
    void ShowForm() override;
    QString GetChangedPacketsText() override;
    void PrintConfig() override;
    QString GetAccessCode() override;

    void bbChangeKodDostepuClick();

private:
    void BindPackets();
};
