/*
 * Builds the main editor window and ties its controls to the device's memory table, the
 * transmission link and the configuration file. The constructor makes the actions, menus, pages
 * and status bar; FormCreate then groups numbered controls into families, tags controls and
 * connects their signals. A user's edit reaches OnControlChange, which marks the packet named by
 * the tag, sets Modified and checks pages, unless updates are locked. Connections go through
 * Connect to the link, whose messages return through event. The command line is run on the first
 * show, when the window is complete.
 */
#include "QX417Form.h"

#include "QX417Defs.h"
#include "QX417Link.h"
#include "QX417Main.h"
#include "QX417Messages.h"
#include "QX417Pages.h"
#include "foundation/AboutBox.h"
#include "foundation/ConnWizard.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface5.h"
#include "foundation/ProtTools.h"
#include "foundation/tvSelProt.h"
#include "foundation/tvTools.h"
#include "platform/Components.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/HintWidth.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"
#include "platform/Tag.h"
#include "platform/Win1250.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The constructor sets this pointer and the destructor clears it, so it is null while no editor
// window exists.
TFDevice* FDevice = nullptr;

namespace {

// ---- constant tables ------------------------------------------------------------------------

struct TFamilyGroup {
    // Each key stands for Size controls named key_1 to key_Size.
    int Size;
    std::initializer_list<const char*> Keys;
};

// The registered control families, by size.
const TFamilyGroup FamilyGroups[] = {
    {14, {"cbWeA",         "cbWeP",          "bbWeA",       "bbWeP",        "cmWeRo",
          "cmWeTyp",       "edWePob",        "edWeWyz",     "vWeL",         "vLLCzas",
          "vLLNaruszenie", "vWeN",           "cbWeR",       "vWeZ",         "vWeU",
          "vWeG",          "vWeD",           "cbWeC",       "cbWeK",        "cbWeDodPart",
          "edWeOpis",      "cmWeRRMonA",     "cmWeRRClnA",  "edSBLongWeA",  "edSBLongWeP",
          "cbClnWeA",      "cbClnWeP",       "edSBClnNumA", "edSBClnNumP",  "bbClnWeA",
          "bbClnWeP",      "cmWeGlownaPart", "edSBNumA",    "edSBNumP",     "cbKon1We",
          "cbKon2We",      "paWejscie1",     "paWejscie2",  "paWejscieMon", "paWejscieCln"}},
    {4, {"bbWyNum",       "edWyNum",       "cmWyZach",      "edWyczas",   "cmWyRRMonA",
         "cmWyRo",        "cbWyA",         "edSBLongWyA",   "bbWyA",      "edSBNWyA",
         "cbWyP",         "edSBLongWyP",   "bbWyP",         "edSBNWyP",   "cmWyTyp",
         "cmWyPart",      "edSBClnNumWyA", "edSBClnNumWyP", "cbClnWyA",   "cbClnWyP",
         "bbClnWyA",      "bbClnWyP",      "cbWyPuls",      "cbWyC",      "cbWyS",
         "cmWyLSledzona", "cmWyRRClnA",    "paWyjscie1",    "paWyjscie2", "paWyjscieMon",
         "paWyjscieCln",  "paWyDesc",      "cbWyZatrzask"}},
    {31, {"cmEvRRMon", "bbEvMon", "edEvSBMon", "cmEvRRCln", "bbEvCln", "edEvSBCLn", "edEvSMS"}},
    {3, {"cbPart1Kb", "cbPart2Kb", "cbStanUzbP1Kb", "cbStanUzbP2Kb", "cbP1SabKb", "cbP2SabKb"}},
    {20,
     {"cmKbPart", "edKbKod", "cbKbU", "cbKbR", "cbKbB", "cbKbZ", "edKodOpis", "cbKbW", "cbKbP"}},
    {7,
     {"cbRozbPart1", "cbUzbPart1", "cbRozbPart2", "cbUzbPart2", "edRozbPart1H", "edRozbPart1M",
      "edRozbPart2H", "edRozbPart2M", "edUzbPart1H", "edUzbPart1M", "edUzbPart2H", "edUzbPart2M"}},
};
// The family whose last member has no control (the last event has no SMS text).
constexpr const char* FamilyWithoutLast = "edEvSMS";

// Controls the form handles itself.
const char* const SelfHandledControls[] = {
    "edKodDostepu",        "edConfigID",        "cbWe13Act",           "cbWe14Act",
    "txUzyteWejscie1",     "txUzyteWejscie2",   "cbDodajNrLinii1_bis", "cbDodajNrKodu1_bis",
    "cbDodajNrLinii2_bis", "cbDodajNrKodu2_bis"};
// Notification check boxes: their Tag is the flag alone.
const TFamilyGroup NotificationBoxes[] = {
    {14, {"cbWeA", "cbWeP", "cbClnWeA", "cbClnWeP"}},
    {4, {"cbWyA", "cbWyP", "cbClnWyA", "cbClnWyP"}},
};

// Number-list edits and their list indexes: member n of the family gets First + (n - 1) * Step.
struct TNumberListTag {
    const char* Key; // family key, or the edit's name when Count is 0
    int Count;
    int First;
    int Step;
};
// An index names a list only within its phone book set: edSBNumA_1 and edSBClnNumA_1 both have 0.
// Step 2 interleaves the A and P edits, so inputs take 0 to 27 and outputs 28 to 35; edSBNWyA_3
// gets 28 + 2 * 2 = 32.
const TNumberListTag NumberListTags[] = {
    {"edSBNumA", 14, 0, 2},
    {"edSBNumP", 14, 1, 2},
    {"edSBNWyA", 4, 28, 2},
    {"edSBNWyP", 4, 29, 2},
    {"edSBClnNumA", 14, 0, 2},
    {"edSBClnNumP", 14, 1, 2},
    {"edSBClnNumWyA", 4, 28, 2},
    {"edSBClnNumWyP", 4, 29, 2},
    {"edWyNum", 4, 0, 1},
    {"edSBNumTest", 0, 52, 0},
    {"edSBNumZdalny1", 0, 4, 0},
    {"edSBNumZdalny2", 0, 5, 0},
    {"edSBNumNasluch", 0, 6, 0},
    {"edSBNumDownloading", 0, 7, 0},
    {"edSBNumRetransmSMS", 0, 8, 0},
    {"edSBNumOdsylanieSMS1", 0, 9, 0},
    {"edSBNumOdsylanieSMS2", 0, 10, 0},
};
// The event lists: 36 to 51 for events 1 to 16, 53 to 67 for events 17 to 31.
int EventListIndex(int N) {
    // Index 52 is left out because edSBNumTest holds it: event 16 gives 51 and event 17 gives 53.
    return N <= 16 ? 35 + N : 36 + N;
}

// One width for each of the eight panels made in CreateStatusBar; a change in their number must be
// made in both places and in UpdateStatusBar.
constexpr int StatusPanelWidths[] = {120, 140, 140, 140, 100, 100, 100, 50};

// A status-bar panel: its own width while the window has room, narrower on a small screen
// rather than widening the window.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(int Width, QWidget* Parent) : QLabel(Parent), m_width(Width) {
        // The maximum keeps a panel from growing past its width when the window has room to spare.
        setMaximumWidth(Width);
    }
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    // The layout may shrink a panel down to this width. A plain label would insist on its whole
    // text and so push the window wider.
    QSize minimumSizeHint() const override {
        return {std::min(m_width, MinimumPanelWidth), QLabel::minimumSizeHint().height()};
    }

