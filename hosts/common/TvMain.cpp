/*
 * The main window of both hosts: it builds its actions, menus and toolbar, binds the chosen device
 * library, opens and saves configurations through it and hands sending, reading and printing on to
 * it. The library puts its editor into the MDI area and calls back through ActionEnabler or
 * ProtocolHandler. New and opened configurations both go through SelectDevice, which falls back to
 * the previous library or ends the host. The current file, the template mark and the two protocol
 * ids belong to the bound library and must change with it.
 */
#include "hosts/common/TvMain.h"

#include "foundation/AboutBox.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/InputBox.h"
#include "foundation/MainBlock.h"
#include "foundation/Misc.h"
#include "foundation/mSimples.h"
#include "foundation/tvTools.h"
#include "foundation/tvtemplate.h"
#include "hosts/common/FTrans.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/LibIface.h"
#include "hosts/common/selProt.h"
#include "hosts/common/tvSelect.h"
#include "platform/MessageEvent.h"
#include "platform/Tag.h"
#include "platform/Win1250.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string_view>

namespace Hosts {

// One action of the hosts: its caption, Ctrl shortcut letter, whether it starts enabled and
// its "tool tip|status bar" hint; Hint3 is Tolvern3's hint where it differs, and "-" where
// Tolvern3 has no such action.
struct TActionRow {
    // The window's field that the constructor fills with the action made from this row.
    QAction* T_MainForm::*Member;
    const char* Name;
    const char* Caption;
    // An upper-case letter, whose character code is also Qt's key code; 0 gives no shortcut.
    char Key;
    bool StartOn;
    const char* Hint;
    const char* Hint3;
};

namespace {

// Rows marked "-" leave their field null under Tolvern3, so code shared by both hosts must expect
// null there.
const TActionRow ActionRows[] = {
    {&T_MainForm::acFileNew, "acFileNew", "&Nowy", 'N', true, "Nowy|Utworzenie nowej konfiguracji",
     nullptr},
    {&T_MainForm::acFileOpen, "acFileOpen", "&Otwórz", 'O', true,
     "Otwórz|Wczytanie konfiguracji z pliku", nullptr},
    {&T_MainForm::acFileSave, "acFileSave", "&Zapisz", 'S', true,
     "Zapisz|Zapis konfiguracji do pliku", nullptr},
    {&T_MainForm::acSaveAs, "acSaveAs", "Zapisz &jako...", 0, false,
     "Zapisz jako|Zapisanie konfiguracji do pliku",
     "Zapisz jako|Zapisanie konfiguracji pod inną nazwą"},
    {&T_MainForm::FileExit1, "FileExit1", "&Koniec", 0, true,
     "Koniec|Zakończenie pracy z programem", nullptr},
    {&T_MainForm::acAbout, "acAbout", "", 0, true, "", nullptr},
    {&T_MainForm::acRSSendAll, "acRSSendAll", "Wyślij dane lokalnie", 0, false,
     "Wyślij lokalnie|Lokalne wysłanie danych do centralki", nullptr},
    {&T_MainForm::acRSGetAll, "acRSGetAll", "Pobierz dane lokalnie", 0, false,
     "Pobierz lokalnie|Lokalne pobranie danych z centralki", nullptr},
    {&T_MainForm::acChangePass, "acChangePass", "Zmień &hasło...", 0, true,
     "Zmień hasło|Zmiana hasła użytkownika", nullptr},
    {&T_MainForm::acNarzedzia, "acNarzedzia", "&Parametry transmisji", 0, true, "", nullptr},
    {&T_MainForm::acLanguage, "acLanguage", "Zmień język...", 0, true,
     "Zmień język|Zmiana języka aplikacji", nullptr},
    {&T_MainForm::acRecognize, "acRecognize", "&Rozpoznaj i pobierz dane ", 'R', true,
     "Rozpoznaj i pobierz|Identyfikacja urządzenia i pobranie danych", nullptr},
    {&T_MainForm::acNetGetAll, "acNetGetAll", "Pobierz dane przez sieć", 0, true,
     "Pobierz przez sieć|Pobranie danych z centralki przez sieć", nullptr},
    {&T_MainForm::acNetSendAll, "acNetSendAll", "Wyślij dane przez sieć", 0, true,
     "Wyślij przez sieć|Wysłanie danych do centralki przez sieć", nullptr},
    {&T_MainForm::acSendAll, "acSendAll", "Wyślij dane &do centralki", 'W', true,
     "Wyślij|Wysłanie danych do centralki", nullptr},
    {&T_MainForm::acGetAll, "acGetAll", "Pobierz dane z centralki", 'P', true,
     "Pobierz|Pobranie danych z centralki", nullptr},
    {&T_MainForm::acTemplateList, "acTemplateList", "Szablony", 0, true,
     "Szablony|Operacje z wykorzystaniem szablonów", "-"},
    {&T_MainForm::acSaveTemplate, "acSaveTemplate", "Zapisz jako szablon...", 0, true,
     "Zapisz jako szablon|Zapisanie konfiguracji w formie szablonu", "-"},
    {&T_MainForm::acSaveCurrent, "acSaveCurrent", "Zapisz...", 0, false,
     "Zapisz|Zapisanie bieżącej konfiguracji/szablonu", "-"},
    {&T_MainForm::acPrint, "acPrint", "Drukuj", 0, false, "Drukuj|Wydruk konfiguracji", "-"},
};

// The host actions the interface-6 library enables by id (EnableHostAction); Needs: 1 a
// local, 2 a network protocol library serving the device.
struct TEnablerRow {
    int32_t Id;
    QAction* T_MainForm::*First;
    // Follows the library's wish without the Needs test; null where the id drives one action only.
    QAction* T_MainForm::*Second;
    int Needs;
};

// An id without a row here is looked up among the device menu's own items by its tag.
const TEnablerRow EnablerRows[] = {
    {daSerialSend, &T_MainForm::acRSSendAll, nullptr, 1},
    {daSerialRead, &T_MainForm::acRSGetAll, nullptr, 1},
    {daNetSend, &T_MainForm::acNetSendAll, nullptr, 2},
    {daNetRead, &T_MainForm::acNetGetAll, nullptr, 2},
    {daPrint6, &T_MainForm::acPrint, nullptr, 0},
    {daSaveAs, &T_MainForm::acSaveAs, &T_MainForm::acSaveTemplate, 0},
};

const char* const CannotLoad = "Nie można załadować biblioteki obsługi urządzenia @";
const char* const NoTransmission =
    "Brak bibliotek obsługi transmisji!\rKomunikacja z urządzeniem nie będzie możliwa.";

bool SixHost() {
    return Host().DevInterface == 6;
}

TTemplatesItemHook g_templatesItem;

bool Bound() {
    return DevLibModule() != nullptr;
}

// Also turns away -1, the value for no bound device and for a failed lookup.
bool IsDeviceIndex(int Index) {
    return Index >= 0 && Index < static_cast<int>(DevLibraries.size());
}

QString EntryName(int Index) {
    return FromWin1250(GetShortString(DevLibraries[static_cast<size_t>(Index)].Info.Name));
}

void Enable(QAction* Action, bool Value) {
    if (Action) Action->setEnabled(Value);
}

// The calls the host makes into the bound library; each does nothing when its export is not
// bound (nothing bound, or the export of the other interface).
bool LibDataChanged() {
    return DevLib.DL_GetDataChanged && DevLib.DL_GetDataChanged();
}
void LibSetDataChanged(bool Value) {
    if (DevLib.DL_SetDataChanged) DevLib.DL_SetDataChanged(Value);
}
void LibShowForm() {
    if (DevLib.DL_ShowForm) DevLib.DL_ShowForm();
}
void LibSetFlags(int32_t Flags) {
    if (DevLib.DL_SetFlags) DevLib.DL_SetFlags(Flags);
}
// The table holds at most one of the two forms, so only one call is made.
void LibLoadConfig(const QStringList& List) {
    if (DevLib.DL_LoadConfig6) DevLib.DL_LoadConfig6(&List, 0);
    if (DevLib.DL_LoadConfig4) DevLib.DL_LoadConfig4(&List);
}
bool LibSaveConfig(QStringList& List, int32_t Mode) {
    if (DevLib.DL_SaveConfig6) return DevLib.DL_SaveConfig6(&List, Mode);
    return DevLib.DL_SaveConfig4 && DevLib.DL_SaveConfig4(&List);
}
void LibExecuteAction(int32_t Id) {
    if (DevLib.DL_ExecuteAction) DevLib.DL_ExecuteAction(Id);
}

// Data is the window that LoadDevice registered; a null record is ignored.
void ProtocolHandler(void* Data, uint32_t Mask, TProtocolLibRecord* Rec) {
    if (Rec) static_cast<T_MainForm*>(Data)->ProvideProtocol(Mask, *Rec);
}

// Data is the window itself, so the library must be closed before the window is gone; the
// destructor does that.
void ActionEnabler(void* Data, int32_t Tag, bool Enabled) {
    static_cast<T_MainForm*>(Data)->EnableHostAction(Tag, Enabled);
}

} // namespace

// EnableFileActions(false) for a scope; true again also when an exception passes.
class T_MainForm::TFileActionsLock {
public:
    // Locks are not counted: with two nested, the end of the inner one would enable the actions
    // too early. So OpenConfig takes one under interface 6 only, and for Tolvern3
    // acFileOpenExecute holds it.
    explicit TFileActionsLock(T_MainForm* Form) : m_form(Form) { m_form->EnableFileActions(false); }
    ~TFileActionsLock() { m_form->EnableFileActions(true); }
    TFileActionsLock(const TFileActionsLock&) = delete;
    TFileActionsLock& operator=(const TFileActionsLock&) = delete;

private:
    T_MainForm* m_form;
};

// SelectedProtocolId for one send or get; 0 again also when an exception passes.
class T_MainForm::TProtocolChoice {
public:
    // The previous id is not kept: an inner choice replaces an outer one, and its end leaves 0.
    TProtocolChoice(T_MainForm* Form, int32_t Id) : m_form(Form) {
        m_form->m_selectedProtocolId = Id;
    }
    ~TProtocolChoice() { m_form->m_selectedProtocolId = 0; }
    TProtocolChoice(const TProtocolChoice&) = delete;
    TProtocolChoice& operator=(const TProtocolChoice&) = delete;

private:
    T_MainForm* m_form;
};

T_MainForm::T_MainForm(const QStringList& Params, QWidget* Parent)
    : QMainWindow(Parent), m_params(Params) {
    setObjectName(QStringLiteral("_MainForm"));
    resize(1024, 740);
    setMinimumSize(1024, 740);
    // primaryScreen is null when no screen is connected; the window then keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Screen = new QMdiArea(this);
    Screen->setObjectName(QStringLiteral("Screen"));
    setCentralWidget(Screen);
    // Must come before the first library is bound, because SwitchDevLibrary passes this area to
    // DL_CreateLibForm.
    SetDevLibScreen(Screen);

    // The menus and the toolbar only place these actions, so all of them have to exist first.
    for (const TActionRow& row : ActionRows)
        this->*row.Member = AddAction(row);
    acLanguage->setVisible(false);
    BuildMenus();
    BuildToolBar();

    for (int i = 0; i < 2; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setFixedWidth(i == 0 ? 250 : 50);
        statusBar()->addPermanentWidget(StatusPanels[i]);
    }

    connect(acFileNew, &QAction::triggered, this, &T_MainForm::acFileNewExecute);
    connect(acFileOpen, &QAction::triggered, this, &T_MainForm::acFileOpenExecute);
    connect(acFileSave, &QAction::triggered, this, [this] { SaveCurrent(); });
    connect(acSaveAs, &QAction::triggered, this,
            [this] { SaveConfigAs(QStringLiteral("Zapisz jako:")); });
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);
    connect(acAbout, &QAction::triggered, this, &T_MainForm::acAboutExecute);
    connect(acChangePass, &QAction::triggered, this, [] { ChangePassword(); });
    connect(acNarzedzia, &QAction::triggered, this, &T_MainForm::acNarzedziaExecute);
    connect(acRSGetAll, &QAction::triggered, this, &T_MainForm::acRSGetAllExecute);
    connect(acRSSendAll, &QAction::triggered, this, &T_MainForm::acRSSendAllExecute);
    connect(acNetGetAll, &QAction::triggered, this, &T_MainForm::acNetGetAllExecute);
    connect(acNetSendAll, &QAction::triggered, this, &T_MainForm::acNetSendAllExecute);
    connect(acRecognize, &QAction::triggered, this, &T_MainForm::acRecognizeExecute);
    connect(acSendAll, &QAction::triggered, this, &T_MainForm::acSendAllExecute);
    connect(acGetAll, &QAction::triggered, this, &T_MainForm::acGetAllExecute);
    // The menu also reports the window's shared actions that it shows; DeviceMenuClick sorts those
    // out.
    connect(miDevice, &QMenu::triggered, this, &T_MainForm::DeviceMenuClick);
    // These four actions are null under Tolvern3.
    if (SixHost()) {
        connect(acTemplateList, &QAction::triggered, this, &T_MainForm::acTemplateListExecute);
        connect(acSaveTemplate, &QAction::triggered, this, &T_MainForm::acSaveTemplateExecute);
        connect(acSaveCurrent, &QAction::triggered, this, &T_MainForm::acSaveCurrentExecute);
        connect(acPrint, &QAction::triggered, this, &T_MainForm::acPrintExecute);
        // ActionListUpdate follows every change of the actions it reads.
        for (QAction* source :
             {acSaveAs, acSaveTemplate, acRSGetAll, acNetGetAll, acRSSendAll, acNetSendAll})
            connect(source, &QAction::changed, this, &T_MainForm::ActionListUpdate);
        // BuildToolBar has already tied its separator to this action's visibility, so the
        // separator disappears with it.
        acTemplateList->setVisible(false);
        acSaveTemplate->setVisible(false);
        miSep1->setVisible(false);
        // Gives the three dependent actions their first state; the connections above act only on
        // later changes.
        ActionListUpdate();
    }
    // miAbout is acAbout itself, created with an empty caption because its text depends on the
    // running host.
    miAbout->setText(HostTitle() + QStringLiteral(" - informacje"));
    UpdateCaption(false);
}

