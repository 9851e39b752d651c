#pragma once
// Unit FTrans: the hosts' window "Parametry transmisji". It edits the [Port] settings that the
// device libraries read, and recognises the device on the serial port by trying the serial
// protocol libraries of the host's list one after another, highest priority first.
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TIPAddressEdit;
class TRadioGroup;
class TSpinEdit;
class TTransShell;

namespace Hosts {

// The device index whose device code is Type as a whole number, -1 when none.
int DeviceIndexOfType(int32_t Type);

class TTransmitForm : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the settings loaded, the status tab in front, nothing recognised.
    explicit TTransmitForm(QWidget* Parent = nullptr);
    ~TTransmitForm() override;

    QGroupBox* gbVersion;
    QPushButton* bbGetVer;
    QLineEdit* edVer;
    QTabWidget* pcCfg;
    QWidget* tsStatus;
    QWidget* tsLocal;
    QWidget* tsNet;
    TTransShell* Shell; // the status table and its grid
    TSpinEdit* edPort;
    TIPAddressEdit* edRIP;
    TSpinEdit* edTimeout;
    TRadioGroup* rgProtocol;
    TSpinEdit* edRPort; // never shown
    TSpinEdit* edLPort; // never shown
    QCheckBox* cbUseTF; // never shown
    QPushButton* bbSwitch;
    QPushButton* bbClose;

    // Shows the local and the network tab by the flags (Tolvern3: all tabs stay).
    void SetTabsVisible(bool Local, bool Net);
    void GetRecognized(int& DeviceIndex, uint16_t& ProtocolId) const;
    // 0: a device was identified and a device library serves it; 2: none was, and an open
    // failed; 1: anything else (also when a recognition is already running).
    int RecognizeDevice();
    // RecognizeDevice with the controls hidden, then the window stays up for 2 s.
    int RecognizeAuto();
    // Hidden for -1 and for the current device, else "Przełącz na <device>".
    void ShowSwitchButton(int DeviceIndex);
    // NewLine false with lines present: the last line becomes Text; else a line is added.
    // The window comes up and pending messages are processed.
    void AddStatus(const QString& Text, bool NewLine);
    QStringList StatusLines() const;
    bool Recognizing() const { return m_busy; }

    // FormClose: refused while a recognition runs; writes the settings.
    void done(int Result) override;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void FormClose();
    void edPortChange();
    void bbGetVerClick();
    QWidget* BuildNetTab();

    int m_device = -1;
    uint16_t m_protocol = 0;
    bool m_busy = false;
};

} // namespace Hosts