private:
    static constexpr int MinimumPanelWidth = 30;
    int m_width;
};

QString AppTitle() {
    return QGuiApplication::applicationDisplayName();
}

QString DeviceName() {
    // The name in the device record is in Windows-1250 and has to be converted before it is shown.
    return FromWin1250(GetShortString(DeviceRecord.Name));
}

// The event-text routine of the memory map: the editor's EventText.
void EditorEventText(void* Data, QList<TEventRow>* Rows, const uint8_t* Event, bool, int32_t) {
    // Data is the form that FormCreate stored in the memory map next to this function, so the two
    // must be set and cleared together.
    auto* form = static_cast<TFDevice*>(Data);
    const auto userCodeDesc = [form](int Code) -> QString {
        auto* id = qobject_cast<QLineEdit*>(form->Control(QStringLiteral("edConfigID")));
        auto* desc = qobject_cast<QLineEdit*>(
            form->Control(QStringLiteral("edKodOpis_") + QString::number(Code)));
        // Descriptions are taken from the editor, so they fit the device only while the editor is
        // unmodified and holds the configuration id of the connected device. In other cases, or
        // when the code has no description edit, the event shows the bare number.
        if (!id || !desc || form->Modified || id->text() != form->DeviceConfigId) return {};
        return desc->text();
    };
    Rows->append(EventText(Event, userCodeDesc));
}

// The scroll box of the page list takes its size from the window, never from the pages: its
// size hint is the plain scroll area's, so that laying out the window measures no page.
class TPageScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return QAbstractScrollArea::sizeHint(); }
};

// The page list measures only the page shown (a plain stack measures every page whenever
// the scroll box around it is resized).
class TPageList : public QStackedWidget {
public:
    QSize sizeHint() const override {
        // An empty stack has no current widget, which is the case until the first page is added.
        return currentWidget() ? currentWidget()->sizeHint() : QSize();
    }
    QSize minimumSizeHint() const override {
        return currentWidget() ? currentWidget()->minimumSizeHint() : QSize();
    }
};

} // namespace

// ---- command line ---------------------------------------------------------------------------

// ---- creation -------------------------------------------------------------------------------

TFDevice::TFDevice(const QStringList& Params, QWidget* Parent)
    : QMainWindow(Parent), Params(Params) {
    setObjectName(QStringLiteral("FDevice"));
    FDevice = this;
    // The order is fixed: the menus and tool bar take the actions made here, and FormCreate looks
    // up controls that the pages must already contain.
    CreateActions();
    CreateMenus();
    CreatePages();
    CreateStatusBar();
    FormCreate();
}

TFDevice::~TFDevice() {
    // The callback is withdrawn only if it still points to this form. Left in place, it would hand
    // EditorEventText a deleted window.
    if (MemoryMap.EventTextData == this) {
        MemoryMap.EventTextFunc = nullptr;
        MemoryMap.EventTextData = nullptr;
    }
    if (FDevice == this) FDevice = nullptr;
}