T_MainForm::~T_MainForm() {
    // The editor goes with its library before the MDI area does.
    CloseDevLibrary();
    // Withdraws the area before Qt deletes it together with the window's other children.
    SetDevLibScreen(nullptr);
}

QAction* T_MainForm::AddAction(const TActionRow& Row) {
    const bool six = SixHost();
    // The caller stores this null in the action's field.
    if (!six && Row.Hint3 && std::string_view(Row.Hint3) == "-") return nullptr;
    auto* action = new QAction(QString::fromUtf8(Row.Caption), this);
    action->setObjectName(QString::fromLatin1(Row.Name));
    if (Row.Key) action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Row.Key)));
    action->setEnabled(Row.StartOn);
    const QString hint = QString::fromUtf8(!six && Row.Hint3 ? Row.Hint3 : Row.Hint);
    // "Zapisz|Zapis konfiguracji do pliku" gives the tool tip "Zapisz" and the status text "Zapis
    // konfiguracji do pliku". A hint without a bar serves as both.
    const qsizetype bar = hint.indexOf(u'|');
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    // The toolbar's buttons carry the short text of the hint.
    if (bar > 0) action->setIconText(hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    return action;
}

void T_MainForm::BuildMenus() {
    const bool six = SixHost();
    miFile = menuBar()->addMenu(six ? QStringLiteral("Plik") : QStringLiteral("&Plik"));
    miFile->setObjectName(QStringLiteral("miFile"));
    miFile->addActions({acFileNew, acFileOpen, acSaveAs});
    miSep1 = miFile->addSeparator();
    miSep1->setObjectName(QStringLiteral("miSep1"));
    // Filled under Tolvern3 only; the other host uses its two template actions instead.
    miTemplates = nullptr;
    if (six) {
        miFile->addAction(acSaveTemplate);
        miFile->addAction(acTemplateList);
        // The toolbar button keeps "Szablony" without the dots, because AddAction has set the icon
        // text separately.
        acTemplateList->setText(QStringLiteral("Szablony..."));
    } else {
        // Tolvern3 has no template actions; this entry merely calls the installed hook.
        miTemplates = miFile->addAction(QStringLiteral("Szablony..."));
        miTemplates->setObjectName(QStringLiteral("Szablony1"));
        connect(miTemplates, &QAction::triggered, this, &T_MainForm::Szablony1Click);
    }
    miFile->addSeparator();
    miFile->addActions({acChangePass, acLanguage});
    miAbout = acAbout;
    miFile->addAction(acAbout);
    miFile->addSeparator();
    miFile->addAction(FileExit1);

    miDevice = menuBar()->addMenu(QString());
    miDevice->setObjectName(QStringLiteral("miDevice"));
    // Hidden and without a title until LoadDevice has bound a library and knows its name.
    miDevice->menuAction()->setVisible(false);

    miTools = menuBar()->addMenu(QString::fromUtf8("&Narzędzia"));
    miTools->setObjectName(QStringLiteral("miTools"));
    miTools->addActions({acRecognize, acNarzedzia});
}

