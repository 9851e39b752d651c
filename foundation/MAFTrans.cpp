/*
 * Drives the transmission window and all traffic with the device through a loaded protocol
 * library. OpenTransmitForm creates the window, binds the library, waits for the link and checks
 * the device; memory, clock, event and status operations then build hex requests that pass through
 * RunCommOp, or straight through CallSession when they are silent. Because messages are processed
 * while work is going on, a running operation is counted by a TOperation, and Release puts off
 * deletion until the last one ends. Failures set m_error, which makes FinishSession reopen the
 * window with its log.
 */
#include "MAFTrans.h"
#include "platform/Components.h"

#include "foundation/CommonTools.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ProtTools.h"
#include "foundation/TransToolsControls.h"
#include "foundation/mSimples.h"
#include "platform/MessageEvent.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

// Set by the window's constructor and cleared by Release or the destructor. Code that lets
// messages run must test it again afterwards.
TModTransmitForm* TransmitForm = nullptr;

namespace {

constexpr int kStatusChanged = 0xB801;
// The wait before the event list shows, in ms.
constexpr int kEventListPause = 2000;

const char* const kPortSection = "Port";

// The pause after a wrong access code, in ms (0: none yet); one for the whole program.
int g_backoff = 0;

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

QString HexOfBytes(const QByteArray& Bytes) {
    QString out;
    // The cast through uint8_t matters where char is signed: byte 0xE9 would otherwise widen to
    // 0xFFFFFFE9 and give eight digits.
    for (const char c : Bytes)
        out += HexDigits(static_cast<uint8_t>(c), 2);
    return out;
}

// From counts characters while Count counts bytes. Digits that are missing or invalid give 0, so a
// short answer still yields Count bytes.
QByteArray BytesOfHex(const QString& Text, int From, int Count) {
    QByteArray out;
    const QString part = Text.mid(From);
    for (int i = 0; i < Count; ++i)
        out += static_cast<char>(GetHexByte(part, i));
    return out;
}

QString PortKey(const char* Key) {
    return QString::fromLatin1(Key);
}

} // namespace

// Digits is a minimum width: 0x2F with 4 gives "002F", but 0x1234 with 2 stays "1234". Callers
// mask or limit the value where the field width must hold.
QString HexDigits(uint32_t Value, int Digits) {
    return QString::number(Value, 16).toUpper().rightJustified(Digits, QLatin1Char('0'));
}

// ---- window life ----------------------------------------------------------------------------

TModTransmitForm::TOperation::TOperation(TModTransmitForm* Window) : m_window(Window) {
    // Nested operations are normal, for example WriteDWord calling ReadVersion and RunCommOp, so
    // this is a counter and not a flag.
    ++m_window->m_operations;
}

TModTransmitForm::TOperation::~TOperation() {
    // If Release came while work was on the stack, the outermost operation to end schedules the
    // deletion. deleteLater waits for the event loop, so the methods still returning can use the
    // window.
    if (--m_window->m_operations == 0 && m_window->m_released) m_window->deleteLater();
}

TModTransmitForm::TModTransmitForm() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ModTransmitForm"));
    setWindowTitle(S("Transmisja"));
    resize(444, 545);
    BuildLayout();
    // Shell exists only after BuildLayout, so this line cannot move above it.
    Shell->ShowsWindow = MAFDialect().StatusShowsWindow;
    // FormCreate
    txSMS->hide();
    TransmitForm = this;
    const QString port = QString::fromLatin1(kPortSection);
    TIniFile& ini = SettingsFile();
    edPort->SetValue(ini.ReadInteger(port, PortKey("Port"), 1));
    edTimeout->SetValue(ini.ReadInteger(port, PortKey("Timeout"), 10));
    edRIP->setText(ini.ReadString(port, PortKey("RemoteIP"), QString()));
    rgProtocol->SetItemIndex(ini.ReadInteger(port, PortKey("Flags"), 0));
    edEvCount->SetValue(ini.ReadInteger(port, PortKey("Events"), 0));
    // Item 1 is the choice of a given number of events, the one bbGetEventsClick combines with
    // edEvCount.
    rgEvCount->SetItemIndex(1);
    SetClockFieldsToNow();
    gbTime->setVisible(DeviceRecord.Capabilities & CAP_CLOCK);
    gbEvents->setVisible(DeviceRecord.Capabilities & CAP_EVENTS);
    cbUseTF->setChecked(false);
    cbUseTF->hide();
    pcCfg->setCurrentWidget(tsStatus);
}

TModTransmitForm::~TModTransmitForm() {
    UnbindProtLibrary(Protocol);
    // Release may have cleared the pointer already and a newer window may have taken it; that one
    // must not be wiped.
    if (TransmitForm == this) TransmitForm = nullptr;
}

void TModTransmitForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    Shell = new TTransShell(this);
    // These members are aliases of widgets the shell created, so both names refer to the same
    // objects.
    RxDBGrid1 = Shell->RxDBGrid1;
    taStatus = Shell->taStatus;
    paProgress = Shell->paProgress;
    ProgressBar = Shell->ProgressBar;
    laPacket = Shell->laPacket;

    paDevProto = Named<QWidget>("paDevProto", this);
    edProtocol = Named<QLabel>("edProtocol", paDevProto);
    (new QHBoxLayout(paDevProto))->addWidget(edProtocol);
    paDevProto->hide();
    root->addWidget(paDevProto);

    auto* top = new QHBoxLayout;
    TTransToolsLook look;
    look.LockSetFields = true;
    look.RemotePortRow = true;
    look.Note = S("Parametry edytuje się w menu \"Narzędzia\", \"Parametry transmisji\".");
    BuildTransTools(this, look);
    bbGetVer->hide();
    edEvCount->SetIncrement(5);
    edEvCount->SetRange(5, MemoryMap.EventCapacity);
    edPort->setEnabled(false);
    // The fields are disabled one by one. SetManualMode later enables the tab itself, but Qt keeps
    // a child that was disabled explicitly disabled, so the network parameters remain read-only
    // here.
    for (QWidget* w : tsNet->findChildren<QWidget*>())
        w->setEnabled(false);
    pcCfg->setTabVisible(pcCfg->indexOf(tsNet), false);

    top->addWidget(gbVersion, 1);
    gbGetStatus = Named<QGroupBox>("gbGetStatus", this);
    Button1 = Named<QPushButton>("Button1", S("Odczytaj stan"), gbGetStatus);
    (new QHBoxLayout(gbGetStatus))->addWidget(Button1);
    QWidget::setTabOrder(bbGetVer, Button1); // Tab goes from the version to the status
    top->addWidget(gbGetStatus);
    root->addLayout(top);

    root->addWidget(gbTime);
    root->addWidget(gbEvents);

    paStatus = Named<QWidget>("paStatus", tsStatus);
    (new QVBoxLayout(tsStatus))->addWidget(paStatus);
    auto* statusBox = new QVBoxLayout(paStatus);
    statusBox->setContentsMargins(0, 0, 0, 0);
    txSMS = Named<QLabel>("txSMS", paStatus);
    txSMS->setAlignment(Qt::AlignCenter);
    txSMS->setWordWrap(true);
    txSMS->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    txSMS->setText(S("Wyślij do nadajnika SMS o treści: kod dostępu (4 znaki) i \"DWL1\" lub "
                     "\"DWL2\" - numer adresu IP zapisanego w nadajniku, zgodnego z adresem "
                     "komputera."));
    RxDBGrid1->setParent(paStatus);
    txCanBreak = Named<QLabel>(
        "txCanBreak", S("Aby zgłosić żądanie przerwania transmisji wciśnij klawisz \"Esc\""),
        paStatus);
    txCanBreak->setStyleSheet(QStringLiteral("color: blue;"));
    txCanBreak->hide();
    statusBox->addWidget(txSMS);
    statusBox->addWidget(RxDBGrid1, 1);
    statusBox->addWidget(txCanBreak);
    root->addWidget(pcCfg, 1);

    paBottom = Named<QWidget>("paBottom", this);
    auto* bottom = new QHBoxLayout(paBottom);
    paProgress->setParent(paBottom);
    paProgress->hide();
    bbClose = Named<QPushButton>("bbClose", S("&Zamknij"), paBottom);
    bottom->addWidget(paProgress, 1);
    bottom->addWidget(bbClose);
    root->addWidget(paBottom);

    taEvents = new QStandardItemModel(0, 2, this);
    taEvents->setHeaderData(0, Qt::Horizontal, S("Zdarzenie"));
    taEvents->setHeaderData(0, Qt::Horizontal, QStringLiteral("Event"), EventFieldNameRole);
    // The second column carries the phone slot index of an event. EndEventRows uses it to find the
    // number, and DownloadEvents hides the column by its field name.
    taEvents->setHeaderData(1, Qt::Horizontal, QStringLiteral("NumIdx"));
    taEvents->setHeaderData(1, Qt::Horizontal, QStringLiteral("NumIdx"), EventFieldNameRole);
    taEvents->setHeaderData(1, Qt::Horizontal, false, EventFieldIsTextRole);

    connect(bbGetTime, &QPushButton::clicked, this, &TModTransmitForm::bbGetTimeClick);
    connect(bbSetTime, &QPushButton::clicked, this, &TModTransmitForm::bbSetTimeClick);
    connect(bbSynchronize, &QPushButton::clicked, this, &TModTransmitForm::bbSynchronizeClick);
    connect(bbGetEventCnt, &QPushButton::clicked, this, &TModTransmitForm::bbGetEventCntClick);
    connect(bbGetEvents, &QPushButton::clicked, this, &TModTransmitForm::bbGetEventsClick);
    connect(rgEvCount, &TRadioGroup::Clicked, this, &TModTransmitForm::rgEvCountClick);
    connect(bbGetVer, &QPushButton::clicked, this, [this] { bbGetVerClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(bbClose, &QPushButton::clicked, this, &TModTransmitForm::bbCloseClick);
}

void TModTransmitForm::showEvent(QShowEvent* Event) {
    // A show event starts with no error noted. FinishSession therefore reads m_error before it
    // shows the window again.
    m_error = false;
    rgEvCount->setEnabled(IsLocal());
    // Over a remote link the choice is locked to item 1, a limited number of events, so reading
    // the whole store is offered just locally.
    if (!rgEvCount->isEnabled()) rgEvCount->SetItemIndex(1);
    edEvCount->SetMaxValue(MemoryMap.EventCapacity);
    QDialog::showEvent(Event);
}

void TModTransmitForm::done(int Result) {
    // FormClose: however the window closes, the event count is kept for the next time.
    try {
        SettingsFile().WriteInteger(QString::fromLatin1(kPortSection), PortKey("Events"),
                                    static_cast<int>(edEvCount->Value()));
    } catch (const EIniFileException&) {
        // A read-only settings file keeps the old count; the window still closes.
    }
    QDialog::done(Result);
}

void TModTransmitForm::changeEvent(QEvent* Event) {
    // FormDeactivate: the window stays in front while it works, unless a box is up.
    if (Event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        result() == 0 && !QApplication::activeModalWidget())
        activateWindow();
    QDialog::changeEvent(Event);
}

void TModTransmitForm::SetManualMode(bool Manual) {
    int row = -1;
    // A slot can name a row beyond the loaded table, so both tests are needed before the status
    // group is offered.
    const bool hasStatus = FindOperation(osGetStatus, row) && row < CommOpRecs.size();
    const uint32_t caps = DeviceRecord.Capabilities;
    gbTime->setVisible(Manual && (caps & CAP_CLOCK));
    gbEvents->setVisible(Manual && (caps & CAP_EVENTS));
    bbGetVer->setVisible(Manual);
    gbGetStatus->setVisible(Manual && hasStatus);
    // The network tab appears when the device has at least one of the two capabilities; the lines
    // below then show the part that belongs to each.
    pcCfg->setTabVisible(pcCfg->indexOf(tsNet), caps & (CAP_REMOTE_HOST | CAP_TCP_CHOICE));
    gbRemoteHost1->setVisible(caps & CAP_REMOTE_HOST);
    rgProtocol->setVisible(caps & CAP_TCP_CHOICE);
    tsLocal->setEnabled(Manual);
    tsNet->setEnabled(Manual);
}

// Tools offers the manual controls, and Modal gives a Close button and runs the window modally.
// Without Modal the window stays on top and the call returns at once, so the caller can go on with
// the transfer.
void TModTransmitForm::ShowSessionWindow(bool Tools, bool Modal) {
    SetManualMode(Tools);
    bbClose->setVisible(Modal);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Tools) flags |= Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint;
    if (!Modal) flags |= Qt::WindowStaysOnTopHint;
    // Qt hides a window whose flags change, so it has to be shown after this call and not before.
    setWindowFlags(flags);
    m_normalStyle = Modal;
    if (Modal) {
        // changeEvent brings the window to the front only while result() is 0, so the result of an
        // earlier close is cleared first.
        setResult(0);
        TransmitModalRunner()(this);
    } else {
        show();
    }
}

// Ends a session quietly when all went well. After an error the window comes back modally with its
// Close button, so the user can read the log before control returns to the editor.
void TModTransmitForm::FinishSession() {
    hide();
    if (m_error && !m_closing) {
        bbClose->show();
        setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
        m_normalStyle = true;
        setResult(0);
        TransmitModalRunner()(this);
    }
}

void TModTransmitForm::bbCloseClick() {
    // While the Esc hint is visible a transfer is in progress, and closing is refused even if no
    // operation is counted at that moment.
    if (OperationRunning() || txCanBreak->isVisible()) return;
    Shell->ClearStatus();
    accept();
}

void TModTransmitForm::bbGetVerClick() {
    if (OperationRunning()) return;
    TBusyCursor cursor;
    // An Esc left from earlier work would otherwise raise the break question at the first request.
    Shell->EscRequested = false;
    HideProgress();
    ReadVersion(false);
}