void TFDevice::CreateActions() {
    // Makes a named action owned by the form and connects its handler; an empty key leaves it
    // without a shortcut.
    auto make = [this](const char* Name, const QString& Caption, const QKeySequence& Key,
                       auto Handler) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QLatin1String(Name));
        if (!Key.isEmpty()) a->setShortcut(Key);
        connect(a, &QAction::triggered, this, Handler);
        // Adding the action to the window itself makes its shortcut work independently of the
        // menus and the tool bar.
        addAction(a);
        return a;
    };
    acFileNew =
        make("acFileNew", QStringLiteral("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
            if (acDisconnect->isEnabled()) acDisconnect->trigger();
            NewConfig(tsMode);
        });
    acFileOpen = make("acFileOpen", QStringLiteral("&Otwórz"), QKeySequence(Qt::CTRL | Qt::Key_O),
                      [this] { OpenConfigInteractive(); });
    acFileSave = make("acFileSave", QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                      [this] { SaveCurrent(); });
    acSaveAs = make("acSaveAs", QStringLiteral("Zapisz &jako..."), {},
                    [this] { SaveConfigAs(QStringLiteral("Zapisz jako:")); });
    acSaveCurrent = make("acSaveCurrent", QStringLiteral("Zapisz..."), {}, [this] {
        // Runs through the save-as action and so obeys its enabled state; when that is disabled,
        // nothing happens.
        if (acSaveAs->isEnabled()) acSaveAs->trigger();
    });
    FileExit1 = make("FileExit1", QStringLiteral("&Koniec"), {}, [this] { close(); });
    acAbout = make("acAbout", QStringLiteral("&Tolvern-informacje"), {}, [this] {
        TAboutBox box(this);
        box.exec();
    });
    acChangePass =
        make("acChangePass", QStringLiteral("Zmień &hasło..."), {}, [] { ChangePassword(); });
    acConnect =
        make("acConnect", QStringLiteral("Połącz"), {}, [this] { ConnectWithWizard(false); });
    acLocalConnect = make("acLocalConnect", QStringLiteral("Połącz lokalnie"), {},
                          [this] { ConnectByTransport(TRANSPORT_LOCAL, true); });
    acNetConnect = make("acNetConnect", QStringLiteral("Połącz zdalnie"), {},
                        [this] { ConnectByTransport(TRANSPORT_NETWORK, true); });
    acDisconnect = make("acDisconnect", QStringLiteral("Rozłącz"), {}, [this] {
        const int answer = RunMessageBox({TMsgKind::Confirmation, sCaptionConfirmation,
                                          QStringLiteral("Rozłączyć połączenie z nadajnikiem?"),
                                          TMsgButtons::YesNo});
        if (answer == idYes) Disconnect();
    });
    acGetAll = make("acGetAll", QStringLiteral("Pobierz dane"), QKeySequence(Qt::CTRL | Qt::Key_P),
                    [this] {
                        // With unsaved changes the user is asked first, and a refusal ends the
                        // action before the read starts.
                        if (Modified && !AskDiscardChanges()) return;
                        ReadAllInteractive();
                    });
    acSendAll = make("acSendAll", QStringLiteral("Wyślij dane"), QKeySequence(Qt::CTRL | Qt::Key_W),
                     [this] {
                         // A false result ends the action here, before the window is disabled and
                         // before the send begins.
                         if (!CheckPartitionsDisarmed()) return;
                         show();
                         // The window is disabled during the send so that the user cannot change
                         // values halfway. Both ways out enable it again, and an exception is then
                         // passed on to the caller.
                         setEnabled(false);
                         try {
                             SendAll();
                         } catch (...) {
                             setEnabled(true);
                             throw;
                         }
                         setEnabled(true);
                     });
    acPrint = make("acPrint", QStringLiteral("Drukuj"), {}, [] {});
    acPacketList = make("acPacketList", QStringLiteral("Lista pakietów"), {}, [] {});
    acComm = make("acComm", QStringLiteral("Transmisja/Bufor zdarzeń"), {}, [] {
        // The link may be missing or may have no session, and then the action does nothing.
        if (TTransmitLink* link = TransmitLink(); link && link->Exists()) link->ShowSessionWindow();
    });
    // The program offers no printout: these two are never shown and cannot run.
    acPrint->setVisible(false);
    acPacketList->setVisible(false);
}

void TFDevice::CreateMenus() {
    miAbout = AddFileMenu(menuBar(), Actions());
    // acSaveCurrent has no menu item: it runs from the tool bar only.

    mnDevice = menuBar()->addMenu(QString());
    // The menu is created without a title; FormCreate fills in the device name.
    mnDevice->setObjectName(QStringLiteral("mnDevice"));
    for (QAction* a : {acConnect, acDisconnect, acGetAll, acSendAll, acPrint, acPacketList, acComm})
        mnDevice->addAction(a);

    QToolBar* tools = addToolBar(QStringLiteral("Narzędzia"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    // The tool buttons of acLocalConnect and acNetConnect are hidden: the bar has none for them
    // (a hidden tool button would come back whenever the bar is laid out again).
    for (QAction* a : {acFileNew, acFileOpen, acSaveCurrent, acPrint, acGetAll, acSendAll,
                       acConnect, acDisconnect, acComm})
        tools->addAction(a);

    shIndicator = new QFrame(this);
    shIndicator->setObjectName(QStringLiteral("shIndicator"));
    shIndicator->setFixedSize(16, 16);
    shIndicator->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its palette's window colour, which is what
    // WM_SETLINKCOLOR changes.
    shIndicator->setAutoFillBackground(true);
    tools->addWidget(shIndicator);
}

void TFDevice::CreatePages() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("paMain"));
    auto* layout = new QVBoxLayout(central);
    txPanel = new QLabel(central);
    txPanel->setObjectName(QStringLiteral("txPanel"));
    layout->addWidget(txPanel);
    TabBar = new QTabBar(central);
    TabBar->setObjectName(QStringLiteral("TabBar"));
    // More tabs than the width holds scroll; the bar never widens the window.
    TabBar->setUsesScrollButtons(true);
    TabBar->setExpanding(false);
    TabBar->setElideMode(Qt::ElideNone);
    TabBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(TabBar);
    sbMain = new TPageScrollBox(central);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    // Lets the page list fill the scroll box when the page is smaller; a larger page scrolls.
    sbMain->setWidgetResizable(true);
    layout->addWidget(sbMain, 1);
    PageControl = new TPageList;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    sbMain->setWidget(PageControl);

    // Describes one page: the form member that receives it, its object name, its tab text and the
    // function that fills it, which may be null for an empty page.
    struct TPageDef {
        QWidget** Page;
        const char* Name;
        const char* TabName; // UTF-8
        void (*Build)(QWidget*);
    };
    // The order here is the order of the tabs. Tab bar and page list are filled in the same loop
    // and must keep equal indexes, as the tab index alone selects the page.
    const TPageDef pages[] = {
        {&tsDevInfo, "tsDevInfo", "tsDevInfo", BuildDevInfoPage},
        {&tsMode, "tsMode", "Tryb pracy", BuildModePage},
        {&tsParams, "tsParams", "Parametry", BuildParamsPage},
        {&tsWe, "tsWe", "Wejścia/Wyjścia", BuildInOutPage},
        {&tsReactions, "tsReactions", "Powiadomienia GSM pozostałe", BuildReactionsPage},
        {&tsKeyboards, "tsKeyboards", "Klawiatury", BuildKeyboardsPage},
        {&tsHarmonogram, "tsHarmonogram", "Harmonogram uzbrojeń", BuildHarmonogramPage},
        {&tsSettings, "tsSettings", "Pozostałe ustawienia", BuildSettingsPage},
        {&tsFinish, "tsFinish", "Zapisywanie", BuildFinishPage},
        {&tsInfo, "tsInfo", "Opis", BuildInfoPage},
        {&tsDebug, "tsDebug", "Debug", nullptr},
    };
    for (const TPageDef& p : pages) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(p.Name));
        if (p.Build) p.Build(page);
        PageControl->addWidget(page);
        const int tab = TabBar->addTab(QString::fromUtf8(p.TabName));
        TabBar->setTabToolTip(tab, QString::fromUtf8(p.TabName));
        *p.Page = page;
    }
    // Connected after the loop because both sides settle on index 0 by themselves when their first
    // entry is added.
    connect(TabBar, &QTabBar::currentChanged, PageControl, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QHBoxLayout;
    bbBack = new QPushButton(QStringLiteral("< Wstecz"), central);
    bbBack->setObjectName(QStringLiteral("bbBack"));
    bbForward = new QPushButton(QStringLiteral("Dalej >"), central);
    bbForward->setObjectName(QStringLiteral("bbForward"));
    buttons->addStretch();
    buttons->addWidget(bbBack);
    buttons->addWidget(bbForward);
    layout->addLayout(buttons);
    setCentralWidget(central);
}

