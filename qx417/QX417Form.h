#pragma once
// The QX417 editor: the main window with its pages, actions, menus and status bar, the
// registry of control families, the binding of the data controls to the control-to-memory
// table, the command line, the connection commands and the window messages.
#include "foundation/EditorFrame.h"
#include "foundation/FileDialogs.h"
#include "foundation/ProtIface.h"
#include "foundation/TNamedLists.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QColor;
class QComboBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTabBar;
class QStackedWidget;
class TRadioGroup;

class TFDevice : public QMainWindow {
    Q_OBJECT
public:
    // Params: the program's parameters without the program name.
    explicit TFDevice(const QStringList& Params, QWidget* Parent = nullptr);
    ~TFDevice() override;

    // ---- state ------------------------------------------------------------------------------
    QString FileName;
    QString CaptionSuffix;
    QString GivenAccessCode;
    QString DeviceConfigId;
    bool Connected = false;
    bool Complete = false;
    bool Modified = false;
    int32_t UpdateCount = 0;
    bool NoOpen = false;
    bool ExtendedReport = false;
    bool Preparing = false;
    TNamedLists Families;
    QStringList InputTypeItems;
    QStringList Params;

    // ---- operations -------------------------------------------------------------------------
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdateLocked() const { return UpdateCount > 0; }
    bool SetModified(bool Value);
    bool AskDiscardChanges();
    bool CommitActiveEdit();
    QWidget* MemberOf(const QWidget* Control, int I) const;
    int IndexInFamily(const QWidget* Control) const;
    // The family key of a control: its name up to its last "_".
    static QString FamilyKey(const QString& Name);
    // The actions the frame steps of the editors work on.
    TEditorActions Actions() const;
    void UpdateActions();
    void SetFileActionsEnabled(bool Value);
    void UpdateTitle(bool WithFile);
    void SetCurrentFile(const QString& Name);
    QString GetAccessCode() const;
    QString GetGivenAccessCode() const { return GivenAccessCode; }
    TConnectionParams ReadConnectionParams() const;
    // The OR of the ids and of the transports of the libraries that may be used now.
    void AllowedProtocols(uint32_t& Ids, uint32_t& Transports) const;
    std::optional<int32_t> ChooseProtocol(uint16_t Transport);
    bool Connect(int32_t ProtocolId, bool ShowWindow, const std::optional<QString>& Code,
                 const TConnectionParams& Params);
    void ConnectByTransport(uint16_t Transport, bool ShowWindow);
    void ConnectWithWizard(bool FromCommandLine);
    void Disconnect();
    void UpdateStatusBar();
    void ClearStatusBar();
    // The change handler of every data control.
    void OnControlChange(QObject* Sender);
    bool HandleTabKey(int Key);
    // The data control named Name (letter case ignored), or nullptr.
    QWidget* Control(const QString& Name) const;
    // The first command line's work, as the window's first showing runs it.
    void RunCommandLine();

    // ---- configuration files and transfers (files unit) -----------------------------------
    bool NewConfig(QWidget* Page);
    void ResetToDefaults(QWidget* Page);
    void LoadConfigList(const QStringList* List);
    bool BuildConfigList(QStringList& List);
    bool OpenConfig(const QString& File);
    bool SaveConfig(const QString& File, bool ClearModified);
    bool SaveConfigAs(const QString& Title);
    bool SaveCurrent();
    bool SaveBeforeSend();
    // The open dialog and the opening of the chosen file (acFileOpen).
    void OpenConfigInteractive();
    // Dependent states of every page after a load, then the quiet check of all pages.
    void RefreshPages();
    bool ReadAll();
    bool ReadAllInteractive();
    bool CheckPartitionsDisarmed();
    bool SendAll();
    bool WriteConfigId(const QString& Text);
    void bbChangeKodDostepuClick();
    // The access-code button and the restart of the send.
    void InstallTransfers();
    // The data control named Name, looked up once (letter case ignored), or nullptr.
    QWidget* Ctl(const QString& Name) const;
    // Page states before a load: the monitoring kinds, the pages' own resets, Complete and
    // the tab icons.
    void ResetPageStates();
    // Filled by the page units: the resets of their page states before a load, run in the
    // order added.
    QList<std::function<void()>> PageResetHooks;