void TModTransmitForm::Release() {
    // The global is cleared first, so code that tests TransmitForm sees the window as gone even
    // while one of its operations is still returning.
    TransmitForm = TransmitForm == this ? nullptr : TransmitForm;
    hide();
    m_released = true;
    // With work still running the deletion is left to the destructor of the last TOperation, which
    // looks at m_released.
    if (!OperationRunning()) deleteLater();
}

// ---- log, progress ---------------------------------------------------------------------------

void TModTransmitForm::ShowStatus(const QString& Text, bool NewLine) {
    Shell->ShowStatus(Text, NewLine);
}

QStringList TModTransmitForm::StatusLines() const {
    return Shell->StatusLines();
}

void TModTransmitForm::ShowCanBreak(bool Visible) {
    txCanBreak->setVisible(Visible);
}

void TModTransmitForm::HideProgress() {
    Shell->HideProgress();
}

void TModTransmitForm::StepProgress(int& Counter, int Step, int Total) {
    Shell->StepProgress(Counter, Step, Total);
}

void TModTransmitForm::PostToEditor(int Msg) {
    // postEvent takes ownership of the event and deletes it after delivery, so it must come from
    // the heap.
    if (Editor) QCoreApplication::postEvent(Editor, new TMessageEvent(Msg));
}

void TModTransmitForm::ProcessMessages() {
    TTransShell::ProcessMessages();
}

void TModTransmitForm::Sleep(int Ms) {
    TTransShell::Sleep(Ms);
}

TDateTime TModTransmitForm::NowUTC() const {
    return TransmitClock().NowUTC();
}

// ---- sessions -------------------------------------------------------------------------------

QString TModTransmitForm::AccessCode() const {
    QString code;
    // Without a provider the code is empty. RunCommOp then sends it so and does not take a success
    // as proof of a correct code.
    if (AccessCodeProvider) AccessCodeProvider(code);
    return code;
}

QString TModTransmitForm::ResultText(int Code) const {
    std::string text;
    if (Protocol.PL_GetResultDesc) Protocol.PL_GetResultDesc(&text, Code);
    return QString::fromStdString(text);
}

int TModTransmitForm::CallSession(const TCommOpRec& Op, const std::string& Code, int AnsLen,
                                  int Flags, const std::string& Data, std::string* Answer) {
    // Covers a library that is not bound as well as a window released in the meantime; callers see
    // an ordinary error code instead of a crash.
    if (!Protocol.PL_DoCommSession || m_released) return MAResult::BadCall;
    // Only interface 5 takes the compare length.
    if (m_libVersion == 4)
        return DoCommSession4(Protocol)(Op.Cmd, Op.Resp, Code, AnsLen, Flags, Data, Answer);
    return Protocol.PL_DoCommSession(Op.Cmd, Op.Resp, Code, AnsLen, Flags, Data, Answer, Op.CmpLen);
}

bool TModTransmitForm::HasOp(int Slot, const TCommOpRec** Op) const {
    int row = -1;
    // FindOperation checks the slot, and this adds the upper bound of the table. On False *Op is
    // left alone; on True it points into CommOpRecs, which must not be changed while the pointer
    // is in use.
    if (!FindOperation(Slot, row) || row >= CommOpRecs.size()) return false;
    *Op = &CommOpRecs[row];
    return true;
}

QString TModTransmitForm::GetRequest(int Address, int Length) {
    // For address 0x0100 and 32 bytes the request is "010020" with two length digits and
    // "01000020" with four.
    return HexDigits(static_cast<uint32_t>(Address), 4) +
           HexDigits(static_cast<uint32_t>(Length), MAFDialect().GetLengthDigits);
}

int TModTransmitForm::BackoffDelay() {
    return g_backoff;
}

void TModTransmitForm::ResetBackoff() {
    g_backoff = 0;
}

bool TModTransmitForm::BreakRequested() {
    if (!Shell->EscRequested) return false;
    const QString question = S("Przerwać transmisję?");
    const bool yes =
        (MAFDialect().BreakWithCancel ? AskYesNoCancel(question)
                                      : RunMessageBox({TMsgKind::Confirmation, sCaptionConfirmation,
                                                       question, TMsgButtons::YesNo})) == idYes;
    // Esc is just a request: if the user declines, the flag is cleared below and the transfer goes
    // on. On a yes the caller has to stop its own work.
    if (yes) ShowStatus(ResultText(MAResult::UserBreak), false);
    Shell->EscRequested = false;
    return yes;
}

// The logged path for one request: messages, connection test, break question, the session itself,
// then the log and the pause after a wrong code. True means the session succeeded and the window
// was not released meanwhile. Answer is changed on success alone, and AnsLen -1 takes the length
// from the operation table.
bool TModTransmitForm::RunCommOp(const TCommOpRec& Op, const QString& Code, int AnsLen,
                                 QString* Answer, const QString& Data) {
    TOperation operation(this);
    // Pending messages are handled before the tests below, so an Esc or a release that is waiting
    // takes effect before anything is sent.
    ProcessMessages();
    if (!IsConnected() || m_released) return false;
    if (BreakRequested()) {
        Aborted = true;
        m_error = true;
        return false;
    }
    TBusyCursor cursor;
    BeforeSession();
    bool ok = false;
    const QString description = S(Op.Description);
    // In memory requests the first four characters are the address, so the log line shows which
    // block is being handled.
    const QString suffix = Data.size() >= 4 ? " (" + Data.left(4) + ")" : QString();
    ShowStatus(description + suffix + "...", true);
    std::string answer;
    const int result =
        CallSession(Op, ToWin1250(Code).toStdString(), AnsLen == -1 ? Op.AnsLen : AnsLen, 0,
                    Data.toLatin1().toStdString(), Answer ? &answer : nullptr);
    if (result != MAResult::OK) {
        ShowStatus(description + " - " + sCaptionError + ": " + ResultText(result), false);
        if (result == MAResult::WrongCode) {
            // The pause grows 2, 4, 8, 16, 32, 64 and then stays at 64, since doubling stops once
            // the value is no longer below 60.
            g_backoff = g_backoff == 0 ? 2 : (g_backoff < 60 ? g_backoff * 2 : g_backoff);
            Sleep(g_backoff);
        }
        m_error = true;
    } else {
        ShowStatus(description + suffix + " - OK.", false);
        // A success without a code says nothing about the code, so the pause is kept in that case.
        if (!Code.isEmpty()) g_backoff = 0;
        if (Answer) *Answer = QString::fromLatin1(answer.data(), static_cast<int>(answer.size()));
        // The session may have processed messages that released the window; the caller must then
        // not continue, although the device answered.
        ok = !m_released;
    }
    // Pairs with BeforeSession above. Nothing between the two returns early, so the pair stays
    // balanced when lines are added only with care.
    AfterSession(result == MAResult::OK);
    return ok;
}

// ---- connection -----------------------------------------------------------------------------

bool TModTransmitForm::IsConnected() const {
    return Protocol.Handle != nullptr;
}

bool TModTransmitForm::CheckConnected() {
    if (IsConnected()) return true;
    ShowStatus(S("Brak połączenia"), true);
    return false;
}