void T_MainForm::BuildToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({acFileNew, acFileOpen});
    if (SixHost()) {
        ToolBar1->addAction(acSaveCurrent);
        ToolBar1->addSeparator();
        ToolBar1->addAction(acTemplateList);
        // Hidden with the template list, so that no empty group stands between the separators.
        QAction* templatesEnd = ToolBar1->addSeparator();
        connect(acTemplateList, &QAction::visibleChanged, templatesEnd,
                [this, templatesEnd] { templatesEnd->setVisible(acTemplateList->isVisible()); });
        ToolBar1->addAction(acPrint);
    }
    ToolBar1->addSeparator();
    ToolBar1->addAction(acRecognize);
    ToolBar1->addSeparator();
    ToolBar1->addActions({acRSGetAll, acRSSendAll});
    ToolBar1->addSeparator();
    ToolBar1->addActions({acNetGetAll, acNetSendAll});
    // Qt creates the button when the action is added, so it can be fetched only after addActions.
    // RecognizeAndGet clicks this one.
    tbGetAll = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(acRSGetAll));
    tbGetAll->setObjectName(QStringLiteral("tbGetAll"));
    tbSendAll = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(acRSSendAll));
    tbSendAll->setObjectName(QStringLiteral("tbSendAll"));
    // The network buttons start disabled (their actions are enabled).
    for (QAction* action : {acNetGetAll, acNetSendAll})
        ToolBar1->widgetForAction(action)->setEnabled(false);
}

// Returns the former hook, so that a caller can put it back later.
TTemplatesItemHook SetTemplatesItemHook(TTemplatesItemHook Hook) {
    TTemplatesItemHook previous = std::move(g_templatesItem);
    g_templatesItem = std::move(Hook);
    return previous;
}

// Empty while nothing is bound, even if the index still points at the previous device, as it does
// during a switch.
QString T_MainForm::DeviceName() const {
    return Bound() && IsDeviceIndex(CurrentDevice()) ? EntryName(CurrentDevice()) : QString();
}