    // ---- page validation (validation unit) -------------------------------------------------
    // The page check of the navigation: the page's rules, then the all-pages-valid state.
    bool CheckPage(QWidget* Page, bool Quiet);
    // Tab icons: -1 not checked, 0 invalid, 1 valid, 2 (tsFinish) complete.
    int TabIcon(const QWidget* Page) const;
    void SetTabIcon(const QWidget* Page, int Icon);
    bool ValidatePage(QWidget* Page, bool Quiet, bool All);
    bool ValidateActivePage(bool Quiet);
    bool ValidateAllPages();
    void RecomputeComplete();
    void SetComplete(bool Value);
    void ClearTabIcons(bool FinishToo);
    void UpdateRequiredMarks();
    bool ParamsValid(bool Quiet);
    bool InputsValid(bool Quiet, bool All);
    bool OutputsValid(bool Quiet, bool All);
    bool KeypadsValid(bool Quiet);
    bool SettingsValid(bool Quiet);
    bool EventsValid(bool Quiet);
    // Key filters of the user codes and of the SMS texts and descriptions.
    void InstallKeyFilters();

    // ---- phone book and number lists (phone book unit) -------------------------------------
    static void ClearPhoneEntry(int E);
    static void ClearChangeMarks();
    void LoadFormFromList(const QStringList& List);
    void SaveFormToList(QStringList& List);

    // ---- pages, navigation and working mode ------------------------------------------------
    // What other pages provide; unset hooks do nothing (the page check passes).
    struct TPageHooks {
        std::function<bool(QWidget* Page, bool Quiet)> CheckPage;
        std::function<void()> OutputsModeApplied;  // output lists and user chains rebuilt
        std::function<void()> OutputPartitions;    // partition-dependent output lists
        std::function<void()> KeypadArmingOptions; // keypad arming options of both partitions
        std::function<void()> ArrangeEventPanels;  // partition-event panels for mode and count
        std::function<bool()> RestartDevice;       // asks the transmission window to restart
        std::function<bool()> CheckNotifications;  // the notification sheets may switch
        std::function<void(bool Monitoring)> OutputSheet; // the outputs follow the sheet
    };
    TPageHooks Hooks;
    bool InputGuard = false;          // re-entry guard of the input-line chains
    bool Partition2HasArming = false; // partition 2 has an arming input
    int InitialClientHeight = 0;

    void FillChoiceLists();
    void FillLineTypes();
    void FillInputFunctions();
    void ConnectPageHandlers();
    void ConnectParamsHandlers();
    void ConnectInputHandlers();
    QWidget* ShownPage = nullptr; // the page of the selected tab
    void ApplyWorkMode();
    void RefillMonitoringKinds(bool Full);
    bool IsGprsMode() const;
    bool IsTransmitterMode() const;
    void ApplyModeDefaults();
    void SetupTabs();
    void SetTabVisible(QWidget* Page, bool Visible);
    void ShowAllTabs();
    void SelectPage(QWidget* Page);
    // The picture of the GSM level (0 to 5) of Text, a decimal level.
    static int SignalPicture(const QString& Text);
    void ShowSignalLevel(const QString& Text);
    int SignalLevelPicture = 0;
    void EnableLoadedActions();
    bool ConfirmRestart();
    // Re-derives every dependent control of the pages from the data controls.
    void DerivePages();
    void bbBackClick();
    void bbForwardClick();
    void TabBarTabSelecting(int Index);
    void PageControlChange();
    void rgModeClick();
    void rgTrybKomClick();
    void FormResize();
    // The page list's minimum size: the recorded initial size, or what the page shown needs.
    void FitPageList();
    // A data control changed by the user: packet marked, modified, active page rechecked.
    void ReportChange(QObject* Sender);
    // Shows or hides the named control when it exists.
    void ShowNamed(const QString& Name, bool Visible);
    QWidget* Member(const char* FamilyKey, int I) const;
    // The label in a page grid above Member's column (Header) or before its row.
    static QWidget* GridLabel(QWidget* Member, bool Header);

