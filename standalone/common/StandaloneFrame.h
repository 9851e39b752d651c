#pragma once
// The device editor frame of the four standalone programs: the window with its wizard pages,
// actions, menus and status bar, the binding of the controls to the control-to-memory table,
// change tracking with the validity mark and the configuration identifier, the command line,
// the configuration files and the device transfers. A program's editor derives from it, builds
// its controls on the pages and fills Hooks; unset hooks keep the QX391 behaviour.
#include "foundation/EditorFrame.h"
#include "foundation/ProtIface.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBar;
class TConfigReport;
class TRadioGroup;
class TSpinEdit;
struct RProtLibraryInfoEx;
struct RStatus;

class TStandaloneFrame : public QMainWindow {
    Q_OBJECT
public:
    // What the programs change in the frame.
    struct THooks {
        // Creation: the program's preparations before the binding, its lists after it.
        std::function<void()> Prepare;
        std::function<void()> FillLists;
        // A reset or load: the dependent lists before the values, the dependent controls after.
        std::function<void()> ResetDependentLists;
        std::function<void()> RefreshDependentControls;
        // The mandatory fields of tsParams are complete.
        std::function<bool()> ParamsComplete;
        // Leaving Page forwards or backwards; false keeps the page.
        std::function<bool(QWidget* Page)> LeavePage;
        // The status bar from a valid status record (default: the QX391 panels).
        std::function<void(const RStatus& Status)> StatusPanels;
        // The link through Library is supervised (default: local, or network with flag 0x02).
        std::function<bool(const RProtLibraryInfoEx& Library)> Supervised;
        // The supervision check (default: the device's identifier equals DeviceConfigID).
        std::function<bool()> SupervisionCheck;
        // A tick that checks nothing (not connected, or the transmission window shown).
        std::function<void()> UncheckedTick;
        // After a successful connection, before the wizard's network step.
        std::function<void()> AfterConnect;
        // The wizard's step for a network link (default: the file of the device's identifier,
        // else Get all).
        std::function<void()> WizardNetworkStep;
        // Enables what a loaded configuration allows (default: Get all when connected, Print).
        std::function<void()> EnableAfterLoad;
        // Lines after the header of a saved file; a check before every save.
        std::function<void(QStringList& List)> ExtraFileLines;
        std::function<bool()> PreSaveCheck;
        // The phone book: loaded after the controls, saved after them, its marks cleared.
        std::function<void(const QStringList& List)> LoadPhoneBook;
        std::function<void(QStringList& List)> SavePhoneBook;
        std::function<void()> ClearPhoneMarks;
        // A check before every send; false sends nothing.
        std::function<bool()> PreSendCheck;
        // The Send action's check before the save that precedes programming; false ends it.
        std::function<bool()> BeforeProgramming;
        // The txPanel text of a page; empty function: the frame's texts.
        std::function<QString(QWidget* Page)> PageTitle;
        // F1.
        std::function<void()> Help;
    };

    // Params: the program's parameters without the program name.
    explicit TStandaloneFrame(const QStringList& Params, QWidget* Parent = nullptr);
    ~TStandaloneFrame() override;

    THooks Hooks;
    // The file's validity key: "Valid" (QX391) or "Validated".
    QString ValidityKey = QStringLiteral("Valid");
    // The wizard fills the status bar on a network link before its network step.
    bool NetworkWizardStatus = true;
    // Bits the connection parameters' flags always carry.
    uint8_t ConnectionFlags = 0;
    // The configuration printout of the Print action; the program gives its body.
    std::unique_ptr<TConfigReport> Report;
    void PrintConfiguration();
    // Builds the form: the program's pages are filled before, Hooks set.
    void FormCreate();
    // After FormCreate: a user's change of a data control (and of the description) marks the
    // configuration changed; controls tagged tfSelfHandled are left to the program.
    void ConnectChangeEvents();
    // The PIN and the cipher key echo only while edited, the APN passwords never.
    void MaskSecretEdits();

    // ---- controls ----
    QToolBar* ToolBar1;
    QStackedWidget* PageControl;
    QWidget *tsDevInfo, *tsMode, *tsParams, *tsWe, *tsWy, *tsFinish, *tsInfo, *tsDebug;
    QLabel* txDeviceName;
    QLabel* laFinish;
    QLineEdit* edConfigID;
    QLineEdit* edKodDostepu;
    QPushButton* bbChangeKodDostepu;
    QPlainTextEdit* edOpis;
    QPlainTextEdit* meDebug;
    QLabel* txPanel;
    QLabel* laTrybKomDesc;
    QLabel* laModeDesc;
    QPushButton* bbBack;
    QPushButton* bbForward;
    QList<QLabel*> StatusPanels; // 9
    QTimer* Timer;
    QMenu* mnDevice;
    QAction* miAbout;
    QAction *acFileNew, *acFileOpen, *acFileSave, *acSaveAs, *acSaveCurrent, *FileExit1, *acAbout,
        *acChangePass, *acSendAll, *acGetAll, *acPrint, *acConnect, *acDisconnect, *acLocalConnect,
        *acNetConnect, *acComm, *acTemplates, *acSaveAsTemplate;