// Replaces the bound library. When the new one fails, the previous one is loaded again and the
// result is still false, although the host goes on. When that fails too, or no device was bound
// before (index -1), the host ends.
bool T_MainForm::SelectDevice(int Index, int32_t Mode) {
    const bool six = SixHost();
    // Everything that would call into the old library is switched off before it is closed. What
    // comes back on is decided by the new library or, under interface 4, by LoadDevice and
    // BuildDeviceMenu.
    for (QAction* action : {acSendAll, acGetAll, acRSSendAll, acRSGetAll, acNetSendAll, acNetGetAll,
                            acSaveAs, acSaveTemplate, acPrint})
        Enable(action, false);
    miDevice->menuAction()->setVisible(false);
    miDevice->setTitle(QString());
    // Closed here and not only in SwitchDevLibrary, which LoadDevice does not reach with an
    // invalid index.
    CloseDevLibrary();
    const bool bound = LoadDevice(Index, Mode);
    if (bound) {
        // Set only after success, so that the fallback below still finds the previous device in
        // CurrentDevice().
        SetCurrentDevice(Index);
    } else if (LoadDevice(CurrentDevice(), Mode)) {
        // The previous library with a new, empty editor: it holds no file any more.
        m_currentFile.clear();
        // Interface 6 keeps a prepared caption suffix, which has to be renewed; Tolvern3 works its
        // caption out each time.
        if (six) SetCurrentFile(QString(), QString(), false);
    } else {
        Terminate();
        return false;
    }
    // Tolvern3's LoadDevice built the menu once already; this is its second build.
    BuildDeviceMenu();
    // Shown after the menu is built, so that an item the library enables while it shows its form
    // can be found.
    if (six) LibShowForm();
    return bound;
}

// Binds the library at Index and tells it which protocol libraries can serve it. The caller keeps
// CurrentDevice() up to date; this method does not touch it.
bool T_MainForm::LoadDevice(int Index, int32_t Mode) {
    if (!IsDeviceIndex(Index)) return false;
    const bool six = SixHost();
    const RDevLibraryInfo2& entry = DevLibraries[static_cast<size_t>(Index)];
    if (!SwitchDevLibrary(DevicesFolder() + entry.FileName)) {
        // While the host ends, SwitchDevLibrary refuses by rule, and that is no error to report.
        if (!Terminating()) ShowError(FormatAt(QString::fromUtf8(CannotLoad), {EntryName(Index)}));
        return false;
    }
    if (six) LibSetFlags(Mode);
    miDevice->setTitle(EntryName(Index));
    miDevice->menuAction()->setVisible(true);
    // The ids of the previous device must not remain, because they decide which transfer actions
    // can be enabled.
    m_localProtocolId = 0;
    m_netProtocolId = 0;
    int matching = 0;
    for (const RProtLibraryInfo2& prot : ProtLibraries) {
        // Ids and mask are compared bit by bit: a mask of 6 accepts the ids 2 and 4 and passes
        // over 1.
        if ((prot.ProtocolId & entry.Info.ProtocolMask) == 0) continue;
        // A later match overwrites an earlier one, so the id is that of the last serving library
        // in list order.
        if (prot.Transport == TRANSPORT_LOCAL) m_localProtocolId = prot.ProtocolId;
        if (prot.Transport == TRANSPORT_NETWORK) m_netProtocolId = prot.ProtocolId;
        ++matching;
        // ProtLibraries is sorted, so the device library receives the entries with the highest
        // priority first.
        if (six && DevLib.DL_RegisterProtocol) DevLib.DL_RegisterProtocol(&prot);
    }
    if (six) {
        if (matching == 0) ShowWarning(QString::fromUtf8(NoTransmission));
        // Registered after the loop, because EnableHostAction tests the two protocol ids found
        // there.
        if (DevLib.DL_SetActionEnabler) DevLib.DL_SetActionEnabler(ActionEnabler, this);
    } else {
        // An interface-4 library has no enabler export, so the host itself turns the actions on,
        // here and in BuildDeviceMenu.
        acSaveAs->setEnabled(true);
        if (DevLib.DL_SetProtocolHandler) DevLib.DL_SetProtocolHandler(ProtocolHandler, this);
        BuildDeviceMenu();
    }
    miDevice->menuAction()->setVisible(true);
    return true;
}

void T_MainForm::BuildDeviceMenu() {
    const bool six = SixHost();
    // clear deletes the items that belong to this menu, but only takes out the shared actions,
    // which belong to the window.
    miDevice->clear();
    if (!DevLib.DL_GetActionList) return;
    QList<TDevAction> list;
    DevLib.DL_GetActionList(&list);
    for (const TDevAction& row : list) {
        QAction* item = nullptr;
        if (row.Id == daSendAll) {
            item = acSendAll;
            if (!six) {
                acSendAll->setEnabled(true);
                // acSendAll is on in any case, while the direct ways need a library of their
                // transport: with no network library acNetSendAll stays off.
                acRSSendAll->setEnabled(m_localProtocolId != 0);
                acNetSendAll->setEnabled(m_netProtocolId != 0);
            }
        } else if (row.Id == daGetAll) {
            item = acGetAll;
            if (!six) {
                acGetAll->setEnabled(true);
                acRSGetAll->setEnabled(m_localProtocolId != 0);
                acNetGetAll->setEnabled(m_netProtocolId != 0);
            }
        } else if (row.Id == daPrint6 && six) {
            item = acPrint;
        } else {
            // The library's own items: the caption "-" makes a separator, and the tag carries the
            // id for DeviceMenuClick. Under interface 6 they start disabled until the library
            // enables them by that id; under interface 4 nothing would, so they start enabled.
            item = new QAction(row.Caption, miDevice);
            item->setSeparator(row.Caption == QStringLiteral("-"));
            SetTag(item, row.Id);
            item->setEnabled(!six);
        }
        miDevice->addAction(item);
    }
}

void T_MainForm::DeviceMenuClick(QAction* Item) {
    // Shared actions such as acSendAll have the window as parent and run their own handlers.
    if (!Item || Item->parent() != miDevice) return;
    // An id of 0 means that there is nothing to execute.
    if (const int32_t tag = GetTag(Item); tag != 0) LibExecuteAction(tag);
}

void T_MainForm::EnableHostAction(int32_t Id, bool Enabled) {
    for (const TEnablerRow& row : EnablerRows) {
        if (row.Id != Id) continue;
        // The library's wish alone is not enough for a transfer: daNetSend with Enabled true
        // leaves acNetSendAll off while m_netProtocolId is 0.
        const bool served = row.Needs == 0 || (row.Needs == 1 && m_localProtocolId != 0) ||
                            (row.Needs == 2 && m_netProtocolId != 0);
        Enable(this->*row.First, Enabled && served);
        if (row.Second) Enable(this->*row.Second, Enabled);
        return;
    }
    // Only items made by BuildDeviceMenu are compared. An id that matches none of them is ignored.
    for (QAction* item : miDevice->actions()) {
        if (item->parent() == miDevice && GetTag(item) == Id) {
            item->setEnabled(Enabled);
            return;
        }
    }
}

