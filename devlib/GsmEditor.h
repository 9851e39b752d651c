#pragma once
// The editor of the GSM/GPRS transmitters (QX539, QX547 and their relatives): inputs, outputs
// and working mode, base-station numbers with their events, SMS texts, activity tests, GPRS,
// SIM and access code, and (where the model has them) the cipher and incoming connections.
// The pages and rules are one; what a model has or does differently is its variant record.
#include "devlib/LibEditor.h"
#include "foundation/LibIface.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class TIPAddressEdit;
class TRadioGroup;
class TSpinEdit;
class TStaticText;
namespace PanelTrans {
struct TPanelDevice;
}
namespace LibReport {
struct TColumn;
}

// DeviceOptions bits.
constexpr uint8_t doParametricLine = 0x01;
constexpr uint8_t doInputKindsEditable = 0x02;
constexpr uint8_t doTriggerTimesEditable = 0x04;
constexpr uint8_t doMainsEvents = 0x10;
constexpr uint8_t doNotArmedInTime = 0x20;
constexpr uint8_t doArmingKindFilter = 0x40;

// The report of a panel: each section only while its page shows, the input table in the
// page's column order under the page's titles, and these names.
struct TGsmReport {
    const char* StationNumberTitle;
    // The rows of the activity test: cmRodzPow, edSBKod8, cmDlugoscCLIP, the period.
    std::array<const char*, 4> TestNames;
};

// The group "Test aktywności": the captions of its rows and their layout.
struct TGsmTestGroup {
    const char* KindCaption = "Test GSM";     // cmRodzPow
    const char* TextCaption = "Wiadomość";    // edSBKod8
    const char* ClipCaption = "Długość CLIP"; // cmDlugoscCLIP
    // The caption of edSBKod8 names its report row; else the row has no name.
    bool TextCaptionBound = true;
    // The transmitters' layout: the kinds and the text first, the period and the CLIP length in
    // the sub-group "Testy SMS/CLIP" (gbTest), the GPRS period in "Testy GPRS". Else the rows
    // stand in the group itself: kind, period, CLIP length, text (gbTest stays nullptr).
    bool SubGroups = true;
};

// The panels' group, the rows in the group itself.
inline constexpr TGsmTestGroup PanelTestGroup = {"Rodzaj testu", "- Kod SMS", "- Długość CLIP",
                                                 true, false};

struct TGsmEditorVariant {
    uint8_t DeviceOptions = 0x5E;
    // Arming, disarming, mains loss, mains return, battery fault, battery OK, not armed in
    // time (the eighth code is not used by the editor).
    std::array<uint8_t, 8> SpecialEventCodes = {0x5D, 0x7D, 0x5E, 0x7E, 0x5F, 0x7F, 0x5C, 0x90};
    int InputCount = 14;
    // The page "Szyfrowanie i downloading", the protocol choice and FillConnectionParams.
    bool Download = true;
    // cbSN, shown with the host's "/SUN" switch.
    bool ExtendedReport = true;
    // The pulse counter shows only for an input of kind 0.
    bool CounterRule = true;
    // The transmitter mode selects kind 0 in every input and refreshes its row.
    bool TransmitterSelectsKindZero = true;
    // SetSmsFieldEnabled acts also on a field already enabled.
    bool SmsEnableAlways = false;
    // An input's SMS field gets the input's event name as SMS text (else its field default),
    // and the GPRS reaction enables it whatever the input kind.
    bool SmsTextFromEventName = false;
    // The GPRS test hours rule its own minutes (else they re-apply the GSM rule).
    bool GprsHoursOwnRule = true;
    int OpoznRapMax = 255;
    const char* OpoznRapCaption = "Opóźnienie raportu o braku zasilania 230 V (min.)";
    // What a disabled SMS field shows.
    const char* DisabledSmsText = "";
    // The report's layout of the smaller model (Part of its variant: column order, blocks).
    bool CompactReport = false;
    // The GPRS page, the GPRS reactions, the GPRS test, the answering test and edMaxSMS.
    bool Gprs = true;
    // The first working mode of rgInOutMode.
    const char* TransmitterModeName = "Nadajnik";
    // edSBKod8: 0 an SMS text of 160 characters; else a hexadecimal code of this length.
    int TestCodeLength = 0;
    TGsmTestGroup TestGroup;
    // The captions of the panels' pages ("Reakcja", "Ilość wyzwoleń").
    bool PanelCaptions = false;
    // A panel device: its packets are those of its operation table.
    const PanelTrans::TPanelDevice* Panel = nullptr;
    // The inputs page: its families in column order (empty: the transmitters' order) and the
    // caption of input n's row, "%1" standing for n.
    std::vector<const char*> InputColumns;
    const char* InputRowCaption = "%1";
    // A model's own report (the panels'); nullptr: the transmitters' report.
    const TGsmReport* Report = nullptr;
    // Two communication modes ("GPRS", "CLIP/SMS") stored by value, and a protocol and cipher
    // switch per GPRS connection in place of rgProtocol, edProbGPRS and cbUseCipher; ports
    // below 16384. The GSM reactions and test then never depend on the mode.
    bool PerConnectionGprs = false;
    // The working mode rgInOutMode with the panel's times (edWeOp, edCzasWyj), the arming
    // reaction and the arming events with their SMS texts (edSBKodLong0, 1). Without it the
    // transmitter's outputs only.
    bool WorkingMode = true;
    // edOpoznRap, the mains report delay.
    bool ReportDelay = true;
    // Without Gprs still the answering test (cbTestOnRing) and edMaxSMS.
    bool RingTestAndSmsLimit = false;
    // What an enabled empty edSBKod8 gets (nullptr: its factory value, else "00").
    const char* TestTextDefault = nullptr;
};

