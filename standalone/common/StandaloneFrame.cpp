// The frame of the standalone editors: creation, pages and navigation, actions and menus,
// change tracking, status bar, link supervision, window messages and closing.
#include "standalone/common/StandaloneFrame.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/ReportRules.h"

#include "foundation/AboutBox.h"
#include "foundation/EditorMessages.h"
#include "foundation/MAFTrans.h"
#include "foundation/MainBlock.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface5.h"
#include "foundation/ProtTools.h"
#include "foundation/tvTools.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "platform/Win1250.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One minimum width in pixels for each panel that CreateStatusBar makes; a change in the number of
// panels must be made in both places.
constexpr int StatusPanelWidths[9] = {120, 140, 140, 140, 100, 100, 100, 50, 50};

QString DeviceName() {
    return FromWin1250(GetShortString(DeviceRecord.Name));
}

QString AppTitle() {
    return QGuiApplication::applicationDisplayName();
}

// The page starts without a parent; adding it to PageControl in CreatePages gives it its owner.
QWidget* NewPage(const char* Name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(Name));
    return page;
}

} // namespace

// The actions come first because the menus, the tool bar and the buttons of the finish page all
// take their pointers. Work that depends on Hooks is not done here but in FormCreate, which must
// be called separately.
TStandaloneFrame::TStandaloneFrame(const QStringList& Params, QWidget* Parent)
    : QMainWindow(Parent), Report(std::make_unique<TConfigReport>(this)), Params(Params) {
    setObjectName(QStringLiteral("FDevice"));
    setWindowTitle(QStringLiteral("QX 391"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    resize(1024, 768);
    setMinimumSize(1024, 768);
    CreateActions();
    CreateMenus();
    CreatePages();
    CreateStatusBar();
    // Only prepared here, not started. Each full check in TimerTimer stops the timer and starts it
    // again only while the link stands.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(5000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The timer is a child object and is deleted by the base class only after this class's own members
// are gone, so its ticks are ended first.
TStandaloneFrame::~TStandaloneFrame() {
    Timer->stop();
}

void TStandaloneFrame::PrintConfiguration() {
    Report->PrintConfiguration();
}

// ---- building -------------------------------------------------------------------------------

void TStandaloneFrame::CreateActions() {
    // Hint holds two texts divided by a bar: "Nowy|Utworzenie nowej konfiguracji" gives the tool
    // tip "Nowy" and the rest as the status tip. Adding the action to the window itself lets its
    // shortcut work even where no menu or tool bar shows it.
    auto make = [this](const char* Name, const QString& Caption, const QString& Hint,
                       const QKeySequence& Key, std::function<void()> Handler) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QLatin1String(Name));
        a->setToolTip(Hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(Hint.section(QLatin1Char('|'), 1));
        if (!Key.isEmpty()) a->setShortcut(Key);
        connect(a, &QAction::triggered, this, std::move(Handler));
        addAction(a);
        return a;
    };
    acFileNew = make("acFileNew", QStringLiteral("&Nowy"),
                     QStringLiteral("Nowy|Utworzenie nowej konfiguracji"),
                     QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
                         if (acDisconnect->isEnabled()) Disconnect();
                         NewConfiguration(0, tsMode);
                     });
    acFileOpen = make("acFileOpen", QStringLiteral("&Otwórz"),
                      QStringLiteral("Otwórz|Wczytanie konfiguracji z pliku"),
                      QKeySequence(Qt::CTRL | Qt::Key_O), [this] { acFileOpenExecute(); });
    acFileSave = make("acFileSave", QStringLiteral("&Zapisz"),
                      QStringLiteral("Zapisz|Zapis konfiguracji do pliku"),
                      QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveToCurrentFile(); });
    acSaveAs = make("acSaveAs", QStringLiteral("Zapisz &jako..."),
                    QStringLiteral("Zapisz jako|Zapisanie konfiguracji do pliku"), {},
                    [this] { SaveConfigAs(QStringLiteral("Zapisz jako:")); });
    // Unlike acFileSave, which writes to the current file when there is one, this action asks for
    // a name each time. It follows the state of acSaveAs because it does the same work.
    acSaveCurrent =
        make("acSaveCurrent", QStringLiteral("Zapisz..."),
             QStringLiteral("Zapisz|Zapisanie bieżącej konfiguracji/szablonu"), {}, [this] {
                 if (acSaveAs->isEnabled()) SaveConfigAs(QStringLiteral("Zapisz jako:"));
             });
    FileExit1 =
        make("FileExit1", QStringLiteral("&Koniec"),
             QStringLiteral("Koniec|Zakończenie pracy z programem"), {}, [this] { close(); });
    acAbout = make("acAbout", QString(), QString(), {}, [] {
        TAboutBox box(QApplication::activeWindow());
        box.exec();
    });
    acChangePass =
        make("acChangePass", QStringLiteral("Zmień &hasło..."),
             QStringLiteral("Zmień hasło|Zmiana hasła użytkownika"), {}, [] { ChangePassword(); });
    acSendAll = make("acSendAll", QStringLiteral("Wyślij dane"),
                     QStringLiteral("Wyślij|Wysłanie danych do centralki"),
                     QKeySequence(Qt::CTRL | Qt::Key_W), [this] { acSendAllExecute(); });
    acGetAll = make("acGetAll", QStringLiteral("Pobierz dane"),
                    QStringLiteral("Pobierz|Pobranie danych z centralki"),
                    QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
                        // Reading replaces what is in the form, so unsaved changes are asked about
                        // first; an unmodified form goes straight to the transfer.
                        if (!Modified || ConfirmDiscard()) GetAllAction();
                    });
    acPrint =
        make("acPrint", QStringLiteral("Drukuj"), QStringLiteral("Drukuj|Wydruk konfiguracji"), {},
             [this] { PrintConfiguration(); });
    acConnect =
        make("acConnect", QStringLiteral("Połącz"), QStringLiteral("Połącz|Nawiązanie połączenia"),
             {}, [this] { ConnectWithWizard(false); });
    acDisconnect =
        make("acDisconnect", QStringLiteral("Rozłącz"),
             QStringLiteral("Rozłącz|Rozłączenie połączenia"), {}, [this] { Disconnect(); });
    acLocalConnect =
        make("acLocalConnect", QStringLiteral("Połącz lokalnie"),
             QStringLiteral("Połącz lokalnie|Połączenie przy użyciu protokołu lokalnego"), {},
             [this] { ConnectDirect(TRANSPORT_LOCAL, true); });
    acNetConnect =
        make("acNetConnect", QStringLiteral("Połącz zdalnie"),
             QStringLiteral("Połącz zdalnie|Połączenie przy użyciu protokołu sieciowego"), {},
             [this] { ConnectDirect(TRANSPORT_NETWORK, true); });
    acComm = make("acComm", QStringLiteral("Transmisja/Bufor zdarzeń"), QString(), {}, [] {
        if (TransmitFormConnected()) TransmitForm->ShowSessionWindow(true, true);
    });
    acTemplates = make("acTemplates", QStringLiteral("Szablony"), QString(), {}, [] {});
    acSaveAsTemplate =
        make("acSaveAsTemplate", QStringLiteral("Zapisz jako szablon..."), QString(), {}, [] {});
    // These start disabled, as no configuration is loaded yet; UpdateActions and EnableAfterLoad
    // set their state later.
    for (QAction* a : {acSaveAs, acSaveCurrent, acSendAll, acGetAll, acPrint, acConnect,
                       acDisconnect, acLocalConnect, acNetConnect})
        a->setEnabled(false);
}