// A local link takes just the port number from the window, with all other members zero. Any other
// link starts from the caller's Connection, and the window's fields replace those values the
// device's capabilities let the user choose.
TConnectionParams TModTransmitForm::OpenParams(uint16_t Transport) {
    TConnectionParams params{};
    if (Transport == TRANSPORT_LOCAL) {
        params.LocalPort = static_cast<int32_t>(edPort->Value());
        return params;
    }
    params = Connection;
    const uint32_t caps = DeviceRecord.Capabilities;
    if (caps & CAP_REMOTE_HOST) {
        SetShortString(params.Host, ToWin1250(edRIP->text().left(255)).toStdString());
        const int timeout = static_cast<int>(edTimeout->Value());
        // A time-out of 0 is replaced by 10 before it is narrowed to one byte.
        params.Timeout = static_cast<uint8_t>(timeout == 0 ? 10 : timeout);
    }
    // TCP can be added here but not taken away: a CONN_TCP flag already in Connection stays set
    // when the other item is chosen.
    if ((caps & CAP_TCP_CHOICE) && rgProtocol->ItemIndex() == 1) params.Flags |= CONN_TCP;
    return params;
}

void TModTransmitForm::LogConnectionParams(const RProtLibraryInfo& Info,
                                           const TConnectionParams& Params) {
    const QString name = FromWin1250(GetShortString(Info.Name));
    if (Info.Transport == TRANSPORT_LOCAL) {
        ShowStatus(S("Rodzaj połączenia: Połączenie lokalne (RS)"), true);
        ShowStatus(S("Sposób komunikacji: ") + name, true);
        ShowStatus(S("Numer portu szeregowego: ") + QString::number(Params.LocalPort), true);
        return;
    }
    // The standalone style logs nothing for a transport that is neither local nor network, while
    // the QX417 style goes on and logs it as a network link.
    if (Info.Transport != TRANSPORT_NETWORK && MAFDialect().NetLog == TNetLogStyle::Standalone)
        return;
    const bool tcp = Params.Flags & CONN_TCP;
    const QString host = S("Adres IP nadajnika: ") + FromWin1250(GetShortString(Params.Host));
    const QString protocol = tcp ? S("Użyj protokołu TCP") : S("Użyj protokołu UDP");
    const QString remotePort =
        S("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: ") +
        QString::number(Params.RemotePort);
    ShowStatus(S("Rodzaj połączenia: Połączenie zdalne (Sieć)"), true);
    ShowStatus(S("Sposób komunikacji: ") + name +
                   ((Info.Flags & PROTFLAG_SERVER) ? S(" (serwer - APN publiczny)")
                                                   : S(" (klient - APN prywatny)")),
               true);
    if (MAFDialect().NetLog == TNetLogStyle::QX417) {
        ShowStatus(protocol, true);
        ShowStatus(host, true);
        ShowStatus(remotePort, true);
    } else {
        ShowStatus(host, true);
        ShowStatus(protocol, true);
        // In this style the remote port is listed just for UDP; the QX417 branch lists it for both
        // protocols.
        if (!tcp) ShowStatus(remotePort, true);
    }
    ShowStatus(S("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: ") +
                   QString::number(Params.LocalPort),
               true);
    ShowStatus(S("Timeout: ") + QString::number(Params.Timeout) + "s", true);
}

bool TModTransmitForm::OpenConnection(uint16_t ProtocolId, const TConnectionParams& Params) {
    TOperation operation(this);
    edVer->clear();
    pcCfg->setCurrentWidget(tsStatus);
    // An open link is reused as it is, and Params is ignored then.
    if (IsConnected()) return true;
    // Must come before OpenParams, which uses Connection as its starting point for remote links.
    Connection = Params;
    if (ProtLibraries.empty()) {
        ShowError(S("Brak bibliotek obsługi transmisji!"));
        return false;
    }
    const int index = IndexOfProtLibrary(ProtocolId);
    if (index < 0) {
        ShowError(S("Brak odpowiedniego protokołu transmisji!"));
        return false;
    }
    const RProtLibraryInfoEx& entry = ProtLibraries[static_cast<size_t>(index)];
    const QString name = FromWin1250(GetShortString(entry.Info.Name));
    const QString kind = entry.Info.Transport == TRANSPORT_LOCAL     ? S("Lokalna")
                         : entry.Info.Transport == TRANSPORT_NETWORK ? S("Sieciowa")
                                                                     : S("Inna");
    edProtocol->setText(kind + " (" + name + ")");

    const QString rule = QStringLiteral("----------------------");
    ShowStatus(rule, true);
    ShowStatus(S("Parametry połączenia:"), true);
    ShowStatus(QStringLiteral(" "), true);
    // The access code never shows in the log.
    if (AccessCodeProvider)
        ShowStatus(S("Kod dostępu: ") + QString(AccessCode().size(), u'*'), true);
    // The log names what is opened.
    m_opening = OpenParams(entry.Info.Transport);
    LogConnectionParams(entry.Info, m_opening);
    ShowStatus(rule, true);
    ShowStatus(QStringLiteral(" "), true);

    ShowCanBreak(true);
    bool ok = false;
    if (!RebindProtLibrary(ProtLibraryPath(entry), Protocol)) {
        ShowStatus(S("Nie powiodło się załadowanie protokołu."), true);
    } else {
        // CallSession picks the call signature by this value, so it is stored before
        // IdentifyDevice starts the first session.
        m_libVersion = entry.Version;
        ok = WaitConnected() && IdentifyDevice();
        // A link that opened but failed the device check is dropped as well, so IsConnected does
        // not report a device that was refused.
        if (!ok) UnbindProtLibrary(Protocol);
    }
    ShowCanBreak(false);
    if (!ok) {
        // Marks the session as failed so that FinishSession shows the log, even where the failing
        // step did not set the flag, as with a device of the wrong type.
        m_error = true;
        FinishSession();
    }
    return ok;
}

bool TModTransmitForm::WaitConnected() {
    ShowStatus(S("Otwieranie połączenia..."), true);
    const int32_t opened = Protocol.PL_OpenConnection(m_opening);
    if (opened == 1 && (Protocol.Info.Flags & PROTFLAG_SERVER)) txSMS->show();
    // -1 means the opening failed at once and there is nothing to wait for. Otherwise the link is
    // polled about every 100 ms until it is up or the user confirms the break; no time limit
    // applies in this loop.
    if (opened != -1) {
        while (!Protocol.PL_Connected() && !BreakRequested()) {
            Sleep(100);
            ProcessMessages();
        }
    }
    txSMS->hide();
    // The state of the link decides, not the way the loop ended: a connection that came up while
    // the break question was open still counts.
    if (Protocol.PL_Connected()) {
        ShowStatus(S("Połączenie otwarte"), false);
        return true;
    }
    ShowStatus(S("Błąd otwarcia połączenia"), true);
    return false;
}

bool TModTransmitForm::IdentifyDevice() {
    return ReadVersion(true);
}

// Run before an operation to confirm that the expected device still answers. Over a network link
// ReadVersion extends this to a status read even though no status is asked for.
bool TModTransmitForm::PreOperationCheck() {
    return ReadVersion(false);
}

