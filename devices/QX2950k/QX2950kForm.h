/*
 * Holds the editor's controls in lists and arrays whose position is the 0-based input, output,
 * telephone, station or user number, so one index reaches every control of a row. The rule methods
 * take the same indices, and the report methods read the same controls directly. The class plugs
 * into TLibEditor by overriding its hooks for loading, packets, printing and dependent controls.
 * Control states are therefore shared between the pages, the rules and the printout.
 */
#pragma once
// The QX2950 panel's editor: inputs, programmable outputs, the bindings of inputs, SMS commands
// and technical alarms to outputs, texts and numbers of nine GSM telephones, receiver numbers
// with their events, keypad users and the other parameters, with the rules between them.
#include "devlib/LibEditor.h"

#include <QList>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TSpinEdit;

// The control pointers have no initialiser here, so each must be assigned before a rule or print
// method reads it.
class TQX2950kForm : public TLibEditor {
    Q_OBJECT
public:
    explicit TQX2950kForm(QWidget* Parent = nullptr);
    ~TQX2950kForm() override;

    // ---- "Wejścia" ----
    QWidget* tsWejscia;
    // Position i in these three lists and in the four below is input i + 1, and the report reads
    // all seven in step, so they must be filled in the same order and length.
    QList<QComboBox*> cmWeRo, cmWeTyp, cmWeRR;
    QList<TSpinEdit*> edWePob, edWeWyz, edWeLicz;
    QList<QLineEdit*> edWeOpis;
    TSpinEdit* edWeOp;
    TSpinEdit* edCzasWyj;
    TSpinEdit* edResetIlWyzw;
    // ---- "Wyjścia" ----
    QWidget* tsWyjscia;
    QList<QComboBox*> cmWyAkt, cmWyNieakt;
    QList<TSpinEdit*> edWyCzas;
    // ---- "Powiązania": per output the input, SMS command and technical-alarm boxes ----
    QWidget* tsPowiazania;
    // The output is the first index here, the opposite of BindingLocks, so swap the two indices
    // when going from one to the other.
    std::array<QList<QCheckBox*>, 8> cbPowWe, cbPowSMS, cbPowAT; // [output][input|command|alarm]
    std::array<std::array<QGroupBox*, 3>, 8> OutputGroups;
    QCheckBox* cbAutoUzbrajanie;
    TSpinEdit* edCzasAU;
    // ---- "Informacje tekstowe" ----
    QWidget* tsSMS;
    QTabWidget* pgSubSMS;
    QList<QLineEdit*> edMobilNum, edZdalnyKod;
    QList<QComboBox*> cbReakcjaGSM;
    // The telephone comes first and the text line second: edMobilSMS[0][2] is the third text of
    // the first telephone.
    std::array<QList<QLineEdit*>, 9> edMobilSMS;
    std::array<QList<QLabel*>, 9> laMobilSMS;
    std::array<QList<QCheckBox*>, 9> cbMobilAT;
    // ---- "Stacje bazowe" ----
    QWidget* tsBazowe;
    QTabWidget* pgSB;
    QWidget* tsSBConfig;
    QWidget* tsSBZdarzenia;
    QList<QLabel*> laSB;
    QList<QLineEdit*> edStacja;
    QList<QComboBox*> cmSBOpis;
    QList<QCheckBox*> cbDelete;
    QPushButton* bbAdd;
    QPushButton* bbDelete;
    QGroupBox* gbTestAktywnosci;
    QComboBox* cmRodzPow;
    // Hours and minutes form one interval, and the report prints both in a single row.
    TSpinEdit* edHBGodz;
    TSpinEdit* edHBMin;
    QComboBox* cmDlugoscCLIP;
    QLineEdit* edSBKod8;
    QCheckBox* cbTestOnRing;
    QGroupBox* gbZdarzeniaWe;
    QGroupBox* gbZdarzeniaTech;
    // edSBWeA and edSBWeP pair up by input as alarm code and return code.
    QList<QLineEdit*> edSBWeA, edSBWeP, edSBKod; // edSBKod0..6
    QComboBox* cbUzbReaction;
    TSpinEdit* edNOCGodz;
    // ---- "Klawiatura" ----
    QWidget* tsKlawiatura;
    QList<QLineEdit*> edKbKod;
    QList<QCheckBox*> cbKbUzb, cbKbRozb, cbKbBlok;
    // ---- "Inne" ----
    QWidget* tsInne;
    QLineEdit* edPIN;
    QLineEdit* edSMSCenter;
    QLineEdit* edTargetNum;
    TSpinEdit* edOpoznRap;
    TSpinEdit* edCzestSMS;
    TSpinEdit* edHBIlPow;
    TSpinEdit* edMaxSMS;
    QWidget* tsInfo;

    // Counts the station rows in use and must not exceed the length of edStacja or cmSBOpis,
    // because the report indexes both up to it.
    int StationCount = 1;
    // Input by output: bit 0 the input arms the panel, bit 1 the output signals.
    std::array<std::array<uint8_t, 8>, 15> BindingLocks{};

    // ---- rules (0-based indices) ----
    bool IsArmingInput(int Input) const;
    // Test for -1 before using the result as an index.
    int InputKind(int Input) const; // -1: none selected
    void UpdateInputRow(int Input);
    QChar ArmingInputMode() const;
    void FilterInputKinds(QChar Mode);
    void cmWeRoChange(int Input);
    void cmWeRRChange(QObject* Sender);
    void edWeOpisExit();
    void cmWyAktChange(int Output);
    void OutputRule(int Output);
    void RefreshBindingBoxes();
    void cbPowWeClick(int Output, QCheckBox* Box);
    void cbPowSMSClick(int Output, QCheckBox* Box);
    void cbAutoUzbrajanieClick();
    void cbReakcjaGSMChange(int Page);
    void cbUzbReactionChange();
    void cmRodzPowChange();
    void edHBGodzChange();
    void BuildStationEvents(bool All);
    void UpdateSmsFields();
    void OnSBOpisChange(QObject* Sender);
    void SetStationCount(int Count);
    void bbAddClick();
    void bbDeleteClick();

    // ---- TLibEditor ----
    void RefreshDependentControls() override;

protected:
    void InitialLoad() override;
    // Forwards the base class hook to the public method, so both ways in run the same code.
    void RebuildStationEvents(bool All) override { BuildStationEvents(All); }
    void PrintPages() override;
    uint32_t RowPacket(const TDataRec& Row) const override;
    bool IsWritePacket(uint32_t Id) const override;
    QString PacketText(uint32_t Id) const override;
    QList<QWidget*> InitialPages() const override;

private:
    void BuildInputsPage();
    void BuildOutputsPage();
    void BuildBindingsPage();
    void BuildSmsPages();
    void BuildStationsPage();
    void BuildKeypadPage();
    void BuildOtherPage();
    void ConnectHandlers();
    void ApplyTestRule();
    void PrintInputs();
    void PrintOutputs();
    void PrintBindings();
    void PrintStations();
    void PrintKeypad();
    void PrintOther();

    QStringList lineTypeItems_;
    int outputRuleDepth_ = 0;
};