void TStandaloneFrame::CreateMenus() {
    miAbout = AddFileMenu(menuBar(), Actions());

    mnDevice = menuBar()->addMenu(QString());
    mnDevice->setObjectName(QStringLiteral("mnDevice"));
    for (QAction* a : {acConnect, acDisconnect, acGetAll, acSendAll, acPrint, acComm})
        mnDevice->addAction(a);

    ToolBar1 = addToolBar(QStringLiteral("Narzędzia"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->addAction(acFileNew);
    ToolBar1->addAction(acFileOpen);
    ToolBar1->addAction(acSaveCurrent);
    ToolBar1->addSeparator();
    ToolBar1->addAction(acTemplates);
    ToolBar1->addSeparator();
    ToolBar1->addAction(acPrint);
    ToolBar1->addSeparator();
    ToolBar1->addAction(acGetAll);
    ToolBar1->addAction(acSendAll);
    ToolBar1->addSeparator();
    // The buttons of acLocalConnect and acNetConnect are hidden: the bar has none for them.
    ToolBar1->addAction(acConnect);
    ToolBar1->addAction(acDisconnect);
}

void TStandaloneFrame::CreatePages() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("paMain"));
    auto* layout = new QVBoxLayout(central);
    PageControl = new QStackedWidget(central);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    tsDevInfo = NewPage("tsDevInfo");
    tsMode = NewPage("tsMode");
    tsParams = NewPage("tsParams");
    tsWe = NewPage("tsWe");
    tsWy = NewPage("tsWy");
    tsFinish = NewPage("tsFinish");
    tsInfo = NewPage("tsInfo");
    tsDebug = NewPage("tsDebug");
    // The order of this table is the order of the pages: bbBackClick and bbForwardClick move by
    // index, so tsParams at 2 leads to tsWe at 3. The captions double as headings, which
    // PageControlChange shows for tsParams, tsWe and tsWy.
    const struct {
        QWidget* Page;
        const char* Caption;
    } captions[] = {{tsDevInfo, "tsDevInfo"},
                    {tsMode, "Tryb pracy"},
                    {tsParams, "Parametry"},
                    {tsWe, "Wejścia/Wyjścia"},
                    {tsWy, "Pozostałe ustawienia"},
                    {tsFinish, "Koniec"},
                    {tsInfo, "Opis"},
                    {tsDebug, "Debug"}};
    for (const auto& c : captions) {
        c.Page->setWindowTitle(QString::fromUtf8(c.Caption));
        PageControl->addWidget(c.Page);
    }

    auto* info = new QVBoxLayout(tsDevInfo);
    txDeviceName = new QLabel(tsDevInfo);
    txDeviceName->setObjectName(QStringLiteral("txDeviceName"));
    txDeviceName->setAlignment(Qt::AlignCenter);
    txDeviceName->setFont(QFont(QStringLiteral("Arial"), 36, QFont::Bold));
    txDeviceName->setStyleSheet(QStringLiteral("color: blue"));
    info->addWidget(txDeviceName);

    auto* finish = new QVBoxLayout(tsFinish);
    laFinish = new QLabel(tsFinish);
    laFinish->setObjectName(QStringLiteral("laFinish"));
    laFinish->setWordWrap(true);
    laFinish->setAlignment(Qt::AlignCenter);
    finish->addStretch();
    finish->addWidget(laFinish);
    auto* idRow = new QHBoxLayout;
    auto* idTitle = new QLabel(QStringLiteral("Wyróżnik konfiguracji"), tsFinish);
    idTitle->setObjectName(QStringLiteral("laConfigID"));
    edConfigID = new QLineEdit(tsFinish);
    edConfigID->setObjectName(QStringLiteral("edConfigID"));
    // The user cannot type an ID; it comes from a loaded configuration or from SetConfigValid.
    edConfigID->setEnabled(false);
    idRow->addStretch();
    idRow->addWidget(idTitle);
    idRow->addWidget(edConfigID);
    idRow->addStretch();
    finish->addLayout(idRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        const char* Name;
        const char* Caption;
        QAction* Action;
    } finishButtons[] = {{"bbConnect", "Połącz", acConnect},
                         {"bbSave", "Zapisz...", acSaveCurrent},
                         {"bbSend", "Wyślij dane", acSendAll}};
    // The buttons own no logic: a click triggers the action, and the action's enabled state is
    // copied to the button. The first state has to be copied by hand because enabledChanged
    // reports later changes only.
    for (const auto& b : finishButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.Caption), tsFinish);
        button->setObjectName(QLatin1String(b.Name));
        QAction* action = b.Action;
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        button->setEnabled(action->isEnabled());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    finish->addLayout(buttons);
    finish->addStretch();

    auto* infoPage = new QVBoxLayout(tsInfo);
    edOpis = new QPlainTextEdit(tsInfo);
    edOpis->setObjectName(QStringLiteral("edOpis"));
    infoPage->addWidget(edOpis);
    auto* debugPage = new QVBoxLayout(tsDebug);
    meDebug = new QPlainTextEdit(tsDebug);
    meDebug->setObjectName(QStringLiteral("meDebug"));
    debugPage->addWidget(meDebug);

    // The access code: its edit and the change button; the program places them on a page.
    edKodDostepu = new QLineEdit;
    edKodDostepu->setObjectName(QStringLiteral("edKodDostepu"));
    // The limit also cuts text set by the program, so a longer code from a file or from the
    // factory values is shown with its first four characters.
    edKodDostepu->setMaxLength(4);
    bbChangeKodDostepu = new QPushButton(QStringLiteral("Zmień i prześlij"));
    bbChangeKodDostepu->setObjectName(QStringLiteral("bbChangeKodDostepu"));
    connect(bbChangeKodDostepu, &QPushButton::clicked, this, [this] { bbChangeKodDostepuClick(); });

    auto* bar = new QWidget(central);
    bar->setObjectName(QStringLiteral("Panel5"));
    auto* barLayout = new QHBoxLayout(bar);
    txPanel = new QLabel(bar);
    txPanel->setObjectName(QStringLiteral("txPanel"));
    QFont titleFont = txPanel->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    txPanel->setFont(titleFont);
    barLayout->addWidget(txPanel, 1);
    auto* panel6 = new QWidget(bar);
    panel6->setObjectName(QStringLiteral("Panel6"));
    auto* descs = new QVBoxLayout(panel6);
    descs->setContentsMargins(0, 0, 0, 0);
    laTrybKomDesc = new QLabel(panel6);
    laTrybKomDesc->setObjectName(QStringLiteral("laTrybKomDesc"));
    laModeDesc = new QLabel(panel6);
    laModeDesc->setObjectName(QStringLiteral("laModeDesc"));
    descs->addWidget(laTrybKomDesc);
    descs->addWidget(laModeDesc);
    barLayout->addWidget(panel6);
    bbBack = new QPushButton(QStringLiteral("< Wstecz"), bar);
    bbBack->setObjectName(QStringLiteral("bbBack"));
    bbForward = new QPushButton(QStringLiteral("Dalej >"), bar);
    bbForward->setObjectName(QStringLiteral("bbForward"));
    barLayout->addWidget(bbBack);
    barLayout->addWidget(bbForward);
    connect(bbBack, &QPushButton::clicked, this, [this] { bbBackClick(); });
    connect(bbForward, &QPushButton::clicked, this, [this] { bbForwardClick(); });
    layout->addWidget(bar);
    setCentralWidget(central);
}

void TStandaloneFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    // Without the grip the last panel would touch the window's edge.
    bar->setContentsMargins(0, 0, 6, 0);
    // The index is the panel's meaning for UpdateStatusBar and ClearStatusBar, so the order must
    // stay. The two narrow panels at the end, 7 and 8, keep the default alignment.
    for (int i = 0; i < 9; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        panel->setMinimumWidth(StatusPanelWidths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        if (i < 7) panel->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(panel);
        StatusPanels.append(panel);
    }
}

// Must run after construction, with Hooks already in place. The order of the steps counts: Prepare
// comes before BindControls so that controls it creates are bound too, and the self-handled tags
// are set before BindControls tests them.
void TStandaloneFrame::FormCreate() {
    // 1. Menu captions.
    mnDevice->setTitle(DeviceName());
    miAbout->setText(AppTitle() + QStringLiteral(" - informacje"));
    // 2. No template functions.
    acTemplates->setVisible(false);
    acSaveAsTemplate->setVisible(false);
    // 3, 4. The protocol libraries of the device.
    ProtLibraries.clear();
    ScanProtLibraries(DeviceRecord.ProtocolMask);
    if (ProtLibraries.empty())
        ShowWarning(QStringLiteral("Brak bibliotek obsługi transmisji!\r"
                                   "Komunikacja z urządzeniem nie będzie możliwa."));
    // 5.
    txDeviceName->setText(DeviceName());
    // The flag keeps both edits out of the general handling: BindControls gives them no address
    // and ConnectChangeEvents connects no change handler. The other bits of the tag are kept.
    SetTag(edKodDostepu, GetTag(edKodDostepu) | tfSelfHandled);
    SetTag(edConfigID, GetTag(edConfigID) | tfSelfHandled);
    // 6.
    PageControl->setCurrentIndex(0);
    // 7.
    if (Hooks.Prepare) Hooks.Prepare();
    // 8.
    BindControls();
    // 9.
    {
        // Filling the lists can raise change signals; under the lock they do not count as edits by
        // the user.
        const TUpdateLock lock(this);
        if (Hooks.FillLists) Hooks.FillLists();
    }
    // Prepare and FillLists may have looked up names before all the controls existed. An empty
    // index is built anew by the next call of Ctl.
    m_controlIndex.clear();
}