class TGsmEditor : public TLibEditor {
    Q_OBJECT
public:
    TGsmEditor(const TGsmEditorVariant& Variant, QWidget* Parent = nullptr);
    ~TGsmEditor() override;

    const TGsmEditorVariant& Variant() const { return variant_; }

    // ---- page "Wejścia" ----
    QWidget* tsWejscia;
    QList<QComboBox*> cmWeRo, cmWeTyp, cmWeRG, cmWeRR;
    QList<TSpinEdit*> edWePob, edWeLicz, edWeWyz;
    QList<QLineEdit*> edWeOpis;
    TSpinEdit* edWeOp = nullptr;
    TSpinEdit* edCzasWyj = nullptr;
    TSpinEdit* edResetIlWyzw;
    QLabel* laWeOp = nullptr;
    QLabel* laCzasWyj = nullptr;
    // ---- page "Wyjścia" ----
    QWidget* tsWyjscia;
    QList<QLabel*> laWy;
    QList<QComboBox*> cmWyMonoBi;
    QList<TStaticText*> txWyMonoBi;
    QList<TSpinEdit*> edWyCzas;
    QCheckBox* cbSN = nullptr;
    TRadioGroup* rgInOutMode = nullptr; // WorkingMode
    // ---- page "Stacje bazowe" ----
    QWidget* tsBazowe;
    QTabWidget* pgSB;
    QWidget* tsSBConfig;
    QWidget* tsSBZdarzenia;
    QGroupBox* gbTestAktywnosci;
    QComboBox* cmRodzPow;
    QLineEdit* edSBKod8;
    QComboBox* cmRodzPowGPRS = nullptr;
    QCheckBox* cbTestOnRing = nullptr;
    QGroupBox* gbTest = nullptr; // TestGroup.SubGroups
    TSpinEdit* edHBGodz;
    TSpinEdit* edHBMin;
    QComboBox* cmDlugoscCLIP;
    QGroupBox* gbTestGPRS = nullptr;
    TSpinEdit* edHBGodzGPRS = nullptr;
    TSpinEdit* edHBMinGPRS = nullptr;
    QList<QLabel*> laSB;
    QList<QLineEdit*> edStacja;
    QList<QComboBox*> cmSBOpis;
    QList<QCheckBox*> cbDelete; // cbDeleteSB, CheckBox2 ... CheckBox36
    QPushButton* bbAdd;
    QPushButton* bbDelete;
    QGroupBox* gbZdarzeniaWeLong;
    QList<QLineEdit*> edSBLongWeA, edSBLongWeP;
    QGroupBox* gbZdarzeniaOgolneLong;
    QList<QLineEdit*> edSBKodLong;          // 0 ... 5, nullptr where the model lacks the event
    QComboBox* cbUzbReactionLong = nullptr; // WorkingMode
    QComboBox* cbUzbReactionGPRS = nullptr;
    // ---- page "Szyfrowanie i downloading" (Download) ----
    QWidget* tsDownload = nullptr;
    QGroupBox* gbSzyfr = nullptr;
    QCheckBox* cbUseCipher = nullptr;
    QLineEdit* edCipherKey = nullptr;
    TRadioGroup* rbAccess = nullptr;
    QGroupBox* gbUser1 = nullptr;
    TIPAddressEdit* edUser1IP = nullptr;
    TIPAddressEdit* edUser2IP = nullptr;
    TSpinEdit* edUser1Port = nullptr;
    TSpinEdit* edUser2Port = nullptr;
    // ---- page "Inne" ----
    QWidget* tsInne;
    QLineEdit* edPIN;
    QLineEdit* edSMSCenter;
    QLineEdit* edTargetNum;
    TSpinEdit* edCzestSMS;
    TSpinEdit* edHBIlPow;
    TSpinEdit* edOpoznRap = nullptr;
    TSpinEdit* edMaxSMS = nullptr;
    // ---- page "GPRS" ----
    QWidget* tsGPRS = nullptr;
    QTabWidget* pgGPRS = nullptr;
    TSpinEdit* edLocalPort = nullptr;
    TSpinEdit* edProbGPRS = nullptr;
    TSpinEdit* edIntGPRS = nullptr;
    QCheckBox* cbUzyjAPN2 = nullptr;
    TRadioGroup* rgProtocol = nullptr;
    QLineEdit* edKonto = nullptr;
    TRadioGroup* rgTrybKom = nullptr;
    // Without Gprs these stay nullptr.
    std::array<QGroupBox*, 2> gbAPN = {};
    std::array<QGroupBox*, 2> gbRemoteHost = {};
    std::array<QLineEdit*, 2> edNazwaAPN = {}, edUzytkownikAPN = {}, edHasloAPN = {};
    std::array<TIPAddressEdit*, 2> edRemoteIP = {};
    std::array<TSpinEdit*, 2> edRemotePort = {};
    std::array<QComboBox*, 2> cmAPNProto{};      // PerConnectionGprs
    std::array<QCheckBox*, 2> cbUseCipherConn{}; // PerConnectionGprs: cbUseCipher1, cbUseCipher2
    QWidget* tsInfo;