    // ---- notification rows and phone lists -------------------------------------------------
    static void DecodeMonitoringKind(int Value, bool& Gprs, bool& Clip, bool& Sms);
    static void DecodeUserKind(int Value, bool& Gprs, bool& Sms, bool& ClipSms);
    int GetKind(QComboBox* Combo) const;
    void UpdateNotificationRow(bool User, int Kind, QLineEdit* PhonesEdit, QPushButton* Button,
                               QLineEdit* CodeEdit, QCheckBox* Box);
    void EditListPhones(int Set, QLineEdit* PhonesEdit, QWidget* Panel, QPushButton* Button);
    void ClearListPhones(int Set, QLineEdit* PhonesEdit, QPushButton* Button);
    void MarkListPhonesChanged(int Index);
    static void SetPhoneButtonGlyph(QPushButton* Button, int Count);
    void FillDefaultIfEnabled(QLineEdit* Control);
    // The row refresh: each phone-list edit shows its first number, its hint all of them, its
    // direction box is checked when there is a number or a code, its button shows the count.
    void RefreshListPhones();

    // ---- parameters page --------------------------------------------------------------------
    bool IsSinglePartition() const;
    void ApplyPartitionCount();
    void OnDownloadChange();
    void DeriveDownloading();
    void cbUzyjAPN2Click();
    void HexKodExit();

    // ---- input lines ------------------------------------------------------------------------
    void UpdateInputLine(int I);
    void UpdateInputRows(int I);
    void UpdateInputMonitoring(int I);
    void UpdateInputUser(int I);
    void UpdateInputNotifications(int I);
    void UpdateArmingInputs(int Partition);
    void UpdateArmingSummary();
    void ColourInputRow(int I);
    int GetLinePartition(int I) const;
    int InputFunction(int I) const;
    // Lines 13 and 14 exist only in panel mode.
    bool InputLinePresent(int I) const;
    void ShowMonitoringSheet(bool Monitoring);
    void DeriveInputInterlocks(int I);
    static QColor PartitionColour(int Partition);

    // ---- output lines ------------------------------------------------------------------------
    void FillOutputFunctions(bool KeepAll, int Output);
    void UpdateOutputLine(int I);
    void UpdateOutputNotifications(int I);
    void UpdateOutputUser(int I);
    void FillOutputPartitions(int I, bool KeepAll);
    void FillAllOutputPartitions(bool KeepAll);
    void FillFollowedLines(int I);
    void FillAllFollowedLines();
    void FillAllFollowedLinesPlain();
    int GetOutputPartition(int I) const;
    int OutputFunction(int I) const;
    void ColourOutputRow(int I);
    bool AnyPhoneControlledOutput() const;
    void ShowOutputSheet(bool Monitoring);
    void ConnectOutputHandlers();
    bool OutputGuard = false;     // re-entry guard of the output notification rows
    bool OutputUserGuard = false; // re-entry guard of the output user chains

    // ---- event rows -------------------------------------------------------------------------
    void UpdateEventMonitoringRow(QComboBox* Combo, QPushButton* Button, QLineEdit* PhonesEdit,
                                  QLineEdit* CodeEdit);
    void UpdateEventUserRow(QComboBox* Combo, QPushButton* Button, QLineEdit* PhonesEdit);
    void UpdateEventRows();
    void ArrangePartitionEventPanels();
    void cbResetPPozClick();
    void ConnectEventHandlers();