// Sends nothing, unlike PreOperationCheck, so a short text write costs a single request.
bool TModTransmitForm::TextWriteCheck() {
    return IsConnected();
}

void TModTransmitForm::Disconnect() {
    m_version.clear();
    UnbindProtLibrary(Protocol);
}

bool TModTransmitForm::ReadVersion(bool WithStatus) {
    TOperation operation(this);
    if (!CheckConnected()) return false;
    ShowStatus(S("Odczyt wersji..."), true);
    int32_t type = 0;
    std::string version;
    const int result = Protocol.PL_GetDeviceVersion(&type, &version);
    ShowStatus(S("Odczyt wersji - ") + ResultText(result), false);
    if (result != MAResult::OK) return false;
    // Guards against a different device on the line: its memory layout would not match MemoryMap,
    // so no operation may follow.
    if (type != DeviceRecord.DeviceCode) {
        ShowStatus(FormatAt(S("<-- Niewłaściwe urządzenie (ID:@)-->"), {QString::number(type)}),
                   true);
        edVer->clear();
        return false;
    }
    m_version = FromWin1250(version);
    const QString name = FromWin1250(GetShortString(DeviceRecord.Name));
    edVer->setText(name + u' ' + m_version);
    ShowStatus(FormatAt(QStringLiteral("<@ @>"), {name, m_version}), true);
    // Over a network link the status is read in either case; over other links a plain version
    // check ends here.
    if (!WithStatus && Protocol.Info.Transport != TRANSPORT_NETWORK) return true;
    if (BreakRequested()) {
        Aborted = true;
        return false;
    }
    return RefreshStatus(true);
}

// ---- memory ---------------------------------------------------------------------------------

bool TModTransmitForm::ReadBlock(int Address, int Count, QString& Answer, int& Counter, int Total) {
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get)) return false;
    // An answer holds four characters before the data and two for each byte, so 32 bytes need 68
    // characters. ReadMemory drops those four.
    if (!RunCommOp(*get, AccessCode(), 2 * Count + 4, &Answer, GetRequest(Address, Count)))
        return false;
    StepProgress(Counter, 1, Total);
    return true;
}

bool TModTransmitForm::ReadMemory(QStringList& List, int First, int Last) {
    TOperation operation(this);
    Shell->EscRequested = false;
    HideProgress();
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get) || !PreOperationCheck()) return false;
    ShowCanBreak(true);
    bool ok = true;
    // Zeros stand in for the addresses below First, so that the byte of address n sits at
    // character 2 * n, as ImageToList expects. Rows below First therefore decode from zeros.
    QString image(2 * First, u'0');
    {
        TBusyCursor cursor;
        const int size = MemoryMap.BlockSize;
        // For addresses 0 to 99 and blocks of 32 this gives 99 / 32 + 1 = 4 blocks, the last with
        // min(32, 99 - 96 + 1) = 4 bytes. BlockSize must not be 0.
        const int blocks = (Last - First) / size + 1;
        int counter = 0;
        for (int k = 0; k < blocks && ok; ++k) {
            const int address = First + k * size;
            const int count = std::min(size, Last - address + 1);
            QString answer;
            ok = ReadBlock(address, count, answer, counter, blocks);
            if (ok) image += answer.mid(4);
        }
    }
    ShowCanBreak(false);
    HideProgress();
    // List is touched only after all blocks have arrived, so a broken transfer leaves it as it
    // was.
    if (!ok) return false;
    ShowStatus(S("Przetwarzanie danych..."), true);
    ImageToList(List, image);
    return true;
}

bool TModTransmitForm::WriteBlock(int Address, const QString& Hex, int& Counter, int Total) {
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set)) return false;
    // A skipped block counts as done and still moves the progress bar. If the dialect does not
    // skip, a request with the address alone is sent.
    const bool skip = Hex.isEmpty() && MAFDialect().SkipEmptyWriteBlocks;
    if (!skip && !RunCommOp(*set, AccessCode(), -1, nullptr,
                            HexDigits(static_cast<uint32_t>(Address), 4) + Hex))
        return false;
    StepProgress(Counter, 1, Total);
    return true;
}

// Sends the image block by block. First is both input and output: it moves on after a block
// succeeds, so after a failure it names the block to send next, and a second call with the same
// variable resumes there.
bool TModTransmitForm::WriteMemory(const QStringList& List, uint8_t Unused, bool SetClockFirst,
                                   int Last, int& First) {
    (void)Unused;
    TOperation operation(this);
    Shell->EscRequested = false;
    HideProgress();
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set) || !PreOperationCheck()) return false;
    ShowStatus(S("Przygotowanie danych..."), true);
    QString text;
    // The whole image is built again on a repeated call, so List has to stay the same between
    // attempts or the device ends up with a mixture.
    ListToImage(List, text);
    ShowStatus(S("Zestaw danych gotowy do transmisji."), false);
    const int size = MemoryMap.BlockSize;
    // Counts what is left from First. If all was sent before, First is Last + 1; with blocks of
    // more than one byte the division goes to zero and one pass remains, with count 0 and an empty
    // text.
    const int blocks = (Last - First) / size + 1;
    ShowCanBreak(true);
    // When the clock cannot be set, ok starts as False and no block is sent.
    bool ok = !SetClockFirst || SyncClockIfSupported();
    int counter = 0;
    for (int k = 0; k < blocks && ok; ++k) {
        const int count = std::min(size, Last - First + 1);
        // Short or empty where the image ends earlier: nothing past it is written.
        ok = WriteBlock(First, text.mid(2 * First, 2 * count), counter, blocks);
        if (ok) First += count;
    }
    ShowCanBreak(false);
    HideProgress();
    return ok;
}

// Writes the Windows-1250 bytes of Text, one per character, with no length byte, terminator or
// padding. The length is not checked against a field, so the caller must cut the text first.
bool TModTransmitForm::WriteMemoryText(int Address, const QString& Text) {
    TOperation operation(this);
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set)) return false;
    if (!TextWriteCheck()) return false;
    return RunCommOp(*set, AccessCode(), -1, nullptr,
                     HexDigits(static_cast<uint32_t>(Address), 4) + HexOfBytes(ToWin1250(Text)));
}

// Length is in bytes. The silent path leaves the log and m_error alone, so a failed read there
// does not make FinishSession reopen the window. Text changes on success alone.
bool TModTransmitForm::ReadMemoryText(int Address, int Length, bool Logged, QString& Text) {
    TOperation operation(this);
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get) || !IsConnected()) return false;
    const QString data = GetRequest(Address, Length);
    const int ansLen = 2 * Length + 4;
    QString answer;
    bool ok = false;
    if (Logged) {
        ok = RunCommOp(*get, AccessCode(), ansLen, &answer, data);
    } else {
        // Silent: no log, no cursor, no break check, no pause.
        std::string raw;
        ok = CallSession(*get, ToWin1250(AccessCode()).toStdString(), ansLen, 0,
                         data.toLatin1().toStdString(), &raw) == MAResult::OK;
        answer = QString::fromLatin1(raw.data(), static_cast<int>(raw.size()));
    }
    if (ok) Text = FromWin1250(BytesOfHex(answer, 4, Length));
    return ok;
}