    int StationCount = 1;

    // ---- handlers ----
    void cmWeRoChange(int Input);
    void cmWeRRChange(QObject* Sender);
    void edWeOpisExit();
    void cmWyMonoBiChange(int Output);
    void rgInOutModeClick();
    void rgTrybKomClick();
    void cmRodzPowChange();
    void edHBGodzChange();
    void edHBGodzGPRSChange();
    void OnSBOpisChange(QObject* Sender);
    void bbAddClick();
    void bbDeleteClick();
    void cbUzbReactionLongChange();
    void cbUzbReactionGPRSChange();
    void OnDownloadChange(QObject* Sender);

    // ---- rules ----
    void ApplyLineTypeItems();
    bool IsArmingInput(int Input) const; // 0-based
    int InputKind(int Input) const;      // -1: none selected
    void UpdateInputRow(int Input);
    QChar ArmingInputMode() const;
    void FilterInputKinds(QChar Mode);
    void SetInputKindsEnabled(bool Enabled);
    QString InputEventName(int Input, bool Return) const; // 1-based, outside: empty
    void BuildStationEvents(bool All);
    void SetStationCount(int Count);
    void UpdateSmsFields();
    void UpdateTestControls();
    // rgTrybKom: 0 GSM only (also without Gprs), 1 GPRS only, 2 GPRS/GSM (PerConnectionGprs:
    // "GPRS" counts as 2, "CLIP/SMS" as 0).
    int Mode() const;

protected:
    void InitialLoad() override;
    void RebuildStationEvents(bool All) override { BuildStationEvents(All); }
    void RefreshDependentControls() override;
    void PrintPages() override;
    QList<QWidget*> InitialPages() const override;
    bool IsWritePacket(uint32_t Id) const override;
    QString PacketText(uint32_t Id) const override;

private:
    void BuildInputsPage();
    void BuildOutputsPage();
    void BuildStationsPage();
    void BuildDownloadPage();
    void BuildOtherPage();
    void BuildGprsPage();
    void ConnectHandlers();
    void PrintInputs();
    // The input table of the transmitters / of the panels (Titles: the texts of its titles).
    void InputTable(std::vector<LibReport::TColumn>& Columns, std::vector<QStringList>& Rows);
    void PanelInputTable(std::vector<LibReport::TColumn>& Columns, std::vector<QStringList>& Rows,
                         std::vector<QByteArray>& Titles);
    void PrintOutputs();
    void PrintStations();
    void PrintEvents();
    void PrintDownload();
    void PrintOther();
    void PrintGprs();

    TGsmEditorVariant variant_;
    QStringList lineTypeItems_;
};

// The connection record for the transmission window (models with Download): the transmitter's
// listening port, the first permitted port and the cipher key. Form nullptr: all zero.
void FillGsmConnectionParams(TMDIChild* Form, TConnectionParams& Params);