void TFDevice::CreateStatusBar() {
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 8; ++i) {
        auto* panel = new TStatusPanel(StatusPanelWidths[i], StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        // The last panel, which names the kind of connection, keeps the default left alignment.
        if (i < 7) panel->setAlignment(Qt::AlignCenter);
        StatusBar->addPermanentWidget(panel);
        StatusPanels.append(panel);
    }
    imgSM = new QLabel(StatusBar);
    imgSM->setObjectName(QStringLiteral("imgSM"));
    // The picture appears only with a valid device status; UpdateStatusBar shows it and
    // ClearStatusBar hides it.
    imgSM->setVisible(false);
    StatusBar->addWidget(imgSM);
}

// The steps depend on each other. Families come before the tags, which are set through family
// members. Self-handled marks and list indexes come before BindDataRecs, which gives such controls
// no address. Change handlers come after the tags, because OnControlChange reads them.
void TFDevice::FormCreate() {
    // 1. Event records are turned into rows by this form.
    MemoryMap.EventTextFunc = EditorEventText;
    MemoryMap.EventTextData = this;
    // 2. The form takes its screen (the page area's initial size is recorded when it is first
    // laid out, FormResize).
    FitToScreen();
    // 3. Captions.
    mnDevice->setTitle(DeviceName());
    miAbout->setText(AppTitle() + QStringLiteral(" - informacje"));
    // 4, 5. Protocol libraries.
    ProtLibraries.clear();
    ScanProtLibraries(DeviceRecord.ProtocolMask, 5);
    // Missing libraries rule out a connection only, so the user is warned and the start goes on.
    if (ProtLibraries.empty())
        ShowWarning(QStringLiteral(
            "Brak bibliotek obsługi transmisji!\rKomunikacja z urządzeniem nie będzie możliwa."));
    // 6.
    if (auto* name = qobject_cast<QLabel*>(Control(QStringLiteral("txDeviceName"))))
        name->setText(DeviceName());
    // 7, 8.
    BuildFamilies();
    MarkSelfHandled();
    // 9, 10.
    TabBar->setCurrentIndex(0);
    // Saves the item texts that the page builder gave the first input type list, before
    // FillLineTypes runs further down.
    if (auto* types = qobject_cast<QComboBox*>(Control(QStringLiteral("cmWeTyp_1"))))
        for (int i = 0; i < types->count(); ++i)
            InputTypeItems.append(types->itemText(i));
    FillChoiceItems();
    // 11, 12.
    SetNumberListTags();
    BindDataRecs();
    ConnectChangeHandlers();
    // Pages: choice lists and the handlers of their rules.
    FillChoiceLists();
    FillLineTypes();
    FillInputFunctions();
    ConnectPageHandlers();
    // Pages II: outputs, events, keypads, schedule and settings.
    ConnectPagesTwo();
    // Page checks and key filters of the validation; the access-code button and the restart
    // of the send; the link over the transmission window unless one is installed.
    Hooks.CheckPage = [this](QWidget* Page, bool Quiet) { return CheckPage(Page, Quiet); };
    // No hint wider than a third of the screen.
    qApp->installEventFilter(new THintWidthLimit(this));
    // The outputs are checked only when the inputs have passed, since the second call is skipped
    // after a false.
    Hooks.CheckNotifications = [this] {
        return InputsValid(false, false) && OutputsValid(false, false);
    };
    InstallKeyFilters();
    InstallTransfers();
    // Comes last so that the actions start out in the state that fits having no connection yet.
    UpdateActions();
}