bool TModTransmitForm::CompareMemory(int Address, const QString& Text) {
    QString read;
    // One character is one byte in Windows-1250, so the text's size serves as the number of bytes
    // to read. A failed read counts as a difference.
    return ReadMemoryText(Address, static_cast<int>(Text.size()), false, read) && read == Text;
}

// The bytes go out lowest first: 0x12345678 at address 0x0010 is sent as "0010" followed by
// "78563412".
bool TModTransmitForm::WriteDWord(uint32_t Value, int Address) {
    TOperation operation(this);
    const TCommOpRec* set = nullptr;
    if (!PreOperationCheck() || !HasOp(osSet, &set)) return false;
    QString data = HexDigits(static_cast<uint32_t>(Address), 4);
    for (int i = 0; i < 4; ++i)
        data += HexDigits((Value >> (8 * i)) & 0xFF, 2);
    return RunCommOp(*set, AccessCode(), -1, nullptr, data);
}

// ---- clock ----------------------------------------------------------------------------------

void TModTransmitForm::bbGetTimeClick() {
    // Clicks can arrive while another operation processes messages; starting a second session
    // inside the first is refused here, as in the other button handlers.
    if (OperationRunning()) return;
    TOperation operation(this);
    Shell->EscRequested = false;
    const TCommOpRec* op = nullptr;
    if (!HasOp(osGetTime, &op)) return;
    HideProgress();
    if (!PreOperationCheck()) return;
    QString answer;
    if (RunCommOp(*op, AccessCode(), -1, &answer, QString())) ShowDeviceTime(answer);
}

// Holds no TOperation of its own: bbSetTimeClick refuses to start while an operation is running
// and would then return without doing anything.
void TModTransmitForm::bbSynchronizeClick() {
    if (OperationRunning()) return;
    Shell->EscRequested = false;
    bbSetTimeClick();
}

void TModTransmitForm::bbSetTimeClick() {
    if (OperationRunning()) return;
    TOperation operation(this);
    HideProgress();
    QString text;
    if (PreOperationCheck() && SetClockToNow(text)) ShowDeviceTime(text);
}

bool TModTransmitForm::SetClockToNow(QString& Text) {
    TOperation operation(this);
    const TCommOpRec* op = nullptr;
    if (!HasOp(osSetTime, &op)) return false;
    // Text is filled before the request goes out, so it holds the time even when the write fails.
    // Callers use it on success alone.
    EncodeDeviceTime(TransmitClock().Now(), Text);
    return RunCommOp(*op, AccessCode(), -1, nullptr, Text);
}

bool TModTransmitForm::SyncClockIfSupported() {
    QString text;
    // A device without a clock counts as synchronised; otherwise WriteMemory could not send
    // anything to it.
    return (DeviceRecord.Capabilities & CAP_CLOCK) ? SetClockToNow(text) : true;
}

// Expects twelve digits, year to second, two each: "240315093000" is shown as "2024-03-15,
// 09:30:00". A short answer or a character that is no digit makes the month 0, which marks the
// date as invalid for ShowClockParts.
void TModTransmitForm::ShowDeviceTime(const QString& Answer) {
    bool ok = Answer.size() >= 12;
    int part[6] = {};
    for (int i = 0; i < 6 && ok; ++i) {
        const QString digits = Answer.mid(2 * i, 2);
        ok = digits[0].isDigit() && digits[1].isDigit();
        part[i] = digits.toInt();
    }
    part[0] += 2000;
    if (!ok) part[1] = 0; // no date: the box
    if (!ShowClockParts(part)) return;
    edCzas->setText("20" + Answer.mid(0, 2) + "-" + Answer.mid(2, 2) + "-" + Answer.mid(4, 2) +
                    ", " + Answer.mid(6, 2) + ":" + Answer.mid(8, 2) + ":" + Answer.mid(10, 2));
}

// Produces the same layout that ShowDeviceTime takes apart, so bbSetTimeClick can show the text it
// has just sent.
void TModTransmitForm::EncodeDeviceTime(TDateTime Value, QString& Text) {
    Text = ToQDateTime(Value).toString(QStringLiteral("yyMMddHHmmss"));
}

// ---- events ---------------------------------------------------------------------------------

bool TModTransmitForm::GetEventCount(uint16_t& Count) {
    TOperation operation(this);
    const TCommOpRec* op = nullptr;
    if (!HasOp(osGetEvCnt, &op) || !PreOperationCheck()) return false;
    QString answer;
    if (!RunCommOp(*op, AccessCode(), -1, &answer, QString())) return false;
    // The count arrives high byte first: "0102" is 1 * 256 + 2 = 258.
    Count = static_cast<uint16_t>(GetHexByte(answer, 0) * 256 + GetHexByte(answer, 1));
    return true;
}

void TModTransmitForm::bbGetEventCntClick() {
    if (OperationRunning()) return;
    TOperation operation(this);
    Shell->EscRequested = false;
    HideProgress();
    uint16_t count = 0;
    if (GetEventCount(count)) edEventCnt->setText(QString::number(count));
}

void TModTransmitForm::bbGetEventsClick() {
    if (OperationRunning()) return;
    TOperation operation(this);
    Shell->EscRequested = false;
    if (rgEvCount->ItemIndex() == 1)
        DownloadEvents(static_cast<int>(edEvCount->Value()));
    else
        DownloadAllEvents();
}

void TModTransmitForm::rgEvCountClick() {
    edEvCount->setVisible(rgEvCount->ItemIndex() == 1);
}

// Reads the count first to show it, then passes it on as the limit. DownloadEvents asks the device
// again and takes the smaller value, so a change between the two reads does no harm.
bool TModTransmitForm::DownloadAllEvents() {
    TOperation operation(this);
    ShowCanBreak(true);
    uint16_t count = 0;
    const bool ok = GetEventCount(count);
    ShowCanBreak(false);
    if (!ok) return false;
    edEventCnt->setText(QString::number(count));
    show();
    ProcessMessages();
    return DownloadEvents(count);
}

bool TModTransmitForm::HasEventFunction() const {
    return MemoryMap.EventDescFunc != nullptr;
}

QStandardItemModel* TModTransmitForm::EventTable() {
    return taEvents;
}

void TModTransmitForm::ClearEventRows() {
    taEvents->removeRows(0, taEvents->rowCount());
    // The slot list belongs to the rows: left over, it would make EndEventRows read numbers for
    // events no longer shown.
    m_usedSlots.clear();
}