// Derives three combined actions from six single ones. It writes none of the six it is connected
// to, so its own changes do not call it again.
void T_MainForm::ActionListUpdate() {
    // Null under Tolvern3, which sets the combined actions in BuildDeviceMenu.
    if (!acSaveCurrent) return;
    // acSaveTemplate counts only while a template is being edited, because acSaveCurrentExecute
    // chooses it in that case alone.
    acSaveCurrent->setEnabled(acSaveAs->isEnabled() ||
                              (acSaveTemplate->isEnabled() && m_isTemplate));
    acGetAll->setEnabled(acRSGetAll->isEnabled() || acNetGetAll->isEnabled());
    acSendAll->setEnabled(acRSSendAll->isEnabled() || acNetSendAll->isEnabled());
}

// The two directions differ: false also turns off the transfers and printing, while true does not
// bring them back. Those depend on the bound library and are enabled by it or by BuildDeviceMenu.
void T_MainForm::EnableFileActions(bool Value) {
    if (!Value)
        for (QAction* action :
             {acSendAll, acRSSendAll, acNetSendAll, acGetAll, acRSGetAll, acNetGetAll, acPrint})
            Enable(action, false);
    for (QAction* action : {acRecognize, acFileNew, acTemplateList, acFileSave})
        Enable(action, Value);
    // After /NOOPEN the action is left alone, so the end of a lock does not touch it.
    if (!m_noOpen) acFileOpen->setEnabled(Value);
    // Terminate has hidden the window; showing it again here would undo that.
    if (Terminating()) return;
    show();
    // Lets the window repaint, but also delivers user input in the middle of an operation. The
    // disabled actions and m_busy guard against that.
    QCoreApplication::processEvents();
}

bool T_MainForm::NewConfig(int Index, int32_t Mode) {
    // A refusal comes before any change, so the editor and its data stay as they were.
    if (Bound() && LibDataChanged() && !ConfirmDiscard()) return false;
    // closeEvent refuses to close while this is set; the old value returns on every way out.
    const QScopedValueRollback busy(m_busy, true);
    UpdateCaption(false);
    bool bound = false;
    {
        const TFileActionsLock lock(this);
        bound = SelectDevice(Index, Mode);
        if (bound) {
            m_currentFile.clear();
            // Bit 0 of Mode decides whether the new document counts as a template.
            if (SixHost()) SetCurrentFile(QString(), QString(), (Mode & 1) != 0);
        }
        // Inside the block, so that the title is complete before the lock's end shows the window
        // and handles events.
        UpdateCaption(true);
    }
    return bound;
}

// True means that the caller may drop the current data. The hosts ask opposite questions: under
// interface 6 yes means discard, under interface 4 yes means save and no means discard.
bool T_MainForm::ConfirmDiscard() {
    if (SixHost())
        return AskYesNoCancel(QString::fromUtf8(
                   "Dane zostały zmienione.\rCzy chcesz porzucić zmiany?")) == idYes;
    switch (AskYesNoCancel(QString::fromUtf8("Dane zostały zmienione.\rZachować zmiany?"))) {
    case idYes:
        // A cancelled or failed save gives false, so the data is not lost.
        return SaveCurrent();
    case idNo:
        return true;
    default:
        return false;
    }
}

// Unchanged data needs no question. Otherwise two boxes must both be answered with yes, and the
// second appears only after the first.
bool T_MainForm::ConfirmGetAll() {
    if (!LibDataChanged()) return true;
    const auto ask = [](TMsgKind Kind, const QString& Caption, const char* Text) {
        return RunMessageBox({Kind, Caption, QString::fromUtf8(Text), TMsgButtons::YesNo}) == idYes;
    };
    return ask(TMsgKind::Confirmation, sCaptionConfirmation, "Wczytać konfigurację z nadajnika?") &&
           ask(TMsgKind::Warning, sCaptionWarning,
               "Za chwilę zostanie wczytana konfiguracja z nadajnika.\r\rCzy na pewno chcesz "
               "porzucić pracę z bieżącą konfiguracją i wczytać ustawienia z nadajnika?");
}

void T_MainForm::acFileNewExecute() {
    int index = CurrentDevice();
    if (index < 0) {
        // With nothing bound, the choice starts from the device code that FormClose stored at the
        // last end.
        const int code =
            SettingsFile().ReadInteger(QStringLiteral("Interface"), QStringLiteral("Device"), 0);
        // A code that no found library has gives -1, which becomes 0, the first library.
        index = std::max(0, IndexOfDevLibrary(static_cast<uint16_t>(code)));
    }
    if (ChooseDevice(index)) NewConfig(index, SixHost() ? dfOpenedFile : 0);
}

// Reads the file and checks it completely before it touches the bound library. A bad version or an
// unknown device therefore leaves the old document in place.
bool T_MainForm::OpenConfig(const QString& FileName, int32_t Mode) {
    const bool six = SixHost();
    const TBusyCursor cursor;
    std::unique_ptr<TFileActionsLock> lock;
    // Held through a pointer, because the lock is wanted under one interface only but has to last
    // until the method returns.
    if (six) lock = std::make_unique<TFileActionsLock>(this);
    if (Bound() && DevLib.DL_HideForm) DevLib.DL_HideForm();
    if (!Terminating()) show();
    QCoreApplication::processEvents();
    // Shown again, unmodified, however the opening ends.
    struct TShowAgain {
        // Declared after the lock, so it runs before it: the editor is back before the file
        // actions are enabled. Nothing may be bound any more if SelectDevice has ended the host.
        ~TShowAgain() {
            if (!Bound()) return;
            LibSetDataChanged(false);
            LibShowForm();
        }
    } showAgain;
    QStringList list;
    if (!LoadConfigFile(FileName, list)) return false;
    // A file without the key reads as 0 and is refused like any other version.
    if (GetValueInt(list, QStringLiteral("CfgVersion"), 0) != 1) {
        ShowError(QString::fromUtf8("Niewłaściwa wersja pliku"));
        return false;
    }
    const int index =
        IndexOfDevLibrary(static_cast<uint16_t>(GetValueInt(list, QStringLiteral("Device"), 0)));
    if (index < 0) {
        ShowError(QString::fromUtf8("Błędny typ urządzenia"));
        return false;
    }
    // From here on the old document is gone, even if a later step fails.
    if (!SelectDevice(index, 0)) return false;
    LibLoadConfig(list);
    // SelectDevice was given 0; the caller's mode is set only once the data has been loaded.
    if (six) LibSetFlags(Mode);
    return true;
}