// Registers each family as a list in number order, so that index i is the control ending in _(i +
// 1). MemberOf and IndexInFamily rest on this order.
void TFDevice::BuildFamilies() {
    for (const TFamilyGroup& group : FamilyGroups) {
        for (const char* keyText : group.Keys) {
            const QString key = QLatin1String(keyText);
            QList<void*> members;
            for (int n = 1; n <= group.Size; ++n) {
                // The null entry keeps this list as long as the other event lists, so that one
                // index means the same event in all of them. Users of edEvSMS must therefore
                // expect null for the last one.
                if (n == group.Size && key == QLatin1String(FamilyWithoutLast)) {
                    members.append(nullptr);
                    continue;
                }
                const QString name = key + QLatin1Char('_') + QString::number(n);
                QWidget* w = FindComponent(this, name);
                // A missing control ends the program at once, because later code uses family
                // members without testing them.
                if (!w) {
                    ShowError(
                        QStringLiteral("Wewnętrzny błąd programu. Nie znaleziono komponentu \"") +
                        name + QStringLiteral("\"."));
                    std::exit(1);
                }
                members.append(w);
            }
            Families.AddList(key, members);
        }
    }
}

// Marks the controls that must not get a memory address from the table. It has to run before
// BindDataRecs, which tests the mark.
void TFDevice::MarkSelfHandled() {
    for (const char* name : SelfHandledControls)
        if (QWidget* w = FindComponent(this, QLatin1String(name)))
            SetTag(w, GetTag(w) | tfSelfHandled);
    // Here the tag is overwritten, not extended, so that nothing but the flag remains. Passing the
    // member _1 is enough for MemberOf to find the whole family.
    for (const TFamilyGroup& group : NotificationBoxes)
        for (const char* key : group.Keys)
            for (int i = 0; i < group.Size; ++i)
                SetTag(MemberOf(FindComponent(this, QLatin1String(key) + QStringLiteral("_1")), i),
                       tfSelfHandled);
}

// Fills lists whose stored value differs from the position: GPRS stands first but has the value 1,
// and the second SMS choice has the value 3.
void TFDevice::FillChoiceItems() {
    auto* mode = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgTrybKom")));
    mode->Clear();
    mode->AddItem(QStringLiteral("GPRS"), 1);
    mode->AddItem(QStringLiteral("CLIP/SMS"), 0);
    for (const char* name : {"cmOdsylanieSMS1", "cmOdsylanieSMS2"}) {
        auto* combo = qobject_cast<QComboBox*>(Control(QLatin1String(name)));
        combo->clear();
        AddComboItem(combo, QStringLiteral("wyłączone"), 0);
        AddComboItem(combo, QStringLiteral("tylko z uprawnionego telefonu"), 3);
    }
}

// Puts the number list index into the tag where other controls carry their memory address. The
// self-handled flag tells the two uses apart.
void TFDevice::SetNumberListTags() {
    for (const TNumberListTag& t : NumberListTags) {
        // A count of 0 marks a single edit whose name has no number.
        if (t.Count == 0) {
            SetTag(Control(QLatin1String(t.Key)), tfSelfHandled | t.First);
            continue;
        }
        // For example, edSBNWyP_2 gets 29 + 1 * 2 = 31.
        for (int n = 1; n <= t.Count; ++n)
            SetTag(Control(QLatin1String(t.Key) + QLatin1Char('_') + QString::number(n)),
                   tfSelfHandled | (t.First + (n - 1) * t.Step));
    }
    // The monitoring and user edits of an event get the same index; they differ by the phone book
    // set that their buttons pass to EditListPhones.
    for (int n = 1; n <= 31; ++n) {
        SetTag(MemberOf(Control(QStringLiteral("edEvSBMon_1")), n - 1),
               tfSelfHandled | EventListIndex(n));
        SetTag(MemberOf(Control(QStringLiteral("edEvSBCLn_1")), n - 1),
               tfSelfHandled | EventListIndex(n));
    }
}

// Joins controls and table rows by name and stores the row's address in the control's tag, which
// OnControlChange later uses to mark the changed packet.
void TFDevice::BindDataRecs() {
    QHash<QString, const TDataRec*> rows;
    for (const TDataRec& r : DataRecs) {
        // Both sides are put in lower case, so a row and its control may differ in the case of
        // their names.
        const QString key = r.Name.toLower();
        // If a name occurs more than once, the first row wins, which is the one with the lowest
        // address because the rows are in address order.
        if (!rows.contains(key)) rows.insert(key, &r);
    }
    for (QWidget* w : FormComponents(this)) {
        const TDataRec* row = rows.value(w->objectName().toLower());
        // A control without a row keeps the tag it has.
        if (!row) continue;
        int32_t tag = GetTag(w);
        // Marks choice lists of the two choice kinds. The flag is set even for self-handled
        // controls, which get no address below.
        if (row->Kind == dkChoiceByte || row->Kind == dkChoiceBitField) tag |= tfItemObject;
        // Self-handled controls are left out because their tag may already hold a list index,
        // which an address would corrupt. The mask keeps the address out of the flag bits.
        if (!(tag & tfSelfHandled)) tag |= row->Address & tfAddressMask;
        SetTag(w, tag);
    }
}

// Sends the change signal of each supported control type to OnControlChange. It covers the
// controls that exist at this moment; one created later needs its own connection.
void TFDevice::ConnectChangeHandlers() {
    for (QWidget* w : FormComponents(this)) {
        if (auto* box = qobject_cast<QCheckBox*>(w))
            connect(box, &QCheckBox::toggled, this, [this, w] { OnControlChange(w); });
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            connect(edit, &QLineEdit::textChanged, this, [this, w] { OnControlChange(w); });
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, w] { OnControlChange(w); });
        else if (auto* spin = qobject_cast<TSpinEdit*>(w))
            connect(spin, &TSpinEdit::Changed, this, [this, w] { OnControlChange(w); });
        else if (auto* group = qobject_cast<TRadioGroup*>(w))
            connect(group, &TRadioGroup::Clicked, this, [this, w] { OnControlChange(w); });
    }
}

