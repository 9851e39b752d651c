#pragma once
// The QX391 editor: the frame with the QX391 pages (QX391Pages), the rules that enable, hide
// and fill the controls as the user chooses (QX391Rules), the report number lists over the
// 200-entry phone pool (QX391Numbers) and the configuration printout (QX391Print).
#include "standalone/common/PhonePool.h"
#include "standalone/common/StandaloneFrame.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TConfigReport;
struct TListNumbers;
class TRadioGroup;
class TSpinEdit;

class TFDevice : public TStandaloneFrame {
    Q_OBJECT
public:
    explicit TFDevice(const QStringList& Params, QWidget* Parent = nullptr);
    ~TFDevice() override;

    using TPhoneEntry = TListPhoneEntry; // numbers up to 13 characters, names up to 19
    std::array<TPhoneEntry, 200> PhoneBook;

    // The numbers edits with their list keys, in component order.
    struct TNumbersEdit {
        const char* Name;
        int Key;
    };
    static QList<TNumbersEdit> NumbersEdits();

    // The items of cmWeTyp1 as designed ("NO", "NC").
    QStringList InputTypes;
    // Re-entrancy guard of UpdateInputControls.
    bool InLineUpdate = false;

    // ---- rules ----
    bool IsGprsMode() const;
    bool IsPanelMode() const;
    // The value of a visible combo's selected item; 0 when hidden or nothing selected.
    int ComboObject(const QComboBox* Combo) const;
    int InputReaction(int I) const;
    int OutputReaction(int I) const;
    void RefillReactionCombo(QComboBox* Combo, bool Full);
    void RefillReactionCombos(bool Full);
    void FillInputTypeCombos();
    void FillInputKindCombos(QChar Ch);
    void RefreshArmingKinds();
    void FillOutputFunctionCombos(bool Full);
    void ApplyDefaultText(QLineEdit* Edit);
    void ApplyReaction(int K, QCheckBox* Check, QLineEdit* NumbersEdit, QPushButton* NumbersButton,
                       QLineEdit* CodeEdit);
    void UpdateInputLine(int I);
    void UpdateOutputLine(int I);
    void ApplyInputKind(int I);
    void ApplyOutputFunction(int I);
    void UpdateInputControls(int I);
    void UpdateTestSettings();
    void ApplyMediumLayout();
    void ApplyModeDefaults();
    void ResetDependentLists();
    void RefreshDependentControls();
    void UpdateMandatoryMarks();
    void TestMinimumRules();
    void OnDownloadChange();
    void cbUzyjAPN2Click();
    void cbBezZabezpClick();
    void rgModeClick();
    void rgTrybKomClick();
    void cmWeRoChange(int I);
    void cmWeRRChange(int I);
    void cbWeReportClick(int I, bool Alarm);
    bool CheckMandatoryFields();
    bool CheckInputsOutputs();
    bool CheckOtherSettings();

    // ---- number lists ----
    TListNumbers Lists();
    void LoadPhoneBook(const QStringList& List);
    void SavePhoneBook(QStringList& List) const;
    void EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button);

    // ---- printout ----
    void PrintBody(TConfigReport& R);
    void PrintInputsTable(TConfigReport& R);
    void PrintOutputsTable(TConfigReport& R);
    void PrintPowerReportsTable(TConfigReport& R);

private:
    void BuildPages();
    void ConnectRules();
    void ConnectNumberButtons();
    void ConnectKeyFilters();
    // The spins that keep a loaded value outside their range until edited.
    QList<QWidget*> LooseRangeSpins() const;
    bool LeavePage(QWidget* Page);
};