// For line edits, check boxes and combo boxes the chosen signals are sent for user input only, so
// setText or setChecked from a load does not reach OnControlChange. All controls to be watched
// must exist by now, because later ones are not connected.
void TStandaloneFrame::ConnectChangeEvents() {
    for (QWidget* w : FormComponents(this)) {
        if (GetTag(w) & tfSelfHandled) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { OnControlChange(edit); });
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            connect(box, &QCheckBox::clicked, this, [this, box] { OnControlChange(box); });
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::activated, this, [this, combo] { OnControlChange(combo); });
        else if (auto* group = qobject_cast<TRadioGroup*>(w))
            connect(group, &TRadioGroup::Clicked, this, [this, group] { OnControlChange(group); });
        else if (auto* spin = qobject_cast<TSpinEdit*>(w))
            connect(spin, &TSpinEdit::Changed, this, [this, spin] { OnControlChange(spin); });
    }
    // The loop has no branch for this type of control. Its textChanged is also sent when the
    // program sets the text, so loading relies on the update lock to stay unmarked.
    connect(edOpis, &QPlainTextEdit::textChanged, this, [this] { OnControlChange(edOpis); });
}

// The first pair shows the characters while they are typed and hides them afterwards; the second
// pair hides them even while typing. Names a device does not have are passed over, because Ctl
// returns null for them and the cast keeps it null.
void TStandaloneFrame::MaskSecretEdits() {
    for (const char* name : {"edPIN", "edCipherKey"})
        if (auto* edit = qobject_cast<QLineEdit*>(Ctl(QLatin1String(name))))
            edit->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    for (const char* name : {"edHasloAPN1", "edHasloAPN2"})
        if (auto* edit = qobject_cast<QLineEdit*>(Ctl(QLatin1String(name))))
            edit->setEchoMode(QLineEdit::Password);
}

// Ties each control to the data record of the same name, ignoring case, by putting the record's
// address into its tag. The first matching record wins. Address and flags share one integer
// through OR, so an address must not reach into the flag bits.
void TStandaloneFrame::BindControls() {
    for (QWidget* w : FormComponents(this)) {
        const QString name = w->objectName().toUpper();
        for (const TDataRec& r : DataRecs) {
            if (r.Name.toUpper() != name) continue;
            int32_t tag = GetTag(w);
            // Set for self-handled controls too; only the address is withheld from them.
            if (r.Kind == dkChoiceByte || r.Kind == dkChoiceBitField) tag |= tfItemObject;
            if (!(tag & tfSelfHandled)) tag |= r.Address;
            SetTag(w, tag);
            break;
        }
    }
}

// Looks up a control by name, ignoring case, and returns null when there is none. The index is
// built on first use and the first control of a name wins. It does not follow later changes, so
// whoever adds or removes controls must clear it.
QWidget* TStandaloneFrame::Ctl(const QString& Name) const {
    if (m_controlIndex.isEmpty())
        for (QWidget* w : FormComponents(this))
            if (!m_controlIndex.contains(w->objectName().toLower()))
                m_controlIndex.insert(w->objectName().toLower(), w);
    return m_controlIndex.value(Name.toLower());
}