void TModTransmitForm::AddEventRows(const uint8_t* Event, bool HasClock) {
    // Codes 0x24 and 0x25 name a phone slot in their second byte, counted from 1.
    int numIdx = -1;
    if (Event[0] == 0x24 || Event[0] == 0x25) {
        // A second byte of 0 gives -1, which means no slot. An index of PhoneSlots or more stays
        // in the row, but no number is read for it.
        numIdx = Event[1] - 1;
        if (numIdx >= 0 && numIdx < DeviceCounts.PhoneSlots && !m_usedSlots.contains(numIdx))
            m_usedSlots.append(numIdx);
    }
    QString text;
    MemoryMap.EventDescFunc(Event, 0, HasClock, text);
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    auto* index = new QStandardItem;
    index->setData(numIdx, Qt::DisplayRole);
    taEvents->appendRow({new QStandardItem(text), index});
}

void TModTransmitForm::EndEventRows() {
    // The numbers of the named slots come from the device's current configuration.
    std::sort(m_usedSlots.begin(), m_usedSlots.end());
    const TCommOpRec* get = nullptr;
    QStringList numbers;
    if (!m_usedSlots.isEmpty() && HasOp(osGet, &get)) {
        int counter = 0;
        StepProgress(counter, 0, static_cast<int>(m_usedSlots.size()));
        // DecodeField reads at the row's absolute address, so the few bytes received are placed in
        // a buffer as large as the whole image.
        std::vector<uint8_t> scratch(ImageSize, 0);
        for (const int slot : m_usedSlots) {
            const QString name = QStringLiteral("edStacja") + QString::number(slot + 1);
            const auto row = std::find_if(DataRecs.cbegin(), DataRecs.cend(),
                                          [&name](const TDataRec& r) { return r.Name == name; });
            // A slot without a table row gets length 0 and is passed over by the test below,
            // though its progress step is still counted.
            const int length = row == DataRecs.cend() ? 0 : row->Param2;
            // The field must fit in one read block, in a one-byte length and inside the image;
            // otherwise the scratch copy would run past its end.
            if (length >= 1 && length <= std::min(MemoryMap.BlockSize, 255) &&
                row->Address + length <= ImageSize) {
                QString answer;
                if (RunCommOp(*get, AccessCode(), 2 * length + 4, &answer,
                              GetRequest(row->Address, length))) {
                    const QByteArray bytes = BytesOfHex(answer, 4, length);
                    std::copy(bytes.cbegin(), bytes.cend(), scratch.begin() + row->Address);
                    DecodeField(numbers, scratch.data(), *row);
                }
            }
            StepProgress(counter, 1, static_cast<int>(m_usedSlots.size()));
        }
    }
    for (int r = 0; r < taEvents->rowCount(); ++r) {
        const int numIdx = taEvents->item(r, 1)->data(Qt::DisplayRole).toInt();
        if (numIdx < 0) continue;
        // Slot index 2 looks up "edStacja3". If its read failed or the field is empty, the event
        // keeps its text without a number in brackets.
        const QString number = GetValueStr(
            numbers, QStringLiteral("edStacja") + QString::number(numIdx + 1), QString());
        if (!number.isEmpty())
            taEvents->item(r, 0)->setText(taEvents->item(r, 0)->text() + " [" + number + "]");
    }
    Sleep(kEventListPause);
}

// Fetches up to Count events, turns them into table rows and shows the list modally. A failed
// request ends the loop, but the rows already received are still shown and the result is True.
// False is returned when the work could not start.
bool TModTransmitForm::DownloadEvents(int Count) {
    TOperation operation(this);
    if (!HasEventFunction()) {
        ShowError(S("Nie określono funkcji opisu zdarzeń."));
        return false;
    }
    const TCommOpRec* op = nullptr;
    uint16_t stored = 0;
    if (!HasOp(osGetEvent, &op) || !GetEventCount(stored)) return false;
    const int n = std::max(0, std::min<int>(Count, stored));
    const int perBlock = std::max(1, MemoryMap.EventsPerBlock);
    const int size = MemoryMap.EventSize;
    // Toward zero: no events and one per request sends nothing.
    const int blocks = (n - 1) / perBlock + 1;
    // Answers to requests for several events carry one more byte, the number of records, which
    // EventsInAnswer reads as the third byte.
    const int header = perBlock > 1 ? 3 : 2; // bytes
    if (!PreOperationCheck()) return false;
    ClearEventRows();
    ShowCanBreak(true);
    int counter = 0;
    StepProgress(counter, 0, blocks);
    const bool hasClock = DeviceRecord.Capabilities & CAP_CLOCK;
    for (int k = 0; k < blocks; ++k) {
        // With 20 events and 8 per request there are three requests, for 8, 8 and 4 events. Their
        // texts are "000008", "000808" and "001004": start index, then number wanted.
        const int wanted = std::min(n - k * perBlock, perBlock);
        QString request = HexDigits(static_cast<uint32_t>(k * perBlock), 4);
        if (perBlock > 1) request += HexDigits(static_cast<uint32_t>(wanted), 2);
        QString answer;
        if (!RunCommOp(*op, AccessCode(), size * wanted * 2 + header * 2, &answer, request)) break;
        const QByteArray bytes = BytesOfHex(answer, 0, static_cast<int>(answer.size() / 2));
        // No more records than the device claims, than were asked for, or than arrived.
        const int records = EventsInAnswer(bytes, perBlock, header, size, wanted);
        for (int j = 0; j < records; ++j)
            AddEventRows(reinterpret_cast<const uint8_t*>(bytes.constData()) + header + j * size,
                         hasClock);
        StepProgress(counter, 1, blocks);
    }
    ShowCanBreak(false);
    EndEventRows();
    QStandardItemModel* table = EventTable();
    T_FEvents list(this);
    list.dgEvents->setModel(table);
    list.dgEvents->setShowGrid(true);
    list.dgEvents->horizontalHeader()->show();
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->headerData(c, Qt::Horizontal, EventFieldNameRole).toString() == u"NumIdx")
            list.dgEvents->setColumnHidden(c, true);
    if (list.laSBNumbers) list.laSBNumbers->show();
    if (table->rowCount() > 0) list.dgEvents->selectRow(0);
    TransmitModalRunner()(&list);
    // The table belongs to this window and outlives the list, so it is detached before its rows
    // are removed.
    list.dgEvents->setModel(nullptr);
    HideProgress();
    table->removeRows(0, table->rowCount());
    return true;
}

// ---- status ---------------------------------------------------------------------------------

void TModTransmitForm::ClearDeviceStatus() {
    // Battery, mains, panel power and handset keep their texts until the next parse.
    for (QString* f : {&Status.GsmLevel, &Status.GsmMaxLevel, &Status.OwnIP, &Status.IMEI,
                       &Status.Inputs, &Status.Outputs, &Status.Arming, &Status.ConnectionKind})
        f->clear();
    Status.Valid = false;
}