// ---- small operations -----------------------------------------------------------------------

void TFDevice::BeginUpdate() {
    // Calls may be nested, so this is a counter and not a flag: each BeginUpdate needs its own
    // EndUpdate.
    ++UpdateCount;
}

void TFDevice::EndUpdate() {
    // A surplus EndUpdate must not push the count below zero, or the next BeginUpdate would only
    // bring it back to zero.
    if (UpdateCount > 0) --UpdateCount;
}

bool TFDevice::SetModified(bool Value) {
    // While updates are locked the flag stays as it is and the result is true, whatever Value was,
    // so the result does not tell the state of Modified.
    if (IsUpdateLocked()) return true;
    Modified = Value;
    return Value;
}

bool TFDevice::AskDiscardChanges() {
    // The leading colons choose the free function of the same name; without them the method would
    // call itself endlessly. CommitActiveEdit needs them for the same reason.
    return ::AskDiscardChanges();
}

bool TFDevice::CommitActiveEdit() {
    return ::CommitActiveEdit(this);
}

QString TFDevice::FamilyKey(const QString& Name) {
    // Cuts at the last underscore: edEvSMS_12 gives edEvSMS. A name without an underscore is its
    // own key.
    const int at = Name.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? Name : Name.left(at);
}

// Takes any member of a family and returns the one at index I, counted from 0: given edWyNum_3 and
// 0 it finds edWyNum_1. Control must not be null, while the result can be, as for the last
// edEvSMS.
QWidget* TFDevice::MemberOf(const QWidget* Control, int I) const {
    return static_cast<QWidget*>(Families.GetItem(FamilyKey(Control->objectName()), I));
}

int TFDevice::IndexInFamily(const QWidget* Control) const {
    return Families.IndexOfItem(FamilyKey(Control->objectName()), const_cast<QWidget*>(Control));
}

QWidget* TFDevice::Control(const QString& Name) const {
    return FindComponent(this, Name);
}

void TFDevice::UpdateTitle(bool WithFile) {
    setWindowTitle(EditorCaption(WithFile, CaptionSuffix));
}

// Only stores the name and the caption suffix, for example " [house.cfg]". The window title
// changes when UpdateTitle is called afterwards.
void TFDevice::SetCurrentFile(const QString& Name) {
    FileName = Name;
    CaptionSuffix = Name.isEmpty()
                        ? QString()
                        : QStringLiteral(" [") + QFileInfo(Name).fileName() + QLatin1Char(']');
}

QString TFDevice::GetAccessCode() const {
    auto* edit = qobject_cast<QLineEdit*>(Control(QStringLiteral("edKodDostepu")));
    return edit ? edit->text() : QString();
}

TConnectionParams TFDevice::ReadConnectionParams() const {
    TConnectionParams params;
    // Clears the whole record first, so that fields not set below are zero.
    std::memset(&params, 0, sizeof params);
    auto spinValue = [this](const char* Name) {
        auto* spin = qobject_cast<TSpinEdit*>(Control(QLatin1String(Name)));
        // A missing control gives port 0.
        return spin ? static_cast<int32_t>(spin->Value()) : 0;
    };
    // The names cross over here: edLocalPort supplies RemotePort and edUser1Port supplies
    // LocalPort. Do not pair them by name.
    params.RemotePort = spinValue("edLocalPort");
    params.LocalPort = spinValue("edUser1Port");
    auto* key = qobject_cast<QLineEdit*>(Control(QStringLiteral("edCipherKey")));
    CipherKeyBytes(key ? key->text() : QString(), params.Key);
    return params;
}

// ---- connections ----------------------------------------------------------------------------

void TFDevice::AllowedProtocols(uint32_t& Ids, uint32_t& Transports) const {
    ::AllowedProtocols(Complete, Ids, Transports);
}

std::optional<int32_t> TFDevice::ChooseProtocol(uint16_t Transport) {
    return ChooseAllowedProtocol(Transport, Complete);
}

// Collects the request and opens the link. Code holds an access code fixed by the caller, as the
// wizard does; without it the code comes from the editor.
bool TFDevice::Connect(int32_t ProtocolId, bool ShowWindow, const std::optional<QString>& Code,
                       const TConnectionParams& Params) {
    TOpenTransmitRequest request;
    // A given code is kept in GivenAccessCode, so retries use the wizard's code and not the edit.
    // Otherwise the callback reads the edit each time it is called and so follows later changes.
    if (Code) {
        GivenAccessCode = *Code;
        request.AccessCode = [this] { return GetGivenAccessCode(); };
    } else {
        GivenAccessCode = GetAccessCode();
        request.AccessCode = [this] { return GetAccessCode(); };
    }
    request.ProtocolId = ProtocolId;
    request.Params = Params;
    request.ShowWindow = ShowWindow;
    request.ConfigIdAddress = MemoryMap.ConfigIdAddress;
    request.ConfigIdLength = MemoryMap.ConfigIdLength;
    // The link receives the address of the form's own member, the same one that EditorEventText
    // compares and Disconnect clears.
    request.DeviceConfigId = &DeviceConfigId;
    request.Editor = this;
    TTransmitLink* link = TransmitLink();
    // Without a transmission link the result is false, as for a failed opening.
    const bool ok = link && link->Open(request);
    UpdateActions();
    return ok;
}