// For controls that must exist: a missing name stops a debug build, while a release build returns
// null. The fallback search compares names exactly, so there the case must match, unlike in the
// index.
QWidget* TStandaloneFrame::W(const QString& Name) const {
    QWidget* w = Ctl(Name);
    // A widget made after the index was built.
    if (!w) w = findChild<QWidget*>(Name);
    Q_ASSERT_X(w, "TStandaloneFrame", qPrintable(Name));
    return w;
}

// Returns null also when the widget exists but is of another class, which the assertion in W does
// not notice. The same holds for the five accessors below, so callers that use the result at once
// must know the type.
QCheckBox* TStandaloneFrame::Check(const QString& Name) const {
    return qobject_cast<QCheckBox*>(W(Name));
}

QComboBox* TStandaloneFrame::Combo(const QString& Name) const {
    return qobject_cast<QComboBox*>(W(Name));
}

QLineEdit* TStandaloneFrame::Edit(const QString& Name) const {
    return qobject_cast<QLineEdit*>(W(Name));
}

TSpinEdit* TStandaloneFrame::Spin(const QString& Name) const {
    return qobject_cast<TSpinEdit*>(W(Name));
}

QPushButton* TStandaloneFrame::Button(const QString& Name) const {
    return qobject_cast<QPushButton*>(W(Name));
}

TRadioGroup* TStandaloneFrame::Radio(const QString& Name) const {
    return qobject_cast<TRadioGroup*>(W(Name));
}

// Steps through the controls by position, counted from First, which must be one of them. With
// First at 12 among 40 controls, I = 3 gives the one at 15, and I = 30 gives null. The result
// depends on the order FormComponents returns.
QWidget* TStandaloneFrame::ComponentAt(const QWidget* First, int I) const {
    const QList<QWidget*> all = FormComponents(this);
    const int at = static_cast<int>(all.indexOf(const_cast<QWidget*>(First))) + I;
    return at >= 0 && at < all.size() ? all[at] : nullptr;
}

// ---- change tracking ------------------------------------------------------------------------

QString TStandaloneFrame::MakeConfigID(QChar Prefix) const {
    return MakeTempConfigID(QString(Prefix), MemoryMap.ConfigIdLength);
}

// The first character of the ID shows the state: '+' for a finished configuration, '-' for one
// being edited. An unmodified configuration that already has a '+' ID keeps it, so merely walking
// to the last page does not give it a new identity. Losing validity makes a new '-' ID in each
// case.
void TStandaloneFrame::SetConfigValid(bool Valid) {
    if (Valid == ConfigValid) return;
    ConfigValid = Valid;
    if (Valid) {
        if (Modified || !edConfigID->text().startsWith(QLatin1Char('+')))
            edConfigID->setText(MakeConfigID(QLatin1Char('+')));
    } else {
        edConfigID->setText(MakeConfigID(QLatin1Char('-')));
    }
    UpdateActions();
}

bool TStandaloneFrame::ValidateActiveEdit() {
    return CommitActiveEdit(this);
}

// Only the first edit after a valid state makes a new ID; on later ones SetConfigValid returns at
// once because the state is already the same.
void TStandaloneFrame::OnControlChange(QObject* Sender) {
    if (IsUpdating() || Sender == this) return;
    SetModified(true);
    SetConfigValid(false);
}

void TStandaloneFrame::SetModified(bool Value) {
    // The lock blocks clearing as well as setting. A caller that wants to reset the mark after a
    // load must do so once the lock is released, as NewConfiguration and OpenConfig do.
    if (!IsUpdating()) Modified = Value;
}

void TStandaloneFrame::BeginUpdate() {
    // A counter rather than a flag, so that locks can be nested: LoadConfigList may be called
    // under another lock and its end does not release the outer one.
    ++UpdateLock;
}

void TStandaloneFrame::EndUpdate() {
    // A surplus call stops at zero; a negative count would swallow the next BeginUpdate.
    if (UpdateLock > 0) --UpdateLock;
}

bool TStandaloneFrame::ConfirmDiscard() {
    return AskDiscardChanges();
}

// ---- actions --------------------------------------------------------------------------------

void TStandaloneFrame::ResetForm(int Mode, QWidget* Page) {
    (void)Mode;
    const TBusyCursor busy;
    const TUpdateLock lock(this);
    // The pages are hidden and the pending events handled before the slow refill, so the user does
    // not see the controls change one by one. Handling events here also lets a close request in,
    // which the Loading flag of NewConfiguration answers.
    PageControl->hide();
    QCoreApplication::processEvents();
    for (QAction* a : {acSendAll, acGetAll, acComm, acConnect, acLocalConnect, acNetConnect,
                       acDisconnect, acSaveAs, acSaveAsTemplate, acPrint})
        a->setEnabled(false);
    if (Hooks.ResetDependentLists) Hooks.ResetDependentLists();
    LoadFactoryValues();
    LoadDefaultAccessCode();
    if (Hooks.RefreshDependentControls) Hooks.RefreshDependentControls();
    if (Hooks.ClearPhoneMarks) Hooks.ClearPhoneMarks();
    // UpdateActions comes second, so the link state has the last word over what the load has
    // enabled.
    EnableAfterLoad();
    UpdateActions();
    // A null Page leaves the current page in place.
    if (Page) SelectPage(Page);
    PageControl->show();
    QCoreApplication::processEvents();
}

