#pragma once
// The QX273 editor: the frame with the QX273 controls on its pages, the 36-entry phone pool
// whose entries each serve one report list, and the QX273 link: no identifier, the memory map
// and the firmware controls by the connected firmware, supervision by the device's version.
#include "standalone/common/PhonePool.h"
#include "standalone/common/StandaloneFrame.h"

#include <array>
#include <memory>

class QCheckBox;
class TConfigReport;
class QComboBox;
class QLabel;
class TRadioGroup;
class TSpinEdit;
struct TListNumbers;
struct TReaction;

class TFDevice : public TStandaloneFrame {
    Q_OBJECT
public:
    explicit TFDevice(const QStringList& Params, QWidget* Parent = nullptr);
    ~TFDevice() override;

    using TPhoneEntry = TListPhoneEntry; // numbers up to 19 characters, names up to 19
    std::array<TPhoneEntry, 36> PhoneBook;

    // A report's number list: its edit, button, check box and code edit (empty where the
    // report has none) and the list key its entries carry.
    struct TReportList {
        QString Numbers;
        QString Button;
        QString Check;
        QString Code;
        int Key;
    };
    const QList<TReportList>& ReportLists() const { return m_reportLists; }

    void LoadPhoneBook(const QStringList& List);
    void SavePhoneBook(QStringList& List) const;

    // ---- rules ----
    bool IsGprsMode() const;
    TReaction InputReaction(int I) const;
    QPushButton* AlarmButton(int I) const;
    void ApplyDefaultText(QLineEdit* Edit);
    void RefillReactionCombos(bool Full);
    void UpdateInputLine(int I);
    void UpdateTestSettings();
    void rgTrybKomClick();
    void cmWeRRChange(int I);
    void cbReportClick(int I, bool Alarm);
    void cbTestChange(QWidget* Sender);
    void edHBGodzChange(bool Gprs);
    void edWeWyzChange();
    void cbBezZabezpClick();
    void cbUzyjAPN2Click();
    void OnDownloadChange();
    void PowerReportClick(bool Alarm);
    void cmWyMonoBiChange(int I);
    // tsWe's summary of the GPRS parameters, shown in GPRS mode only.
    void FillGprsHints();
    // The red marks of the mandatory fields: each shown while its field is enabled, those of
    // the account and the PIN always.
    void UpdateMandatoryMarks();
    void ResetDependentLists();
    void RefreshDependentControls();
    // When Failed: the control's page in front, the control focused, Message shown.
    bool ComplainAt(bool Failed, QWidget* Control, const QString& Message);
    bool CheckMandatoryFields();
    bool CheckInputsOutputs();

    // ---- number lists ----
    TListNumbers Lists();
    void EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button);

    // ---- printout ----
    void PrintBody(TConfigReport& R);
    void PrintInputsTable(TConfigReport& R);
    void PrintOutputsTable(TConfigReport& R);
    void PrintPowerReportsTable(TConfigReport& R);

    // After a connection: the firmware controls and the memory map of the device's firmware.
    void ApplyFirmware();
    // Before programming: the remote access the firmware lacks is switched off (asked).
    bool CheckBeforeProgramming();

private:
    void BuildPages();
    void SetHooks();
    void ConnectRules();
    void UpdateReport(const TReaction& R, bool Active, QCheckBox* Switch, QLineEdit* Code,
                      QPushButton* Numbers, QLineEdit* NumbersEdit);
    void ShowFirmwareControls(bool Roaming, bool Msisdn);
    QList<TReportList> m_reportLists;
};