    // ---- state ----
    bool NoOpen = false;
    bool ConfigValid = false;
    int UpdateLock = 0;
    bool Modified = false;
    bool ExtendedReport = false;
    bool Connected = false;
    QString FileName, TemplateName, CaptionSuffix;
    bool IsTemplate = false;
    bool Loading = false;
    QString AccessCode;
    QString DeviceConfigID;
    bool ReadFromDevice = false;
    QStringList Params;

    // ---- frame (7.120) ----
    QString MakeConfigID(QChar Prefix) const;
    void SetConfigValid(bool Valid);
    bool ValidateActiveEdit();
    void OnControlChange(QObject* Sender);
    void SetModified(bool Value);
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return UpdateLock > 0; }
    // The component at ComponentIndex(First) + I.
    QWidget* ComponentAt(const QWidget* First, int I) const;
    // The data control named Name (letter case ignored), or nullptr.
    QWidget* Ctl(const QString& Name) const;
    // Typed look-ups of a control or group that must exist.
    QWidget* W(const QString& Name) const;
    QCheckBox* Check(const QString& Name) const;
    QComboBox* Combo(const QString& Name) const;
    QLineEdit* Edit(const QString& Name) const;
    TSpinEdit* Spin(const QString& Name) const;
    QPushButton* Button(const QString& Name) const;
    TRadioGroup* Radio(const QString& Name) const;
    // The first mandatory field of the parameters page left empty (nullptr: none): on GPRS the
    // remote addresses, the APN names, the local port and the account; always the PIN.
    // EmptyAddress is the program's rule for an address edit.
    QWidget* FirstEmptyMandatoryField(bool Gprs, bool (*EmptyAddress)(const QLineEdit*)) const;
    void ResetForm(int Mode, QWidget* Page);
    bool NewConfiguration(int Mode, QWidget* Page);
    // The actions the frame steps of the editors work on.
    TEditorActions Actions() const;
    void UpdateActions();
    void EnableFileActions(bool Value);
    void EnableAfterLoad();
    bool ConfirmDiscard();
    void UpdateStatusBar();
    // The texts of panels 0 to 4 (GSM signal, IP, IMEI, inputs, outputs) of a status.
    static QStringList CommonStatusTexts(const RStatus& Status);
    void ClearStatusBar();
    void UpdateCaption(bool WithFile);
    void SelectPage(QWidget* Page);
    void PageControlChange();
    bool PageControlChanging();
    void bbBackClick();
    void bbForwardClick();
    void TimerTimer();
    // The command line's work, as the first showing runs it.
    void RunCommandLine();

    // ---- files (7.121) ----
    void LoadFactoryValues();
    void LoadDefaultAccessCode();
    void LoadControlsAndPhoneBook(const QStringList& List);
    void SaveControlsAndPhoneBook(QStringList& List);
    void LoadConfigList(const QStringList* List);
    bool BuildConfigList(QStringList& List, int Flags);
    bool OpenConfig(const QString& File, int Mode);
    bool SaveConfig(const QString& File, bool ClearModified, int Flags);
    bool SaveConfigAs(const QString& Title);
    bool SaveToCurrentFile();
    bool SaveBeforeProgramming();
    void SetFileName(const QString& File, const QString& Template, bool Template_);
    void acFileOpenExecute();

    // ---- transfers (7.122) ----
    TConnectionParams FillConnectionParams() const;
    void GetAvailableProtocols(uint32_t& Ids, uint32_t& Transports) const;
    bool ChooseProtocol(uint16_t Kind, int32_t& ProtocolId);
    bool Connect(int32_t ProtocolId, bool Show, const QString* GivenCode,
                 const TConnectionParams& Params);
    void Disconnect();
    void ConnectDirect(uint16_t Kind, bool Show);
    void ConnectWithWizard(bool Remote);
    bool ReadAll();
    bool GetAllAction();
    bool WriteConfigID(const QString& Text);
    bool SendAll();
    void acSendAllExecute();
    void bbChangeKodDostepuClick();

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreatePages();
    void CreateStatusBar();
    void BindControls();
    bool SupervisedLink() const;
    bool m_shown = false;
    mutable QHash<QString, QWidget*> m_controlIndex;
};