// Returns false only when the user chooses to keep unsaved changes; nothing has been altered by
// then. An odd Mode marks the new configuration as a template: 0 gives a plain one, 1 a template.
bool TStandaloneFrame::NewConfiguration(int Mode, QWidget* Page) {
    if (Modified && !ConfirmDiscard()) return false;
    // While this is set, closeEvent is told that the window is busy. It matters because ResetForm
    // handles pending events in the middle of its work.
    Loading = true;
    UpdateCaption(false);
    EnableFileActions(false);
    try {
        ResetForm(Mode, Page);
        SetFileName(QString(), QString(), Mode % 2 == 1);
        // Has to follow ResetForm, whose update lock would make the call do nothing.
        SetModified(false);
        UpdateCaption(true);
    } catch (...) {
        // Without this an exception would leave the file actions disabled and the window reporting
        // itself as busy for good.
        EnableFileActions(true);
        Loading = false;
        throw;
    }
    EnableFileActions(true);
    Loading = false;
    return true;
}

TEditorActions TStandaloneFrame::Actions() const {
    // The members are filled by position and all have the same type, so the compiler does not
    // notice two that are swapped. The order must match TEditorActions exactly.
    return {acFileNew, acFileOpen, acFileSave, acSaveAs,       acSaveCurrent, acChangePass,
            acAbout,   FileExit1,  acConnect,  acLocalConnect, acNetConnect,  acDisconnect,
            acGetAll,  acSendAll,  acPrint,    acComm};
}

void TStandaloneFrame::UpdateActions() {
    UpdateLinkActions(Actions(), TransmitFormConnected(), ConfigValid);
    // This action is not part of Actions(), so it copies the state that the call above has just
    // given to acSaveAs.
    acSaveAsTemplate->setEnabled(acSaveAs->isEnabled());
}

void TStandaloneFrame::EnableFileActions(bool Value) {
    // Also outside Actions(), hence switched here. NoOpen is handed on with each call, so that
    // enabling the file actions takes account of a start without opening files.
    acTemplates->setEnabled(Value);
    ::EnableFileActions(this, Actions(), Value, NoOpen);
}

void TStandaloneFrame::EnableAfterLoad() {
    // The hook replaces the default states below and does not add to them; a program that sets it
    // must also handle acGetAll and acPrint itself.
    if (Hooks.EnableAfterLoad) {
        Hooks.EnableAfterLoad();
        return;
    }
    acGetAll->setEnabled(Connected);
    acPrint->setEnabled(true);
}

void TStandaloneFrame::UpdateCaption(bool WithFile) {
    setWindowTitle(EditorCaption(WithFile, CaptionSuffix));
}

// ---- navigation -----------------------------------------------------------------------------

void TStandaloneFrame::SelectPage(QWidget* Page) {
    // Changes the page without asking PageControlChanging, as loading needs; moves by the user ask
    // first in the button handlers. The title and buttons are refreshed even if the page is
    // already the current one.
    PageControl->setCurrentWidget(Page);
    PageControlChange();
}

bool TStandaloneFrame::PageControlChanging() {
    bool allow = ValidateActiveEdit();
    QWidget* page = PageControl->currentWidget();
    // Mandatory fields are tested only on leaving tsParams, whichever way the user goes.
    if (page == tsParams && Hooks.ParamsComplete && !Hooks.ParamsComplete()) {
        ShowError(QStringLiteral("Wypełnij wszystkie pola obowiązkowe!"));
        return false;
    }
    // LeavePage is called for whatever page is being left, so a program can do its work there, but
    // its answer decides only on tsWe and tsWy.
    if (Hooks.LeavePage) {
        const bool left = Hooks.LeavePage(page);
        if (page == tsWe || page == tsWy) allow = left;
    }
    return allow;
}

void TStandaloneFrame::PageControlChange() {
    QWidget* page = PageControl->currentWidget();
    QString title;
    if (Hooks.PageTitle) title = Hooks.PageTitle(page);
    // An empty title from the hook means the program has none of its own for the page. Pages
    // without a default here, such as tsInfo, get an empty heading.
    if (title.isEmpty()) {
        if (page == tsWe || page == tsWy || page == tsParams)
            title = page->windowTitle();
        else if (page == tsMode)
            title = QStringLiteral("Wybierz tryb pracy nadajnika ") + DeviceName();
        else if (page == tsFinish)
            title = QStringLiteral("Gotowe");
    }
    txPanel->setText(title);
    // There is no way back from tsParams by button, so the mode chosen before it stays; a new
    // configuration starts from tsMode again.
    bbBack->setEnabled(page == tsWe || page == tsWy || page == tsFinish);
    bbForward->setEnabled(page != tsFinish);
    if (page == tsFinish) {
        laFinish->setText(QStringLiteral(
            "Edycja konfiguracji została sfinalizowana.\n\nUżyj odpowiednich przycisków aby "
            "zapisać konfigurację do pliku lub ustanowić połączenie z urządzeniem w celu "
            "zaprogramowania."));
        // Reaching the last page is what declares a configuration finished. The next edit takes it
        // back through OnControlChange.
        SetConfigValid(true);
    }
}