    // ---- keypads and user codes -------------------------------------------------------------
    void UpdateKeypadArmingOptions();
    void UpdateCodesEnabled();
    void UpdateKeypadOptions(int Partition);
    void UpdateKeypadTamper(int Partition, int Keypad);
    void CoupleArmingState(QCheckBox* Sender, QCheckBox* StateBox);
    void UpdateQuickArmWarning();
    void SetKeypadInputActive(int Line, bool Active);
    bool KeypadBelongsTo(int Partition, int Keypad) const;
    void cbKbWClick();
    void DeriveKeypads();
    void ConnectKeypadHandlers();

    // ---- arming schedule --------------------------------------------------------------------
    void CopyPreviousDayTime(QCheckBox* DayBox, const char* HourFamily, const char* MinuteFamily);
    void DeriveSchedule();
    void ConnectScheduleHandlers();

    // ---- other settings ---------------------------------------------------------------------
    void cbBezZabezpClick();
    void UpdateActivityTest();
    void edHBGodzChange();
    void edHBGodzGPRSChange();
    void UpdateRightsLists();
    void edLimitCzasuNarChange(QLineEdit* Edit);
    void DeriveSettings();
    void ConnectSettingsHandlers();
    // Loaded values outside a spin's range are kept until the user edits the spin.
    void LooseSpinRanges();
    void RestoreSpinRanges();
    void SetSpinMinimum(const QString& Name, int Minimum);
    // Pages II: the derivation after a load and the wiring of outputs, events, keypads,
    // schedule and settings.
    void DerivePagesTwo();
    void ConnectPagesTwo();

    // ---- pages and controls used by the frame ---------------------------------------------
    QTabBar* TabBar;
    QStackedWidget* PageControl;
    QScrollArea* sbMain;
    QWidget *tsDevInfo, *tsMode, *tsParams, *tsWe, *tsReactions, *tsKeyboards, *tsHarmonogram,
        *tsSettings, *tsFinish, *tsInfo, *tsDebug;
    QPushButton* bbBack;
    QPushButton* bbForward;
    QLabel* txPanel;
    QFrame* shIndicator;
    QLabel* imgSM;
    QStatusBar* StatusBar;
    QList<QLabel*> StatusPanels;
    QMenu* mnDevice;

    QAction *acFileNew, *acFileOpen, *acFileSave, *acSaveAs, *acSaveCurrent, *FileExit1, *acAbout,
        *acChangePass, *acConnect, *acLocalConnect, *acNetConnect, *acDisconnect, *acGetAll,
        *acSendAll, *acPrint, *acPacketList, *acComm;
    QAction* miAbout;

    int InitialClientWidth = 0;
    // The window takes the available geometry of its screen, its frame included.
    void FitToScreen();

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void CreatePages();
    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    void FormCreate();
    void BuildFamilies();
    void MarkSelfHandled();
    void FillChoiceItems();
    void SetNumberListTags();
    void BindDataRecs();
    void ConnectChangeHandlers();
    bool FormCloseQuery();
    void FormShow();
    // A configuration file or the defaults, then the connection the command line asks for.
    void StartFromCommandLine(const TCommandLine& Line);

    bool m_shown = false;
    // Files unit: the data controls by lower-case name.
    mutable QHash<QString, QWidget*> m_controlIndex;
};

// The editor's update lock for a scope: TUpdateLock (foundation/EditorTools.h).

// ---- configuration files (files unit) --------------------------------------------------------
// The configuration identifier of the QX417: 20 characters (foundation/EditorTools.h).
constexpr int QX417ConfigIdLength = 20;
inline QString MakeTempConfigID(const QString& Prefix) {
    return MakeTempConfigID(Prefix, QX417ConfigIdLength);
}
// The open and save dialogs: foundation/FileDialogs.h.

// The program's editor, set while it exists.
extern TFDevice* FDevice;