// The first 37 characters have fixed places: level and maximum as two hex digits each, 15 for the
// address, 15 for the IMEI and 3 for the battery, where "126" becomes "12,6". The rest depends on
// Counts: with 8 inputs and 2 outputs the inputs start at 37 and the outputs at 45. A short answer
// gives empty texts, yet Valid is still set.
void ParseStatusAnswer(const QString& Answer, const RDeviceCounts& Counts, RStatus& Status) {
    bool ok = false;
    const int level = Answer.mid(0, 2).toInt(&ok, 16);
    if (ok) {
        Status.GsmLevel = QString::number(level);
        const int max = Answer.mid(2, 2).toInt(&ok, 16);
        if (ok) Status.GsmMaxLevel = QString::number(max);
    }
    Status.OwnIP = Answer.mid(4, 15);
    Status.IMEI = Answer.mid(19, 15);
    const QString battery = Answer.mid(34, 3);
    Status.Battery = battery.isEmpty() ? QString() : battery.left(2) + u',' + battery.mid(2, 1);
    int pos = 37;
    // Takes the next Width characters and moves on. The calls below must stay in the order of the
    // answer, since each one begins where the last ended.
    const auto next = [&Answer, &pos](int Width) {
        const QString part = Answer.mid(pos, std::max(Width, 0));
        pos += std::max(Width, 0);
        return part;
    };
    Status.Inputs = next(Counts.Inputs);
    Status.Outputs = next(Counts.Outputs);
    // Without the feature flag the answer has no such character, so next is not called and the
    // following fields start one place earlier.
    Status.Arming = (Counts.FeatureFlags & 0x08) ? next(1) : QString();
    Status.Mains = next(1);
    Status.PanelPower = next(1);
    Status.HandsetOffHook = next(1);
    Status.Valid = true;
}

// With 8 per request, a 3-byte header, 10-byte records and 64 bytes received, (64 - 3) / 10 = 6
// whole records arrived. If 8 were claimed and wanted, the result is 6, so AddEventRows does not
// read past the answer.
int EventsInAnswer(const QByteArray& Bytes, int PerBlock, int Header, int Size, int Wanted) {
    const int claimed = PerBlock > 1 ? (Bytes.size() > 2 ? static_cast<uint8_t>(Bytes[2]) : 0) : 1;
    const int arrived = Size > 0 ? std::max(0, static_cast<int>(Bytes.size()) - Header) / Size : 0;
    return std::max(0, std::min({claimed, Wanted, arrived}));
}

void TModTransmitForm::ParseDeviceStatus(const QString& Answer) {
    ParseStatusAnswer(Answer, DeviceCounts, Status);
    Status.ConnectionKind = IsLocal() ? S("Połączenie lokalne") : S("Połączenie sieciowe");
    PostToEditor(kStatusChanged);
}

bool TModTransmitForm::ReadStatus(QString& Answer, bool Logged) {
    TOperation operation(this);
    Shell->EscRequested = false;
    HideProgress();
    const TCommOpRec* op = nullptr;
    // A device without a status operation is no failure: Answer stays as it was, and ReadVersion
    // can still succeed.
    if (!HasOp(osGetStatus, &op)) return true;
    if (Logged) return RunCommOp(*op, AccessCode(), -1, &Answer, QString());
    std::string raw;
    const bool ok = CallSession(*op, ToWin1250(AccessCode()).toStdString(), op->AnsLen, 0,
                                std::string(), &raw) == MAResult::OK;
    if (ok) Answer = QString::fromLatin1(raw.data(), static_cast<int>(raw.size()));
    return ok;
}

bool TModTransmitForm::RefreshStatus(bool Logged) {
    // Cleared before the read, so a failed one leaves Valid False instead of showing old values as
    // current.
    ClearDeviceStatus();
    QString answer;
    if (!ReadStatus(answer, Logged)) return false;
    ParseDeviceStatus(answer);
    return true;
}

void TModTransmitForm::Button1Click() {
    if (OperationRunning()) return;
    TOperation operation(this);
    TBusyCursor cursor;
    // The version read also refreshes Status, which the lines below print. Fields the device did
    // not send are empty, and the later ones are then left out of the log.
    if (!ReadVersion(true)) return;
    const auto yesNo = [](const QString& c) { return c == u"1" ? S("Tak") : S("Nie"); };
    ShowStatus(S("*** Stan urządzenia: ***"), true);
    ShowStatus(S("Poziom sygnału GSM: ") + Status.GsmLevel, true);
    ShowStatus(S("Maks. poziom sygnału GSM: ") + Status.GsmMaxLevel, true);
    ShowStatus(S("IP własne: ") + Status.OwnIP, true);
    ShowStatus(S("IMEI: ") + Status.IMEI, true);
    ShowStatus(S("Napięcie akumulatora: ") + Status.Battery, true);
    ShowStatus(S("Stan wejść: ") + Status.Inputs, true);
    if (!Status.Outputs.isEmpty()) ShowStatus(S("Stan wyjść: ") + Status.Outputs, true);
    if (!Status.Arming.isEmpty()) ShowStatus(S("Stan uzbrojenia: ") + Status.Arming, true);
    if (!Status.Mains.isEmpty())
        ShowStatus(S("Zasilanie główne: ") + (Status.Mains == u"1" ? S("OK") : S("Brak")), true);
    if (!Status.PanelPower.isEmpty())
        ShowStatus(S("Zasilanie centralki: ") + yesNo(Status.PanelPower), true);
    if (!Status.HandsetOffHook.isEmpty())
        ShowStatus(S("Słuchawka podniesiona: ") + yesNo(Status.HandsetOffHook), true);
}

// ---- program-level operations ---------------------------------------------------------------

bool OpenTransmitForm(uint16_t ProtocolId, TConnectionParams Params, bool ShowWindow,
                      const TTransmitFormClass& WindowClass, QString* ConfigId, int IdLength,
                      int IdAddress, const TAccessCodeProvider& Provider, QObject* Editor) {
    // The old window goes first, because the constructor of the new one takes over TransmitForm.
    FreeTransmitForm();
    TModTransmitForm* window = WindowClass ? WindowClass() : new TModTransmitForm();
    window->Editor = Editor;
    window->ShowSessionWindow(false, false);
    // Needed before OpenConnection, whose log and later sessions ask the provider for the code.
    window->AccessCodeProvider = Provider;
    bool ok = window->OpenConnection(ProtocolId, Params);
    if (ok && ConfigId && IdLength != 0) {
        QString id;
        if (window->ReadMemoryText(IdAddress, IdLength, true, id)) {
            *ConfigId = id;
        } else {
            // OpenConnection ends its own failed sessions; a failed identifier read happens after
            // it returned, so the link and the session are ended here.
            window->Disconnect();
            window->FinishSession();
            ok = false;
        }
    }
    if (!ok) {
        delete window;
        return false;
    }
    if (ShowWindow)
        window->FinishSession();
    else
        window->hide();
    // Starts once the link is up, the identifier is read and the window is put away.
    // FreeTransmitForm calls StopWork as the counterpart.
    window->StartWork();
    return true;
}

void FreeTransmitForm() {
    TModTransmitForm* window = TransmitForm;
    if (!window) return;
    if (window->IsConnected()) {
        TBusyCursor cursor;
        // The work is stopped while the library is still bound; Disconnect then unloads it, and
        // Release comes last because it may schedule the deletion.
        window->StopWork();
        window->Disconnect();
    }
    window->Release();
}

bool TransmitFormConnected() {
    return TransmitForm && TransmitForm->Protocol.Handle != nullptr;
}