void TStandaloneFrame::bbBackClick() {
    const int at = PageControl->currentIndex();
    // The bounds are tested first, so that the checks and hooks for leaving a page do not run for
    // a move that cannot happen. An empty stack gives -1 and stops here too.
    if (at <= 0 || !PageControlChanging()) return;
    SelectPage(PageControl->widget(at - 1));
}

void TStandaloneFrame::bbForwardClick() {
    const int at = PageControl->currentIndex();
    // With eight pages the last index is 7, where at + 1 equals the count and the click does
    // nothing.
    if (at + 1 >= PageControl->count() || !PageControlChanging()) return;
    SelectPage(PageControl->widget(at + 1));
}

// ---- status bar and supervision -------------------------------------------------------------

void TStandaloneFrame::UpdateStatusBar() {
    // Without a valid status the panels keep their last texts; emptying them is left to
    // ClearStatusBar.
    if (!TransmitForm || !TransmitForm->Status.Valid) return;
    const RStatus& s = TransmitForm->Status;
    // A program with this hook fills all the panels itself, as none of the defaults below are
    // applied.
    if (Hooks.StatusPanels) {
        Hooks.StatusPanels(s);
        return;
    }
    // These texts fill panels 0 to 4. The next three are set by hand below, so a sixth common text
    // would be overwritten by the arming state.
    const QStringList texts = CommonStatusTexts(s);
    for (int i = 0; i < texts.size(); ++i)
        StatusPanels[i]->setText(texts[i]);
    // Fetched with Ctl and not with W, because a device need not have this control. Without it, or
    // with another item chosen, the arming panel stays empty.
    auto* mode = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rgMode")));
    const bool panel = mode && mode->ItemIndex() == 1;
    StatusPanels[5]->setText(panel ? QStringLiteral("Uzbrojenie: ") + s.Arming : QString());
    StatusPanels[6]->setText(QStringLiteral("Aku: ") + s.Battery);
    StatusPanels[7]->setText(s.ConnectionKind);
}

QStringList TStandaloneFrame::CommonStatusTexts(const RStatus& Status) {
    return {
        QStringLiteral("Sygnał GSM: ") + Status.GsmLevel + QLatin1Char('/') + Status.GsmMaxLevel,
        QStringLiteral("IP:") + Status.OwnIP, QStringLiteral("IMEI: ") + Status.IMEI,
        QStringLiteral("Wejścia: ") + Status.Inputs, QStringLiteral("Wyjścia: ") + Status.Outputs};
}

void TStandaloneFrame::ClearStatusBar() {
    // Panels 7 and 8 are left as they are, so the kind of connection set by UpdateStatusBar
    // remains.
    for (int i = 0; i <= 6; ++i)
        StatusPanels[i]->clear();
}

void TStandaloneFrame::TimerTimer() {
    // No check while the window runs an operation or is shown (transfers, connecting, the
    // tools dialog, the code change).
    if (TransmitForm && (TransmitForm->OperationRunning() || TransmitForm->isVisible())) {
        if (Hooks.UncheckedTick) Hooks.UncheckedTick();
        // The timer has not been stopped at this point, so the next tick tries again.
        return;
    }
    // A tick without a link is an unchecked one as well; with a link the hook is skipped and the
    // check below runs instead.
    if (!(Connected && TransmitForm) && Hooks.UncheckedTick) Hooks.UncheckedTick();
    const TBusyCursor busy;
    // Stopped for the length of the check, so that a slow answer from the device cannot let a
    // second tick start inside the first.
    Timer->stop();
    if (Connected && TransmitForm) {
        // The link counts as alive when the device still holds the configuration ID remembered in
        // DeviceConfigID; a program can put its own test in place of this one.
        const bool same =
            Hooks.SupervisionCheck
                ? Hooks.SupervisionCheck()
                : TransmitForm->CompareMemory(MemoryMap.ConfigIdAddress, DeviceConfigID);
        // The pointer is tested again because the check talks to the device and the window may be
        // gone when it returns.
        if (same && TransmitForm) {
            TransmitForm->RefreshStatus(false);
        } else {
            // The link is closed before the message appears, so no action can use it while the
            // user reads.
            Disconnect();
            ShowError(QStringLiteral("Połączenie z urządzeniem zostało zerwane."));
        }
    }
    // Read anew, since Disconnect may have cleared it: after a lost link the supervision stays
    // off.
    if (Connected) Timer->start();
}

// ---- window messages, showing, closing ------------------------------------------------------

bool TStandaloneFrame::event(QEvent* Event) {
    const int type = static_cast<int>(Event->type());
    // The message types arrive as Qt events with their own numbers, so they are compared as
    // integers before the cast to TMessageEvent.
    if (type == WM_STOREACCESSCODE) {
        auto* m = static_cast<TMessageEvent*>(Event);
        m->Result = 0;
        // A configuration that has no file yet has nowhere to store the code. Otherwise only this
        // one value is written to the file, and edits in the form are not saved along with it.
        if (!FileName.isEmpty())
            StoreRawConfigValue(FileName, QStringLiteral("CACode"),
                                static_cast<uint32_t>(m->LParam));
        return true;
    }
    if (type == WM_STATUSCHANGED) {
        UpdateStatusBar();
        return true;
    }
    return QMainWindow::event(Event);
}

