#pragma once
// The connection wizard: local or network link, protocol library, port or network
// parameters, and a summary; the choices are kept in [Port] of the settings file.
#include "foundation/ProtIface.h"

#include <QDialog>
#include <QList>

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TIPAddressEdit;
class TRadioGroup;
class TSpinEdit;

// What differs between the programs that use the wizard.
struct TConnWizardOptions {
    // Capability bits of the program's device; 0x08: the device is reached through a
    // remote host (the record then carries the time-out).
    uint32_t DeviceCapabilities = 0x3E;
    // Whether the remote IP address is asked for TCP as well as UDP (and then always shown
    // in the summary of a remote connection).
    bool RemoteIPForTCP = false;
};
extern TConnWizardOptions ConnWizardOptions;

class TConnWizardForm : public QDialog {
    Q_OBJECT
public:
    explicit TConnWizardForm(QWidget* Parent = nullptr);

    QStackedWidget* Wizard;
    QWidget* wpKod;
    QLabel* laKodDostepu;
    QLineEdit* edKodDostepu;
    TRadioGroup* rgProtType;
    QWidget* wpProto;
    TRadioGroup* rgProto;
    QWidget* wpPort;
    QLabel* laPort;
    TSpinEdit* edPort;
    QWidget* wpTCPUDP;
    TRadioGroup* rgIPProto;
    QWidget* wpIPParams;
    QWidget* paTimeout;
    QLabel* laTimeout;
    TSpinEdit* edTimeout;
    QWidget* paLPort;
    QLabel* laLPort;
    TSpinEdit* edLPort;
    QWidget* paRIP;
    QLabel* laRIP;
    TIPAddressEdit* edRIP;
    QWidget* paRPort;
    QLabel* laRPort;
    TSpinEdit* edRPort;
    QWidget* wpFinish;
    QPlainTextEdit* Memo;
    QPushButton* bbBack;
    QPushButton* bbNext;
    QPushButton* bbCancel;

    // The protocol id given (to preselect a library) and the window's own record.
    int32_t ProtocolId = 0;
    TConnectionParams Params{};

    void FormCreate();
    void edPortChange();
    void wpKodNextButtonClick();
    void wpProtoNextButtonClick();
    void wpPortNextButtonClick();
    void wpIPParamsPage();
    void wpIPParamsNextButtonClick();
    void wpFinishPage();

    // Leaves the active page (running its handler) for the next enabled one, or finishes.
    void NextClick();
    void BackClick();
    // Moves to the next enabled page without the leaving handler.
    void AdvancePage();
    QWidget* ActivePage() const;
    void SetActivePage(QWidget* Page);

    bool Remote() const;
    bool UseTCP() const;
    // The entry of ProtLibraries chosen in rgProto, -1 when none.
    int SelectedLibrary() const;
    bool ServerMode() const;

private:
    void FillProtocolList(uint16_t Transport);
    void ApplyTcpUdpRule();
    void EnterPage(QWidget* Page);
    QList<QWidget*> Pages() const;
};

// Runs the wizard from Code, ProtocolId and Params (Remote: starts on the network kind, past
// the code page). True when finished; then the three hold the choice. False after the
// error box when no library serves the connection, or when cancelled (nothing changed).
bool RunConnectionWizard(QString& Code, int32_t& ProtocolId, TConnectionParams& Params,
                         bool Remote);
