#pragma once
// The QX652 editor and, with the QX658 switches, the QX658's: the frame with the QX652
// controls on its pages, the ten-entry phone book whose event masks say which reports go to a
// number, and the places where these editors differ from the frame (seven status panels,
// supervision of local links only, the "/SUN" switch looked up after each load, F1 help).
#include "standalone/common/DefsBuilder.h"
#include "standalone/common/StandaloneFrame.h"

#include <array>
#include <memory>

class QCheckBox;
class TConfigReport;
class QComboBox;
class TSpinEdit;

// What the QX658 editor leaves out or does otherwise.
struct TQX65xSwitches {
    bool MainsReports = true;          // the mains-supply reports and their delay (QX652 only)
    const char* ValidityKey = "Valid"; // the file's validity key (QX658: "Validated")
};

// The QX658's: no mains reports, "Validated".
inline TQX65xSwitches QX658Switches() {
    return {false, "Validated"};
}

class TFDevice : public TStandaloneFrame {
    Q_OBJECT
public:
    explicit TFDevice(const QStringList& Params, const TQX65xSwitches& Switches = {},
                      QWidget* Parent = nullptr);
    ~TFDevice() override;

    struct TPhoneEntry {
        bool NumberChanged = false;
        bool EventsChanged = false;
        bool NameChanged = false;
        uint16_t Mask = 0; // the events whose reports go to the number
        QString Number;    // up to 13 characters
        QString Name;      // up to 19 characters
    };
    std::array<TPhoneEntry, 10> PhoneBook;

    // A report's number list: the read-only edit, its button, its check box and code edit
    // (empty where the report has none) and the event bit.
    struct TReportList {
        QString Numbers;
        QString Button;
        QString Check; // empty: none
        QString Code;  // empty: none
        uint16_t Bit;
    };
    const QList<TReportList>& ReportLists() const { return m_reportLists; }

    const TQX65xSwitches Switches;

    void LoadPhoneBook(const QStringList& List);
    void SavePhoneBook(QStringList& List) const;
    void ClearChangeMarks();
    // The numbers of the entries carrying Bit, in entry order, joined with ", ".
    QString NumbersOf(uint16_t Bit) const;
    // The list's edit text; with a check box: checked when a number was found or the code
    // edit holds a text.
    void RefreshNumberList(const TReportList& List, bool WithCheck);
    // The number-list dialog for the list's event: OK writes the entries back and rebuilds
    // the other lists when their numbers or events changed; Cancel changes nothing.
    void EditEventNumbers(const TReportList& List);
    // After every load: the "/SUN" box, the number lists with their derived boxes and every
    // dependent control.
    void RefreshDependentControls();
    bool IsGprsMode() const;

    // ---- look-ups ----
    const TReportList* ReportListOf(const QString& Numbers) const;

    // ---- rules ----
    // The value of the selected item, 0 when nothing is selected.
    int ComboObject(const QComboBox* Combo) const;
    void RefillReactionCombo(QComboBox* Combo, const TDeviceOptions& Options);
    void RefillReactionCombos(bool Full);
    void ApplyDefaultText(QLineEdit* Edit);
    // The event's bit leaves every entry; its edit is emptied.
    void ClearEventNumbers(const TReportList& List);
    void EnableNumbersButton(const QString& Numbers, bool Enabled);
    void MarkEventEntries(uint16_t Bit);
    void UpdateInputLine(int I); // line index 0..3
    void UpdateTestSettings();
    void UpdatePowerReport(const QString& Numbers);
    // The power reports' number lists: the battery ones, with the mains ones on QX652.
    QStringList PowerReportLists() const;
    // The order in which the number-list dialog rebuilds the other lists: the power reports,
    // the test, the monitoring, then each line's alarm and restore.
    QStringList RebuildOrder() const;
    void UpdateDiallerLine();
    void cbBezZabezpClick();
    void OnDownloadChange();
    // The red marks of the parameters page: an address, APN name or port while its field is
    // enabled; the account and the PIN always.
    void UpdateMandatoryMarks();
    void cbUzyjAPN2Click();
    void rgTrybKomClick();
    void edHBGodzChange();
    void edHBGodzGPRSChange();
    void edWeWyzChange();
    void cmWyTypChange(int N);
    void ResetDependentLists();
    bool CheckMandatoryFields();
    bool CheckInputsOutputs();
    bool CheckOtherSettings();
    bool LeavePage(QWidget* Page);

    // ---- printout ----
    void PrintBody(TConfigReport& R);
    void PrintInputsTable(TConfigReport& R);
    void PrintOutputsTable(TConfigReport& R);
    void PrintPowerReportsTable(TConfigReport& R);

private:
    void BuildPages();
    void ConnectRules();
    void ConnectKeyFilters();
    void SetHooks();
    void ShowStatus(const RStatus& Status);
    void EnableAfterLoadActions();
    QList<TReportList> m_reportLists;
};