void T_MainForm::acFileOpenExecute() {
    // Without a bound library LibDataChanged is false, so no question is asked.
    if (LibDataChanged() && !ConfirmDiscard()) return;
    TFileDialogRequest request;
    request.Folder = GetDataDir();
    request.Filter = ConfigOpenFilter;
    const QString file = RunFileDialog(request);
    if (file.isEmpty()) return;
    // The folder is remembered even if the opening fails. absolutePath gives no final slash, so
    // one is added.
    SetDataDir(QFileInfo(file).absolutePath() + u'/');
    UpdateCaption(false);
    bool opened = false;
    if (SixHost()) {
        opened = OpenConfig(file, dfOpenedFile);
    } else {
        const TFileActionsLock lock(this);
        opened = OpenConfig(file, 0);
    }
    // On failure nothing is set here: an early refusal keeps the old file name, and SelectDevice's
    // fallback has cleared it.
    if (opened) {
        m_currentFile = file;
        if (SixHost()) SetCurrentFile(file, QString(), false);
    }
    UpdateCaption(true);
}

bool T_MainForm::SaveConfigTo(const QString& FileName, bool ClearModified, int32_t SaveFlags) {
    const bool six = SixHost();
    if (!Bound()) return false;
    // Interface 6 must accept its data before anything is written; the library of interface 4 has
    // no such check.
    if (six && !(DevLib.DL_ValidateConfig && DevLib.DL_ValidateConfig())) return false;
    bool result = false;
    {
        const TBusyCursor cursor;
        QStringList list;
        if (LibSaveConfig(list, SaveFlags)) {
            // The host's marker goes in front of the lines that the library supplied.
            list.prepend(QStringLiteral("Application=") + HostMarker());
            result = SaveConfigFile(FileName, list);
        }
    }
    // Tolvern3 clears the modified mark after every successful save; interface 6 only when asked,
    // because a template copy is not the document's own file.
    if ((ClearModified || !six) && result) LibSetDataChanged(false);
    return result;
}

bool T_MainForm::SaveConfigAs(const QString& Title) {
    // Without an editor there is nothing to save.
    if (!Bound()) return false;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = Title;
    request.Folder =
        m_currentFile.isEmpty() ? GetDataDir() : QFileInfo(m_currentFile).absolutePath();
    request.FileName = QFileInfo(m_currentFile).fileName();
    request.Filter = ConfigSaveFilter;
    const QString file = RunFileDialog(request);
    // A cancelled dialog or a failed save leaves the current file and the remembered folder as
    // they were.
    if (file.isEmpty() || !SaveConfigTo(file, true, 0)) return false;
    SetDataDir(QFileInfo(file).absolutePath() + u'/');
    m_currentFile = file;
    if (SixHost()) SetCurrentFile(file, QString(), false);
    UpdateCaption(true);
    return true;
}

// A document with a file is written there without a question. A template without one asks for its
// name, and anything else opens the file dialog.
bool T_MainForm::SaveCurrent() {
    if (!m_currentFile.isEmpty()) return SaveConfigTo(m_currentFile, true, 0);
    if (SixHost() && m_isTemplate) return SaveAsTemplate();
    return SaveConfigAs(QStringLiteral("Zapisz jako:"));
}

bool T_MainForm::SaveBeforeSend() {
    return SaveConfigAs(QString::fromUtf8("Przed programowaniem nadajnika zapisz plik jako:"));
}

bool T_MainForm::EnsureSavedBeforeSend() {
    // With /DONTSAVE sending goes ahead at once. Otherwise cancelling the save also cancels the
    // sending.
    return (CmdLineFlags() & clDontSave) != 0 || SaveBeforeSend();
}

void T_MainForm::acSaveCurrentExecute() {
    QAction* action = m_isTemplate ? acSaveTemplate : acSaveAs;
    if (action->isEnabled()) action->trigger();
}

void T_MainForm::acTemplateListExecute() {
    int index = 0;
    if (!ChooseDevice(index)) return;
    TTemplateForm form(this);
    form.FillList(DevLibraries[static_cast<size_t>(index)].Info.DeviceCode, EntryName(index));
    const int result = form.exec();
    if (result == QDialog::Rejected) return;
    QString name, file;
    form.GetSelected(name, file);
    // No file means that a new, empty template is wanted. NewConfig asks about unsaved changes
    // itself, so the question below covers only the other branch.
    if (file.isEmpty()) {
        NewConfig(index, dfEditingTemplate);
        return;
    }
    if (LibDataChanged() && !ConfirmDiscard()) return;
    UpdateCaption(false);
    const QString path = TemplatesFolder() + file;
    const bool copy = result == TemplateCopyResult;
    // The file name is left empty in both cases, so a later save asks for a target and does not
    // write over the chosen template.
    if (OpenConfig(path, copy ? dfEditingTemplate : dfFromTemplate))
        SetCurrentFile(QString(), QString(), copy);
    UpdateCaption(true);
}

bool T_MainForm::SaveAsTemplate() {
    QString name = m_isTemplate ? m_templateName : QString();
    static const QString forbidden = QStringLiteral("/\\:<>\"?*|");
    // Asks until the name is acceptable or the user cancels; a refused name stays in the box for
    // correction.
    for (;;) {
        if (!InputQuery(QStringLiteral("Zapisywanie szablonu"), QStringLiteral("Nazwa szablonu"),
                        name))
            return false;
        const bool refused = name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) {
                                 return forbidden.contains(c);
                             });
        if (!refused) break;
        ShowError(QString::fromUtf8(
            "Nazwa szablonu zawiera niedozwolone znaki np.:\r/ \\ : < > \" ? * |"));
    }
    // A name of blanks alone passes the character check but ends here without saving.
    if (name.trimmed().isEmpty()) return false;
    const QString folder = TemplatesFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ShowError(QString::fromUtf8("Nie można utworzyć folderu szablonów!"));
        return false;
    }
    if (!IsDeviceIndex(CurrentDevice())) return false;
    // The prefix is made from the device code, so the same template name can be used for different
    // devices.
    const QString path =
        folder +
        TemplatePrefix(DevLibraries[static_cast<size_t>(CurrentDevice())].Info.DeviceCode) + name +
        QStringLiteral(".CES");
    if (QFileInfo::exists(path) &&
        AskYesNoCancel(QStringLiteral("Szablon o nazwie \"") + name +
                       QString::fromUtf8("\" już istnieje.\rZastąpić istniejący szablon?")) !=
            idYes)
        return false;
    // An ordinary configuration saved as a template stays modified, because its own file has not
    // been written. For the same reason its file name and caption are kept below.
    const bool saved = SaveConfigTo(path, m_isTemplate, 1);
    if (saved && m_isTemplate) {
        SetCurrentFile(path, name, true);
        UpdateCaption(true);
    }
    return saved;
}