void TStandaloneFrame::keyPressEvent(QKeyEvent* Event) {
    // Without a Help hook the key goes to the base class like any other.
    if (Event->key() == Qt::Key_F1 && Hooks.Help) {
        Hooks.Help();
        return;
    }
    QMainWindow::keyPressEvent(Event);
}

void TStandaloneFrame::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // Hiding and showing the window again must not run the command line a second time.
    if (m_shown) return;
    m_shown = true;
    // A delay of zero queues the start until the event loop runs again, so the window is already
    // on screen when a file is opened or a connection begins. With this as context, the call is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_shown = false;
        RunCommandLine();
    });
}

void TStandaloneFrame::RunCommandLine() {
    // Set here as well, so that a direct call, made before the window is shown, also keeps
    // showEvent from starting the command line again.
    m_shown = true;
    if (Splash) {
        Splash->ShowStatus(QStringLiteral("Inicjalizacja danych..."));
        UpdateCaption(true);
        delete Splash;
    }
    const TCommandLine line = WalkCommandLine(Params);
    if (line.ExtendedReport) ExtendedReport = true;
    if (line.NoOpen) {
        // Hiding and disabling the action covers only this moment; the stored flag is what later
        // calls of EnableFileActions pass on.
        NoOpen = true;
        acFileOpen->setVisible(false);
        acFileOpen->setEnabled(false);
    }
    // The callbacks cover what a start can ask for: opening a file, an empty form on tsMode, the
    // caption, a local connection followed by a read, and the connection wizard. WalkCommandLine
    // has only read the parameters; the work is done through these.
    RunStartRequest(line, {[this](const QString& File) {
                               bool opened = false;
                               try {
                                   opened = OpenConfig(File, 0);
                               } catch (const std::exception& e) {
                                   ShowError(QStringLiteral("Nie można odczytać pliku ") + File +
                                             QStringLiteral(": ") + QString::fromUtf8(e.what()));
                               }
                               if (opened) SetFileName(File, QString(), false);
                               return opened;
                           },
                           [this] { ResetForm(0, tsMode); }, [this] { UpdateCaption(true); },
                           [this] {
                               ConnectDirect(TRANSPORT_LOCAL, true);
                               // The connection can fail or be cancelled, so the read depends on
                               // the resulting state and not on the attempt.
                               if (Connected) GetAllAction();
                           },
                           [this] { ConnectWithWizard(true); }, DeviceRecord.ProtocolMask});
}

void TStandaloneFrame::closeEvent(QCloseEvent* Event) {
    // Closing during a load or while a protocol library is busy would destroy the window under
    // running code, so both are reported as busy. The link is closed only after consent; a refused
    // close leaves it working.
    if (!ConfirmEditorClose(Loading || ProtLibBusy, Modified)) {
        Event->ignore();
        return;
    }
    Disconnect();
    Event->accept();
}

// Returns the control that should get the user's attention, or null when the mandatory fields are
// complete. With Gprs set, EmptyAddress must be a real function, because it is called without a
// test.
QWidget* TStandaloneFrame::FirstEmptyMandatoryField(bool Gprs,
                                                    bool (*EmptyAddress)(const QLineEdit*)) const {
    QWidget* failed = nullptr;
    // Keeps the first failure only, so the order of the calls decides which field is reported:
    // with edRemoteIP1 and edPIN both empty, the result is edRemoteIP1.
    const auto need = [&failed](bool Ok, QWidget* Control) {
        if (!Ok && !failed) failed = Control;
    };
    if (Gprs) {
        QLineEdit* user1 = Edit(QStringLiteral("edUser1IP"));
        need(!EmptyAddress(Edit(QStringLiteral("edRemoteIP1"))), W(QStringLiteral("edRemoteIP1")));
        // A disabled address field is not mandatory, so it is left out of the test.
        if (OwnEnabled(user1)) need(!EmptyAddress(user1), user1);
        need(!Blank(Edit(QStringLiteral("edNazwaAPN1"))), W(QStringLiteral("edNazwaAPN1")));
        need(Spin(QStringLiteral("edLocalPort"))->Value() != 0, W(QStringLiteral("edLocalPort")));
        // The second set of fields counts only when its box is ticked; otherwise its empty fields
        // are accepted.
        if (Check(QStringLiteral("cbUzyjAPN2"))->isChecked()) {
            need(!EmptyAddress(Edit(QStringLiteral("edRemoteIP2"))),
                 W(QStringLiteral("edRemoteIP2")));
            need(!Blank(Edit(QStringLiteral("edNazwaAPN2"))), W(QStringLiteral("edNazwaAPN2")));
        }
    }
    const QString pin = Edit(QStringLiteral("edPIN"))->text();
    // Needed with and without Gprs. A blank anywhere makes it incomplete, so "12 4" fails just as
    // an empty field does.
    need(!pin.isEmpty() && !pin.contains(QLatin1Char(' ')), W(QStringLiteral("edPIN")));
    if (Gprs) need(!Blank(Edit(QStringLiteral("edKonto"))), W(QStringLiteral("edKonto")));
    return failed;
}
