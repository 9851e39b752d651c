/*
 * Declares the editor window for one device type, built on TLibEditor, whose protected hooks it
 * overrides for loading, refreshing, printing and choosing pages. User actions enter through the
 * handlers, most of which take an input or output number instead of a sender. The dependency rules
 * between controls are declared as separate methods without a sender, so they can be called when
 * no user action took place. A free function at the end turns an open form into a connection
 * record.
 */
#pragma once
// The Wavern editor: inputs, outputs, the receiver connection with its IP settings and
// activity test, event codes, cipher and downloading, access code and MAC address.
#include "devlib/LibEditor.h"
#include "foundation/LibIface.h"

#include <QList>
#include <QStringList>

// Forward declarations are enough for members held as pointers. QWidget, QLineEdit, QPushButton
// and QTabWidget are not listed here, so they have to come in through the included headers.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TIPAddressEdit;
class TRadioGroup;
class TSpinEdit;

class TWavernForm : public TLibEditor {
    Q_OBJECT
public:
    explicit TWavernForm(QWidget* Parent = nullptr);
    ~TWavernForm() override;

    // ---- "Wejścia" ----
    QWidget* tsWejscia;
    // The QList members start empty, and an index is valid once its entry has been appended. The
    // plain pointers have no in-class initialiser, so none may be read before construction has
    // assigned it.
    QList<QCheckBox*> cbWeAkt;
    QList<QComboBox*> cmWeRo, cmWeTyp;
    QList<TSpinEdit*> edWePob, edWeLicz, edWeWyz;
    TSpinEdit* edWeOp;
    TSpinEdit* edCzasWyj;
    TSpinEdit* edResetIlWyzw;
    QPushButton* BitBtn1; // "Nadajnik"
    QPushButton* BitBtn2; // "Centrala"
    // ---- "Wyjścia" ----
    QWidget* tsWyjscia;
    QList<QComboBox*> cmWyRo;
    QList<TSpinEdit*> edWyCzas;
    // ---- "Stacje bazowe" ----
    QWidget* tsBazowe;
    QTabWidget* pgSB;
    QWidget* tsSBConfig;
    QWidget* tsSBZdarzenia;
    QLineEdit* edKonto;
    TSpinEdit* edLocalPort;
    TRadioGroup* rgProtocol;
    QCheckBox* cbUzyjRezerwy;
    QGroupBox* gbIP;
    TRadioGroup* rgDHCP;
    TIPAddressEdit* edLocalIP;
    TIPAddressEdit* edNetMask;
    TIPAddressEdit* edGateway;
    QGroupBox* gbPrimary;
    TIPAddressEdit* edRemoteIP1;
    TSpinEdit* edRemotePort1;
    QGroupBox* gbBackup;
    TIPAddressEdit* edRemoteIP2;
    TSpinEdit* edRemotePort2;
    QGroupBox* gbTestAktywnosci;
    QCheckBox* cbHBAktywny;
    TRadioGroup* rgHBInterval;
    QLineEdit* edHBInterval;
    QList<QLineEdit*> edSBLongWeA, edSBLongWeP;
    // The index is the code number itself, so code 4 sits at index 4 and not at 2. A loop over the
    // list has to test each pointer before using it.
    QList<QLineEdit*> edSBKodLong; // 0, 1, 4, 5 (indexes 2 and 3 unused: nullptr)
    // ---- "Szyfrowanie i downloading" ----
    QWidget* tsDownload;
    QCheckBox* cbUseCipher;
    QLineEdit* edCipherKey;
    TRadioGroup* rbAccess;
    TIPAddressEdit* edUser1IP;
    TIPAddressEdit* edUser2IP;
    TSpinEdit* edUser1Port;
    TSpinEdit* edUser2Port;
    QLabel* laUser2Port;
    // ---- "Inne" ----
    QWidget* tsInne;
    QLineEdit* edMAC;
    QPushButton* bbChangeMAC;
    TSpinEdit* edCzestSMS;
    TSpinEdit* edHBIlPow;
    QCheckBox* cbNrProby;
    QCheckBox* cbStanWejsc;
    QWidget* tsInfo;

    // ---- handlers ----
    void cbWeAktClick(int Input);
    void cmWeRoChange(int Input);
    void BitBtn1Click();
    void BitBtn2Click();
    void cmWyRoChange(int Output);
    void rgHBIntervalClick();
    void cbHBAktywnyClick();
    // Takes the sending object instead of an index, so several controls can share this one
    // handler.
    void OnDownloadChange(QObject* Sender);
    void bbChangeMACClick();

    // ---- rules ----
    int InputKind(int Input) const; // 0-based input; -1: none selected
    QChar ArmingInputMode() const;
    void FilterInputKinds(QChar Mode);
    void UpdateInputCodes(int Input);
    void UpdatePulseCounter(int Input);
    void UpdateOutputTime(int Output);
    void UpdateDownload();
    void UpdateIntervalChoice();

protected:
    void InitialLoad() override;
    void RefreshDependentControls() override;
    void PrintPages() override;
    QList<QWidget*> InitialPages() const override;

private:
    void BuildInputsPage();
    void BuildOutputsPage();
    void BuildStationsPage();
    void BuildDownloadPage();
    void BuildOtherPage();
    void ConnectHandlers();
    void ApplyLineTypeItems();
    void SelectInputKind(int Input, int Value);

    QStringList lineTypeItems_;
};

// The connection record from the open editor; Form nullptr: all zero.
void FillWavernConnectionParams(TMDIChild* Form, TConnectionParams& Params);