void T_MainForm::Szablony1Click() {
    if (g_templatesItem) g_templatesItem(this);
}

void T_MainForm::acSendAllExecute() {
    if (!EnsureSavedBeforeSend()) return;
    show();
    // The id is 0 when the general action starts the sending; ExecuteSend sets it for one
    // transport.
    if (DevLib.DL_SendAll6) DevLib.DL_SendAll6(static_cast<uint16_t>(m_selectedProtocolId));
    // This form takes no protocol. The choice works through ProvideProtocol, which narrows the
    // mask with the same id.
    if (DevLib.DL_SendAll4) DevLib.DL_SendAll4();
}

void T_MainForm::acGetAllExecute() {
    UpdateCaption(false);
    // A failed reading changes neither file name nor template mark; the last line then restores
    // the old caption.
    if (DevLib.DL_GetAll6 && DevLib.DL_GetAll6(static_cast<uint16_t>(m_selectedProtocolId))) {
        SetCurrentFile(QString(), QString(), false);
        m_currentFile.clear();
        // Clears the two lowest flag bits and keeps the rest: 7 becomes 4.
        if (DevLib.DL_GetFlags) LibSetFlags(DevLib.DL_GetFlags() & ~3);
    } else if (DevLib.DL_GetAll4 && DevLib.DL_GetAll4()) {
        m_currentFile.clear();
    }
    UpdateCaption(true);
}

void T_MainForm::ExecuteSend(int32_t ProtocolId) {
    const TProtocolChoice choice(this, ProtocolId);
    acSendAllExecute();
}

void T_MainForm::ExecuteGet(int32_t ProtocolId) {
    // Asked before the choice is set. Tolvern3 goes on without a question here.
    if (SixHost() && !ConfirmGetAll()) return;
    const TProtocolChoice choice(this, ProtocolId);
    acGetAllExecute();
}

void T_MainForm::acRSGetAllExecute() {
    ExecuteGet(m_localProtocolId);
}

void T_MainForm::acRSSendAllExecute() {
    ExecuteSend(m_localProtocolId);
}

void T_MainForm::acNetGetAllExecute() {
    ExecuteGet(m_netProtocolId);
}

void T_MainForm::acNetSendAllExecute() {
    ExecuteSend(m_netProtocolId);
}

bool T_MainForm::RecognizeAndGet() {
    int index = -1;
    // The block destroys the transmission window before the device is switched, so only the two
    // results outlive it.
    uint16_t protocol = 0;
    {
        TTransmitForm form(this);
        form.show();
        form.RecognizeAuto();
        form.GetRecognized(index, protocol);
    }
    // False says only that no device was recognised. If the user then keeps the old data, the
    // result is still true and no message about recognition follows.
    if (!IsDeviceIndex(index)) return false;
    const TProtocolChoice choice(this, protocol);
    // A click on a disabled button does nothing, so without a local protocol library no reading
    // starts.
    if (NewConfig(index, 0)) tbGetAll->click();
    return true;
}

void T_MainForm::acRecognizeExecute() {
    // The left side decides first: a refused question ends the command without this message.
    if (ConfirmGetAll() && !RecognizeAndGet())
        ShowInformation(QString::fromUtf8("Urządzenie nie zostało zidentyfikowane."));
}

void T_MainForm::acNarzedziaExecute() {
    int index = -1;
    uint16_t protocol = 0;
    int result = QDialog::Rejected;
    {
        TTransmitForm form(this);
        // The tabs are limited to the transports that serve the bound device; with nothing bound,
        // or under Tolvern3, the form is left as it is.
        if (Bound() && SixHost()) form.SetTabsVisible(m_localProtocolId != 0, m_netProtocolId != 0);
        result = form.exec();
        form.GetRecognized(index, protocol);
    }
    if (result == QDialog::Accepted && IsDeviceIndex(index)) NewConfig(index, 0);
}

void T_MainForm::acAboutExecute() {
    TAboutBox box(this);
    box.exec();
}

void T_MainForm::acPrintExecute() {
    // Printing is an action of the library, reached by its id like the items of the device menu.
    LibExecuteAction(daPrint6);
}

void T_MainForm::SetCurrentFile(const QString& FileName, const QString& TemplateName,
                                bool Template) {
    m_currentFile = FileName;
    m_templateName = TemplateName;
    QString suffix = DeviceName();
    if (Template) suffix += QStringLiteral(" (Szablon)");
    // A template name takes precedence over the file name: device "X" with template "a" gives "X
    // (Szablon) [a]".
    const QString name = TemplateName.isEmpty() ? QFileInfo(FileName).fileName() : TemplateName;
    if (!name.isEmpty()) suffix += QStringLiteral(" [") + name + u']';
    m_captionSuffix = suffix;
    m_isTemplate = Template;
    // Needed because m_isTemplate has changed without any action reporting a change.
    ActionListUpdate();
}

// Called with false before a longer operation, which leaves the bare title, and with true
// afterwards. An empty suffix also gives the bare title, without the dash.
void T_MainForm::UpdateCaption(bool WithSuffix) {
    QString suffix = m_captionSuffix;
    if (!SixHost()) {
        // Tolvern3 builds it anew: " <device>" and " [<file>]".
        suffix.clear();
        if (Bound()) suffix = u' ' + DeviceName();
        if (!m_currentFile.isEmpty())
            suffix += QStringLiteral(" [") + QFileInfo(m_currentFile).fileName() + u']';
    }
    setWindowTitle(WithSuffix && !suffix.isEmpty() ? HostTitle() + QStringLiteral(" - ") + suffix
                                                   : HostTitle());
}