void TFDevice::ConnectByTransport(uint16_t Transport, bool ShowWindow) {
    setEnabled(false);
    try {
        // When no protocol is chosen nothing is opened and Connected keeps its former value.
        if (const auto id = ChooseProtocol(Transport))
            Connected = Connect(*id, ShowWindow, std::nullopt, ReadConnectionParams());
    } catch (...) {
        // The window must be visible and enabled again before the exception goes on, or the user
        // would be left with a dead editor.
        show();
        setEnabled(true);
        throw;
    }
    show();
    setEnabled(true);
}

void TFDevice::ConnectWithWizard(bool FromCommandLine) {
    TConnectionParams params = ReadConnectionParams();
    // Started from the command line, the code comes from the stored default value CACode;
    // otherwise it is the one in the editor. The wizard may change it along with the protocol and
    // parameters.
    QString code =
        FromCommandLine ? GetDefaultValue(QStringLiteral("CACode"), QString()) : GetAccessCode();
    int32_t protocolId = 0;
    // Leaving the wizard returns before the window is disabled and the cursor changed, so there is
    // nothing to restore.
    if (!RunConnectionWizard(code, protocolId, params, FromCommandLine)) return;
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Shared by the normal end and the exception path. The override cursor is stacked by Qt, so it
    // must be restored exactly once for the one set above.
    auto restore = [this] {
        show();
        setEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    };
    try {
        // Repeats with the same wizard values until the link opens or the user answers anything
        // but yes.
        for (;;) {
            Connected = Connect(protocolId, true, code, params);
            if (Connected ||
                AskYesNoCancel(QStringLiteral(
                    "Nawiązanie połączenia nie powiodło się.\rPowtórzyć próbę?")) != idYes)
                break;
        }
        if (Connected) {
            TTransmitLink* link = TransmitLink();
            // Only a network connection goes on to the step that offers a stored file or a read; a
            // local one goes straight to finishing the session.
            if (link && link->Transport() == TRANSPORT_NETWORK) {
                UpdateStatusBar();
                // Unsaved edits get the discard question of a local read too.
                RunWizardNetworkStep({GetDataDir(), DeviceConfigId, Modified, true,
                                      [this](const QString& File) {
                                          // The name is taken over only if the file was really
                                          // opened, while the title is refreshed in both cases.
                                          if (OpenConfig(File)) SetCurrentFile(File);
                                          UpdateTitle(true);
                                      },
                                      [this] { ReadAllInteractive(); }});
            }
            if (link) link->FinishSession();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Called on the user's request, on a lost link, on suspend and at closing, the last without asking
// whether a link is open. It must therefore work with no connection too.
void TFDevice::Disconnect() {
    DeviceConfigId.clear();
    CloseTransmitForm();
    UpdateActions();
    ClearStatusBar();
    Connected = false;
}

// ---- enabling -------------------------------------------------------------------------------

TEditorActions TFDevice::Actions() const {
    // The fields are filled by position, so this order must match that of TEditorActions. The
    // packet list action is not part of the set.
    return {acFileNew, acFileOpen, acFileSave, acSaveAs,       acSaveCurrent, acChangePass,
            acAbout,   FileExit1,  acConnect,  acLocalConnect, acNetConnect,  acDisconnect,
            acGetAll,  acSendAll,  acPrint,    acComm};
}

void TFDevice::UpdateActions() {
    UpdateLinkActions(Actions(), IsConnected(), Complete);
}

void TFDevice::SetFileActionsEnabled(bool Value) {
    EnableFileActions(this, Actions(), Value, NoOpen);
}

// ---- change tracking ------------------------------------------------------------------------

void TFDevice::OnControlChange(QObject* Sender) {
    // Values set by the program during a locked update are not edits of the user, so they mark no
    // packet and leave Modified alone.
    if (IsUpdateLocked() || Sender == this) return;
    // The lower 24 bits of the tag identify what changed; the bits above them are dropped.
    MarkPacketChanged(static_cast<uint32_t>(GetTag(Sender)) & 0xFFFFFF);
    SetModified(true);
    // Page validation: the active page quietly, the keypads too after a change of the codes
    // or inputs.
    if (IsUpdateLocked()) return;
    QWidget* page = PageControl->currentWidget();
    CheckPage(page, true);
    // The keypad page depends on codes and inputs set on these two pages, so an edit there can
    // make it right or wrong although it is not shown.
    if (page == tsWe || page == tsParams) CheckPage(tsKeyboards, true);
}

// ---- status bar -----------------------------------------------------------------------------

void TFDevice::UpdateStatusBar() {
    TTransmitLink* link = TransmitLink();
    const TDeviceStatusView s = link && link->Exists() ? link->Status() : TDeviceStatusView{};
    // Without a valid status the bar is emptied, so that old readings do not look current.
    if (!s.Valid) {
        ClearStatusBar();
        return;
    }
    StatusPanels[0]->setText(QStringLiteral("Sygnał GSM: ") + s.GsmLevel + QLatin1Char('/') +
                             s.GsmMax);
    StatusPanels[1]->setText(QStringLiteral("IP:") + s.IP);
    StatusPanels[2]->setText(QStringLiteral("IMEI: ") + s.IMEI);
    StatusPanels[3]->setText(QStringLiteral("Wejścia: ") + s.Inputs);
    StatusPanels[4]->setText(QStringLiteral("Wyjścia: ") + s.Outputs);
    // The arming states are shown only when rgMode is not at its first choice; otherwise the panel
    // is left blank.
    auto* mode = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgMode")));
    StatusPanels[5]->setText(mode && mode->ItemIndex() != 0 ? QStringLiteral("Uzbrojenie: ") +
                                                                  s.Arm1 + QLatin1Char('/') + s.Arm2
                                                            : QString());
    StatusPanels[6]->setText(QStringLiteral("Aku: ") + s.Battery);
    StatusPanels[7]->setText(link->Transport() == TRANSPORT_NETWORK
                                 ? QStringLiteral("Połączenie sieciowe")
                                 : QStringLiteral("Połączenie lokalne"));
    imgSM->setVisible(true);
}

void TFDevice::ClearStatusBar() {
    for (QLabel* panel : StatusPanels)
        panel->clear();
    imgSM->setVisible(false);
}

// ---- messages -------------------------------------------------------------------------------

bool TFDevice::HandleTabKey(int Key) {
    // The key is handled only while the form itself has the focus, so Tab keeps its normal use
    // inside the edits.
    if (Key != Qt::Key_Tab || QApplication::focusWidget() != this) return false;
    const QList<QMdiArea*> areas = findChildren<QMdiArea*>();
    for (QMdiArea* area : areas) {
        const auto children = area->subWindowList();
        // Areas without child windows are passed over. The first one with a child gets the focus
        // and a Tab of its own, and the search ends there.
        if (children.isEmpty()) continue;
        children.first()->setFocus();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(children.first(), &tab);
        return true;
    }
    return true; // no child: the key is dropped
}

bool TFDevice::event(QEvent* Event) {
    const int type = Event->type();
    // The message numbers are meaningful only for TMessageEvent, which carries the parameters.
    // Other events go straight to the base class.
    auto* msg = dynamic_cast<TMessageEvent*>(Event);
    if (msg) {
        switch (type) {
        case WM_STOREACCESSCODE:
            // The code is stored in the open configuration file; without one there is nowhere to
            // store it, yet the message counts as handled.
            if (!FileName.isEmpty())
                StoreRawConfigValue(FileName, QStringLiteral("CACode"),
                                    static_cast<uint32_t>(msg->LParam));
            msg->Result = 0;
            return true;
        case WM_SETLINKCOLOR: {
            QPalette palette = shIndicator->palette();
            // For example, the value 255 has only its lowest byte set and gives pure red.
            const auto rgb = static_cast<uint32_t>(msg->LParam);
            // The colour as the system stores it: red in the lowest byte.
            palette.setColor(QPalette::Window,
                             QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
            shIndicator->setPalette(palette);
            msg->Result = 0;
            return true;
        }
        case WM_STATUSCHANGED:
            UpdateStatusBar();
            return true;
        case WM_LINKLOST:
            Disconnect();
            return true;
        case WM_POWERBROADCAST:
            // Only a coming suspend with a live link ends the session. Other power messages are
            // taken without action.
            if (msg->WParam == PBT_APMSUSPEND && IsLinkAlive()) Disconnect();
            return true;
        case CN_KEYDOWN:
            // The result 1 reports that the key was used up, 0 that it still needs its usual
            // handling.
            msg->Result = HandleTabKey(static_cast<int>(msg->WParam)) ? 1 : 0;
            return true;
        default:
            break;
        }
    }
    return QMainWindow::event(Event);
}

void TFDevice::keyPressEvent(QKeyEvent* Event) {
    // A Tab that was passed on or dropped must not reach the base class as well, or it would be
    // handled twice.
    if (HandleTabKey(Event->key())) return;
    QMainWindow::keyPressEvent(Event);
}

// ---- showing and closing --------------------------------------------------------------------

void TFDevice::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // The window is shown again later, for example after connecting, but the start-up work may run
    // only once. The flag is set before that work because the command line can itself show the
    // window.
    if (m_shown) return;
    m_shown = true;
    // Now the window's frame is known.
    FitToScreen();
    FormShow();
}

void TFDevice::FitToScreen() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // Before the window has a native handle the frame is unknown and counts as zero. That is why
    // the size is set in FormCreate and again on the first show.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // setGeometry places the area inside the frame, so the frame is taken off first; with a title
    // bar of 30 pixels the area starts 30 lower and the title stays on the screen.
    setGeometry(s->availableGeometry().marginsRemoved(frame));
}

void TFDevice::FormShow() {
    if (Splash) Splash->ShowStatus(QStringLiteral("Inicjalizacja danych..."));
    UpdateTitle(true);
    // The splash goes away before the command line is run, as that can open dialogs.
    delete Splash;
    RunCommandLine();
}

void TFDevice::RunCommandLine() {
    const TCommandLine line = WalkCommandLine(Params);
    // The command line can switch the extended report on but not off.
    ExtendedReport = ExtendedReport || line.ExtendedReport;
    // Set before the start request is run. SetFileActionsEnabled also passes NoOpen on whenever it
    // changes the file actions.
    if (line.NoOpen) {
        NoOpen = true;
        acFileOpen->setVisible(false);
    }
    StartFromCommandLine(line);
}

// Hands the start request the form's operations as callbacks: open a file, reset to defaults,
// refresh the title, connect and read locally, and run the wizard. Their order must match the
// fields of the request's structure.
void TFDevice::StartFromCommandLine(const TCommandLine& Line) {
    RunStartRequest(Line, {[this](const QString& File) {
                               const bool opened = OpenConfig(File);
                               // A file that fails to open leaves the current name and caption
                               // suffix as they were.
                               if (opened) SetCurrentFile(File);
                               return opened;
                           },
                           [this] { ResetToDefaults(tsMode); }, [this] { UpdateTitle(true); },
                           [this] {
                               ConnectByTransport(TRANSPORT_LOCAL, true);
                               // The device is read only if the local connection was made.
                               if (Connected) ReadAllInteractive();
                           },
                           [this] { ConnectWithWizard(true); }, DeviceRecord.ProtocolMask});
}

bool TFDevice::FormCloseQuery() {
    // The first argument reports work in progress, either preparation or a busy protocol library;
    // the second reports unsaved changes.
    return ConfirmEditorClose(Preparing || ProtLibBusy, Modified);
}

void TFDevice::closeEvent(QCloseEvent* Event) {
    // The question comes before Disconnect, so a refused close leaves the session running.
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    Disconnect();
    Event->accept();
}