void T_MainForm::ProvideProtocol(uint32_t Mask, TProtocolLibRecord& Rec) {
    // Cleared first, so that every early return leaves an empty record for the library.
    ZeroProtLibRecord(Rec);
    // A mask of 6 with the selected id 2 becomes 2, so the other transport is not offered.
    if (m_selectedProtocolId != 0) Mask &= static_cast<uint32_t>(m_selectedProtocolId);
    QStringList lines;
    // Holds pointers into ProtLibraries, so that list must not change while the selection window
    // is open.
    std::vector<const RProtLibraryInfo2*> entries;
    for (const RProtLibraryInfo2& prot : ProtLibraries) {
        if ((prot.ProtocolId & Mask) == 0) continue;
        const QString transport = prot.Transport == TRANSPORT_LOCAL ? QStringLiteral("RS")
                                  : prot.Transport == TRANSPORT_NETWORK
                                      ? QString::fromUtf8("Sieć")
                                      : QStringLiteral("nieznany");
        const QString line =
            FromWin1250(GetShortString(prot.Name)) + QStringLiteral(" (") + transport + u')';
        // Local libraries go to the front. Both lists get the same insertion, so a row in the
        // window is also a position in entries.
        if (prot.Transport == TRANSPORT_LOCAL) {
            lines.prepend(line);
            entries.insert(entries.begin(), &prot);
        } else {
            lines.append(line);
            entries.push_back(&prot);
        }
    }
    int chosen = -1;
    // A single match is taken without asking; with no match the index stays -1 and nothing is
    // bound.
    if (lines.size() == 1) {
        chosen = 0;
    } else if (lines.size() > 1) {
        TSelectProtForm form(this);
        form.liProtocols->addItems(lines);
        form.liProtocols->setCurrentRow(0);
        // currentRow is -1 when no row is selected, which the range test below catches.
        if (form.exec() == QDialog::Accepted) chosen = form.liProtocols->currentRow();
    }
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return;
    RebindProtLibrary(ProtocolsFolder() + entries[static_cast<size_t>(chosen)]->FileName, Rec);
}

bool T_MainForm::event(QEvent* Event) {
    // Everything except this one message gets the normal treatment of the base class.
    if (Event->type() != static_cast<QEvent::Type>(WM_DEVCODECHANGED))
        return QMainWindow::event(Event);
    auto* message = static_cast<TMessageEvent*>(Event);
    message->Result = 0;
    // Without a current file there is nowhere to store the code, but the message still counts as
    // handled.
    if (!m_currentFile.isEmpty()) {
        // A file error is the host's own: shown here, never thrown into the library.
        try {
            StoreRawConfigValue(m_currentFile, QStringLiteral("CACode"),
                                static_cast<uint32_t>(message->LParam));
        } catch (const std::exception& error) {
            ShowError(QString::fromUtf8(error.what()));
        }
    }
    return true;
}

void T_MainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (m_shown) return;
    // Set before FormShow, because the opening and loading inside it show the window again and
    // could start it a second time.
    m_shown = true;
    FormShow();
}

// Keeps Tab inside the first editor window. Returning true ends Qt's own search, so the focus does
// not move to the toolbar.
bool T_MainForm::focusNextPrevChild(bool Next) {
    const QList<QMdiSubWindow*> children = Screen->subWindowList();
    if (children.isEmpty()) return true;
    QMdiSubWindow* first = children.first();
    Screen->setActiveSubWindow(first);
    if (QWidget* editor = first->widget()) {
        editor->setFocus(Qt::TabFocusReason);
        QKeyEvent tab(QEvent::KeyPress, Next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        // The key goes to the widget that has the focus inside the editor, which then moves on by
        // itself; the editor receives it when no such widget exists.
        QCoreApplication::sendEvent(editor->focusWidget() ? editor->focusWidget() : editor, &tab);
    }
    return true;
}

void T_MainForm::FormShow() {
    SetCurrentDevice(-1);
    if (Splash) Splash->ShowStatus(QStringLiteral("Inicjalizacja danych..."));
    UpdateCaption(true);
    delete Splash;

    enum { None, File, Get, New } task = None;
    QString argument;
    // The first parameter that names a task ends the loop. "/NOOPEN a.ces" hides the open action
    // and loads the file, while "a.ces /NOOPEN" stops at the file and leaves the action visible.
    for (qsizetype i = 0; i < m_params.size() && task == None; ++i) {
        const QString param = m_params[i].toUpper();
        if (param == QStringLiteral("/GET")) {
            task = Get;
        } else if (param == QStringLiteral("/NEW")) {
            task = New;
            // The following parameter is the device code; if it is missing, argument stays empty
            // and no device is created.
            if (i + 1 < m_params.size()) argument = m_params[i + 1];
        } else if (param == QStringLiteral("/NOOPEN")) {
            m_noOpen = true;
            acFileOpen->setVisible(false);
        } else if (param != QStringLiteral("/DONTSAVE") && param != QStringLiteral("/INSTAL")) {
            task = File;
            // Taken from the original list, because param is in upper case and file names may
            // depend on case.
            argument = m_params[i];
        }
    }
    switch (task) {
    case File:
        if (OpenConfig(argument, dfOpenedFile)) {
            m_currentFile = argument;
            if (SixHost()) SetCurrentFile(argument, QString(), false);
        }
        UpdateCaption(true);
        break;
    case Get:
        RecognizeAndGet();
        break;
    case New: {
        bool ok = false;
        const int code = argument.toInt(&ok);
        // Checked before the cast to 16 bits: 65537 would otherwise be taken for device 1.
        const int index =
            ok && code > 0 && code <= 0xFFFF ? IndexOfDevLibrary(static_cast<uint16_t>(code)) : -1;
        if (index >= 0) NewConfig(index, 0);
        break;
    }
    case None:
        // With a single device library there is nothing to decide, so the start goes straight to a
        // new configuration.
        if (DevLibraries.size() == 1) {
            acFileNewExecute();
            if (m_netProtocolId == 0) {
                acNetGetAll->setVisible(false);
                acNetSendAll->setVisible(false);
            }
        }
        break;
    }
}

void T_MainForm::Terminate() {
    // The flag comes first: from then on no library is bound, EnableFileActions does not show the
    // window, and closing asks nothing.
    SetTerminating(true);
    CloseDevLibrary();
    // With -1 FormClose finds no valid device and leaves the stored code untouched.
    SetCurrentDevice(-1);
    // Hidden, not closed: the window may be inside one of its own handlers. The message loop
    // ends (before it runs, the start-up sees the hidden window and runs none).
    hide();
    QCoreApplication::exit(0);
}

void T_MainForm::closeEvent(QCloseEvent* Event) {
    if (!Terminating()) {
        // While the host is busy the closing is refused without a question, because the library is
        // in use further up the call stack.
        if (m_busy || ProtRebindBusy ||
            AskYesNoCancel(QString::fromUtf8("Zakończyć pracę programu?")) != idYes) {
            Event->ignore();
            return;
        }
    }
    FormClose();
    Event->accept();
}

void T_MainForm::FormClose() {
    CloseDevLibrary();
    // The index outlives the closed library, as the list is separate from it. The device code is
    // stored instead of the index, which would shift when library files are added or removed.
    if (IsDeviceIndex(CurrentDevice()))
        SettingsFile().WriteInteger(
            QStringLiteral("Interface"), QStringLiteral("Device"),
            DevLibraries[static_cast<size_t>(CurrentDevice())].Info.DeviceCode);
}

} // namespace Hosts
