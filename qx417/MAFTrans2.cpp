/*
 * Drives a session with a transmitter through a loaded protocol library and shows it in a dialog.
 * OpenTransmitForm creates the window, opens the link, checks the device and starts supervision;
 * FreeTransmitForm takes it all down. Memory, clock and event operations go through RunCommOp,
 * which logs them, while a timer polls the device status in two halves, a send and a later reply.
 * Both use one link, so m_busy, m_pollPending and g_checking keep them apart, and an operation
 * first waits for a pending poll. Esc just sets a flag that is looked at between exchanges.
 */
#include "MAFTrans2.h"

#include "QX417Messages.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ProtTools.h"
#include "foundation/mSimples.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

// The window in use, or null. The constructor sets it, and FreeTransmitForm clears it before the
// window is really deleted.
TModTransmitForm* TransmitForm = nullptr;

namespace {

// Result codes of the memory-access family used here.
constexpr int kResultOK = 0;
// The reply to a status poll is still awaited; PollStatusReply keeps the poll open on this code
// until its deadline.
constexpr int kNothingYet = 2;
constexpr int kUserBreak = 6;
constexpr int kBadArguments = 8;
constexpr int kWrongCode = 14;

// Session flags of the link supervision.
constexpr int kSendOnly = 0x02;
// StartStatusPoll passes kSendOnly and takes no answer; PollStatusReply passes this flag later to
// collect it.
constexpr int kPollReply = 0x04;
constexpr int kAnyLength = 0x10;

// The gap before the next status poll, counted from the last poll sent or the last successful
// operation.
constexpr int kCheckPeriodSeconds = 5;
// TDateTime counts in days, so a second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;

const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);

const char* const kPortSection = "Port";

// The pause after a wrong access code, in ms (0: none yet).
int g_backoff = 0;
// Keeps CheckLink from nesting.
bool g_checking = false;

TTransmitClock DefaultClock() {
    TTransmitClock c;
    // A negative wait is raised to 0, because the cast to unsigned would turn it into an enormous
    // one.
    c.Sleep = [](int Ms) { QThread::msleep(static_cast<unsigned long>(std::max(Ms, 0))); };
    c.NowUTC = [] { return ::NowUTC(); };
    c.Now = [] {
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), now.timeSpec());
        return static_cast<TDateTime>(epoch.msecsTo(now)) / 86400000.0;
    };
    return c;
}

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// A control carrying its name.
template <typename W, typename... Args> W* Named(const char* Name, Args&&... Arguments) {
    auto* w = new W(std::forward<Args>(Arguments)...);
    w->setObjectName(QString::fromLatin1(Name));
    return w;
}

// Clears a flag however the scope ends.
struct FlagGuard {
    // The flag ends up false, not at its earlier value, so two guards must not be nested on one
    // flag. CheckLink returns before it creates a second one.
    explicit FlagGuard(bool& Flag) : m_flag(Flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    bool& m_flag;
};

QString HexOfBytes(const QByteArray& Bytes) {
    QString out;
    // The cast to uint8_t comes first: where char is signed, byte 0xB9 would otherwise widen to
    // FFFFFFB9 and give eight digits.
    for (const char c : Bytes)
        out += HexDigits(static_cast<uint8_t>(c), 2);
    return out;
}

// From counts hex digits but Count counts bytes: with From 4, the first byte comes from digits 4
// and 5.
QByteArray BytesOfHex(const QString& Text, int From, int Count) {
    QByteArray out;
    for (int i = 0; i < Count; ++i)
        out += static_cast<char>(GetHexByte(Text.mid(From), i));
    return out;
}

// Date-time value (days since 1899-12-30) to a date and time.
QDateTime ToQDateTime(TDateTime Value) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // The cast cuts off the fraction, so half a millisecond is added away from zero first: 1000.7
    // becomes 1001, and -1000.7 becomes -1001.
    return epoch.addMSecs(static_cast<qint64>(Value * 86400000.0 + (Value >= 0 ? 0.5 : -0.5)));
}

struct TEventField {
    const char* Name;
    const char* Label;
};
// Sets the column order of taEvents. EventItems lists the texts of a row by position, so both must
// change together.
const TEventField kEventFields[] = {
    {"ID", "ID"},         {"DataCzas", "Data/Czas"}, {"Partycja", "Partycja/APN"},
    {"Opis", "Opis"},     {"Zrodlo", "Źródło"},      {"Konfiguracja", "Konfig./Nr porz."},
    {"Kod", "Kod"},       {"NrTel", "Nr telefonu"},  {"Kategoria", "Kategoria"},
    {"Status", "Status"},
};

QList<QStandardItem*> EventItems(const TEventRow& Row) {
    const QString texts[] = {Row.ID,        Row.DataCzas,     Row.Partycja, Row.Opis,
                             Row.Zrodlo,    Row.Konfiguracja, Row.Kod,      Row.NrTel,
                             Row.Kategoria, Row.Status};
    QList<QStandardItem*> items;
    for (const QString& t : texts)
        items << new QStandardItem(t);
    return items;
}

} // namespace

// Created on first use and handed out by reference, so a caller can replace the sleep and time
// functions; ResetTransmitClock brings the defaults back.
TTransmitClock& TransmitClock() {
    static TTransmitClock clock = DefaultClock();
    return clock;
}

void ResetTransmitClock() {
    TransmitClock() = DefaultClock();
}

// The session window and the event list run modally through this replaceable function, which by
// default calls exec.
TModalRunner& TransmitModalRunner() {
    static TModalRunner runner = [](QDialog* Window) { return Window->exec(); };
    return runner;
}

// Digits is a minimum width, not a limit: 0x1F with 4 digits gives 001F, but 0x12345 keeps all
// five.
QString HexDigits(uint32_t Value, int Digits) {
    return QString::number(Value, 16).toUpper().rightJustified(Digits, QLatin1Char('0'));
}

// ---- window life ----------------------------------------------------------------------------

TModTransmitForm::TModTransmitForm() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ModTransmitForm"));
    setWindowTitle(S("Transmisja"));
    resize(444, 545);
    BuildLayout();
    // FormCreate
    txSMS->hide();
    txRestart->hide();
    TransmitForm = this;
    edEvCount->SetValue(
        SettingsFile().ReadInteger(QString::fromLatin1(kPortSection), QStringLiteral("Events"), 0));
    rgEvCount->SetItemIndex(1);
    const QDateTime now = ToQDateTime(TransmitClock().Now());
    edDate->setDate(now.date());
    edHour->SetValue(now.time().hour());
    edMinute->SetValue(now.time().minute());
    edSecond->SetValue(now.time().second());
    gbTime->setVisible(DeviceRecord.Capabilities & CAP_CLOCK);
    gbEvents->setVisible(DeviceRecord.Capabilities & CAP_EVENTS);
    m_lamp = palette().color(QPalette::Button);
    // The filter sits on the application, so eventFilter sees Esc whichever child of the window
    // has the focus. The destructor must take it off again.
    qApp->installEventFilter(this);
}

TModTransmitForm::~TModTransmitForm() {
    qApp->removeEventFilter(this);
    UnbindProtLibrary(Protocol);
    // After FreeTransmitForm a newer window may already be registered here, and its pointer must
    // survive the late deletion of this one.
    if (TransmitForm == this) TransmitForm = nullptr;
}

// Creates the controls from top to bottom and connects their signals at the end, when all of them
// exist. Qt parents own them, so nothing is deleted by hand. The lamp and the progress bar start
// hidden until StartSupervision and StepProgress show them.
void TModTransmitForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);

    paDevProto = Named<QWidget>("paDevProto", this);
    edProtocol = Named<QLabel>("edProtocol", paDevProto);
    (new QHBoxLayout(paDevProto))->addWidget(edProtocol);
    paDevProto->hide();
    root->addWidget(paDevProto);

    gbVersion = Named<QGroupBox>("gbVersion", S("Wersja urządzenia"), this);
    edVer = Named<QLineEdit>("edVer", gbVersion);
    edVer->setReadOnly(true);
    bbGetVer = Named<QPushButton>("bbGetVer", S("Odczytaj"), gbVersion);
    bbGetVer->hide();
    auto* verRow = new QHBoxLayout(gbVersion);
    verRow->addWidget(edVer);
    verRow->addWidget(bbGetVer);
    root->addWidget(gbVersion);

    gbGetStatus = Named<QGroupBox>("gbGetStatus", this);
    Button1 = Named<QPushButton>("Button1", S("Odczytaj stan"), gbGetStatus);
    (new QHBoxLayout(gbGetStatus))->addWidget(Button1);
    root->addWidget(gbGetStatus);

    gbTime = Named<QGroupBox>("gbTime", S("Czas"), this);
    edCzas = Named<QLineEdit>("edCzas", gbTime);
    edCzas->setReadOnly(true);
    bbGetTime = Named<QPushButton>("bbGetTime", S("Odczytaj"), gbTime);
    bbSynchronize = Named<QPushButton>("bbSynchronize", S("Ustaw wg komputera"), gbTime);
    bbSetTime = Named<QPushButton>("bbSetTime", S("Ustaw"), gbTime);
    bbSetTime->setEnabled(false);
    bbSetTime->hide();
    edDate = Named<QDateEdit>("edDate", gbTime);
    edHour = Named<TSpinEdit>("edHour", gbTime);
    edHour->SetRange(0, 23);
    edMinute = Named<TSpinEdit>("edMinute", gbTime);
    edMinute->SetRange(0, 59);
    edSecond = Named<TSpinEdit>("edSecond", gbTime);
    edSecond->SetRange(0, 59);
    auto* timeBox = new QVBoxLayout(gbTime);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(edCzas);
    timeRow->addWidget(bbGetTime);
    timeRow->addWidget(bbSynchronize);
    timeRow->addWidget(bbSetTime);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(edDate);
    setRow->addWidget(edHour);
    setRow->addWidget(edMinute);
    setRow->addWidget(edSecond);
    timeBox->addLayout(timeRow);
    timeBox->addLayout(setRow);
    root->addWidget(gbTime);

    gbEvents = Named<QGroupBox>("gbEvents", S("Zdarzenia"), this);
    bbGetEventCnt = Named<QPushButton>("bbGetEventCnt", S("Liczba zdarzeń"), gbEvents);
    edEventCnt = Named<QLineEdit>("edEventCnt", gbEvents);
    edEventCnt->setReadOnly(true);
    bbGetEvents = Named<QPushButton>("bbGetEvents", S("Pobierz zdarzenia"), gbEvents);
    rgEvCount = Named<TRadioGroup>("rgEvCount", gbEvents);
    rgEvCount->SetItems({S("Wszystkie"), S("Ostatnie")});
    edEvCount = Named<TSpinEdit>("edEvCount", gbEvents);
    edEvCount->SetIncrement(5);
    edEvCount->SetRange(5, MemoryMap.EventCapacity);
    auto* evBox = new QGridLayout(gbEvents);
    evBox->addWidget(bbGetEventCnt, 0, 0);
    evBox->addWidget(edEventCnt, 0, 1);
    evBox->addWidget(bbGetEvents, 1, 0);
    evBox->addWidget(rgEvCount, 1, 1);
    evBox->addWidget(edEvCount, 1, 2);
    root->addWidget(gbEvents);

    paStatus = Named<QWidget>("paStatus", this);
    auto* statusBox = new QVBoxLayout(paStatus);
    txRestart = Named<QLabel>("txRestart", paStatus);
    txRestart->setAlignment(Qt::AlignCenter);
    txRestart->setWordWrap(true);
    txRestart->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    txSMS = Named<QLabel>("txSMS", paStatus);
    txSMS->setAlignment(Qt::AlignCenter);
    txSMS->setWordWrap(true);
    txSMS->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    txSMS->setText(S("Wyślij do nadajnika SMS o treści: kod dostępu (4 znaki) i \"DWL1\" lub "
                     "\"DWL2\" - numer adresu IP zapisanego w nadajniku, zgodnego z adresem "
                     "komputera."));
    taStatus = new QStandardItemModel(0, 1, this);
    taStatus->setHeaderData(0, Qt::Horizontal, S("Zdarzenie"));
    // The field name is kept beside the visible heading under its own role, as for the columns of
    // taEvents.
    taStatus->setHeaderData(0, Qt::Horizontal, QStringLiteral("Status"), EventFieldNameRole);
    RxDBGrid1 = Named<QTableView>("RxDBGrid1", paStatus);
    RxDBGrid1->setModel(taStatus);
    RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    RxDBGrid1->verticalHeader()->hide();
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txCanBreak = Named<QLabel>(
        "txCanBreak", S("Aby zgłosić żądanie przerwania transmisji wciśnij klawisz \"Esc\""),
        paStatus);
    txCanBreak->hide();
    statusBox->addWidget(txRestart);
    statusBox->addWidget(txSMS);
    statusBox->addWidget(RxDBGrid1);
    statusBox->addWidget(txCanBreak);
    root->addWidget(paStatus, 1);

    paBottom = Named<QWidget>("paBottom", this);
    auto* bottom = new QHBoxLayout(paBottom);
    paIndicator = Named<QWidget>("paIndicator", paBottom);
    paIndicator->setToolTip(S("Stan komunikacji z nadajnikiem"));
    shIndicator = Named<QLabel>("shIndicator", paIndicator);
    shIndicator->setFixedSize(16, 16);
    (new QHBoxLayout(paIndicator))->addWidget(shIndicator);
    paIndicator->hide();
    paProgress = Named<QWidget>("paProgress", paBottom);
    ProgressBar = Named<QProgressBar>("ProgressBar", paProgress);
    laPacket = Named<QLabel>("laPacket", paProgress);
    auto* progress = new QHBoxLayout(paProgress);
    progress->addWidget(ProgressBar, 1);
    progress->addWidget(new QLabel(S("Pakiet:"), paProgress));
    progress->addWidget(laPacket);
    paProgress->hide();
    bbClose = Named<QPushButton>("bbClose", S("&Zamknij"), paBottom);
    bottom->addWidget(paIndicator);
    bottom->addWidget(paProgress, 1);
    bottom->addWidget(bbClose);
    root->addWidget(paBottom);

    taEvents = new QStandardItemModel(0, static_cast<int>(std::size(kEventFields)), this);
    for (int c = 0; c < static_cast<int>(std::size(kEventFields)); ++c) {
        taEvents->setHeaderData(c, Qt::Horizontal, S(kEventFields[c].Label));
        taEvents->setHeaderData(c, Qt::Horizontal, S(kEventFields[c].Name), EventFieldNameRole);
    }

    Timer = Named<QTimer>("Timer", this);

    connect(Timer, &QTimer::timeout, this, &TModTransmitForm::TimerTimer);
    connect(bbGetTime, &QPushButton::clicked, this, &TModTransmitForm::bbGetTimeClick);
    connect(bbSetTime, &QPushButton::clicked, this, &TModTransmitForm::bbSetTimeClick);
    connect(bbSynchronize, &QPushButton::clicked, this, &TModTransmitForm::bbSynchronizeClick);
    connect(bbGetEventCnt, &QPushButton::clicked, this, &TModTransmitForm::bbGetEventCntClick);
    connect(bbGetEvents, &QPushButton::clicked, this, &TModTransmitForm::bbGetEventsClick);
    connect(rgEvCount, &TRadioGroup::Clicked, this, &TModTransmitForm::rgEvCountClick);
    connect(bbGetVer, &QPushButton::clicked, this, &TModTransmitForm::bbGetVerClick);
    connect(bbClose, &QPushButton::clicked, this, &TModTransmitForm::bbCloseClick);
}

void TModTransmitForm::showEvent(QShowEvent* Event) {
    // Each showing starts without an error, so FinishSession reacts to failures that came after
    // the window was last shown.
    m_error = false;
    // Over a remote link the choice is locked on item 1, the last events, with their number taken
    // from edEvCount.
    rgEvCount->setEnabled(IsLocal());
    if (!rgEvCount->isEnabled()) rgEvCount->SetItemIndex(1);
    // The limit set in BuildLayout is refreshed from MemoryMap at each showing.
    edEvCount->SetMaxValue(MemoryMap.EventCapacity);
    QDialog::showEvent(Event);
}

void TModTransmitForm::done(int Result) {
    // FormClose: however the window closes, the event count is kept for the next time.
    try {
        SettingsFile().WriteInteger(QString::fromLatin1(kPortSection), QStringLiteral("Events"),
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

bool TModTransmitForm::eventFilter(QObject* Watched, QEvent* Event) {
    // FormKeyDown with key preview: Esc anywhere in the window asks for a break.
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == this &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        // BreakRequested puts the question later, when an operation gets that far. Returning true
        // swallows the key; QDialog would otherwise take Esc as a reject and close the window in
        // the middle of a transfer.
        m_esc = true;
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Tools decides which groups are visible, each still subject to what the device can do, and Modal
// decides how the window runs. With the default runner a modal call returns when the window has
// closed; the other form returns at once and leaves the window on top.
void TModTransmitForm::ShowSessionWindow(bool Tools, bool Modal) {
    // The status group is offered just when the operation table has an osGetStatus entry; the row
    // found is not needed here.
    const bool hasStatus = CommOpRecs.size() > 0 && [] {
        int row;
        return FindOperation(osGetStatus, row);
    }();
    gbTime->setVisible(Tools && (DeviceRecord.Capabilities & CAP_CLOCK));
    gbEvents->setVisible(Tools && (DeviceRecord.Capabilities & CAP_EVENTS));
    bbGetVer->setVisible(Tools);
    gbGetStatus->setVisible(Tools && hasStatus);
    bbClose->setVisible(Modal);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Tools) flags |= Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint;
    if (!Modal) flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a visible window, so it has to come before show or the modal run.
    setWindowFlags(flags);
    // CloseOnLinkLoss ends the window itself only while this is set.
    m_normalStyle = Modal;
    if (Modal) {
        // changeEvent pulls the window forward only while the result is 0, so the value of an
        // earlier run is cleared.
        setResult(0);
        TransmitModalRunner()(this);
    } else {
        show();
    }
}

// Hides the window and, after an error, brings it back modally so that the log can be read. With
// m_closing set the session is already being given up, and the log stays hidden. The new showing
// clears m_error through showEvent, so a second call does not bring the window back again.
void TModTransmitForm::FinishSession() {
    hide();
    if (m_error && !m_closing) {
        bbClose->show();
        Qt::WindowFlags flags = windowFlags() & ~Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
        m_normalStyle = true;
        setResult(0);
        TransmitModalRunner()(this);
    }
}

void TModTransmitForm::bbCloseClick() {
    // The hint about Esc also marks a running transfer: while it is visible, Close does nothing,
    // and the window stays until the transfer ends.
    if (txCanBreak->isVisible()) return;
    taStatus->removeRows(0, taStatus->rowCount());
    accept();
}

void TModTransmitForm::bbGetVerClick() {
    m_esc = false;
    HideProgress();
}

// ---- log, progress, lamp ---------------------------------------------------------------------

void TModTransmitForm::ShowStatus(const QString& Text, bool NewLine) {
    // Without NewLine the last line is replaced, so an operation's "..." line turns into its own
    // result. An empty log has no line to replace and gets a new one.
    if (NewLine || taStatus->rowCount() == 0) {
        taStatus->appendRow(new QStandardItem(Text));
    } else {
        taStatus->item(taStatus->rowCount() - 1)->setText(Text);
    }
    RxDBGrid1->scrollToBottom();
    if (isVisible()) raise();
    ProcessMessages();
}

QStringList TModTransmitForm::StatusLines() const {
    QStringList lines;
    for (int r = 0; r < taStatus->rowCount(); ++r)
        lines << taStatus->item(r)->text();
    return lines;
}

void TModTransmitForm::ShowCanBreak(bool Visible) {
    txCanBreak->setVisible(Visible);
}

void TModTransmitForm::HideProgress() {
    paProgress->hide();
}

// The counter belongs to the caller and is advanced here. A Step of 0 just shows the bar at its
// present place, as DownloadEvents does before its first block.
void TModTransmitForm::StepProgress(int& Counter, int Step, int Total) {
    paProgress->show();
    Counter += Step;
    ProgressBar->setMaximum(Total);
    ProgressBar->setValue(Counter);
    laPacket->setText(QString::number(Counter) + u'/' + QString::number(Total));
    paProgress->repaint();
    ProcessMessages();
}

void TModTransmitForm::SetIndicatorColour(const QColor& Colour) {
    m_lamp = Colour;
    shIndicator->setStyleSheet(QStringLiteral("background-color: %1;").arg(Colour.name()));
    if (Editor) {
        // The colour as the system stores it: red in the lowest byte.
        const intptr_t colour = Colour.red() | Colour.green() << 8 | Colour.blue() << 16;
        // sendEvent delivers before it returns, so an event on the stack is enough. For kRed the
        // value is 0x0000FF, for kLime 0x00FF00.
        TMessageEvent message(WM_SETLINKCOLOR, 0, colour);
        QCoreApplication::sendEvent(Editor, &message);
    }
}

void TModTransmitForm::PostToEditor(int Msg) {
    // A posted event must come from the heap, as Qt deletes it after delivery.
    if (Editor) QCoreApplication::postEvent(Editor, new TMessageEvent(Msg));
}

// Timer ticks, keys and clicks can run inside this call, so the link state may differ afterwards.
// RunCommOp therefore tests the connection after it, not before.
void TModTransmitForm::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TModTransmitForm::Sleep(int Ms) {
    TransmitClock().Sleep(Ms);
}

TDateTime TModTransmitForm::NowUTC() const {
    return TransmitClock().NowUTC();
}

// ---- sessions -------------------------------------------------------------------------------

QString TModTransmitForm::AccessCode() const {
    QString code;
    // The code is asked for at each use and not kept in the window; without a provider it stays
    // empty.
    if (AccessCodeProvider) AccessCodeProvider(code);
    return code;
}

// The wording comes from the loaded library; without its function the text is empty.
QString TModTransmitForm::ResultText(int Code) const {
    std::string text;
    if (Protocol.PL_GetResultDesc) Protocol.PL_GetResultDesc(&text, Code);
    return QString::fromStdString(text);
}

// Passes one exchange to the library: Op gives the command, the response and CmpLen, the caller
// the rest. When the library's function is not bound, the result is kBadArguments instead of a
// call through a null pointer.
int TModTransmitForm::CallSession(const TCommOpRec& Op, const std::string& Code, int AnsLen,
                                  int Flags, const std::string& Data, std::string* Answer) {
    if (!Protocol.PL_DoCommSession) return kBadArguments;
    return Protocol.PL_DoCommSession(Op.Cmd, Op.Resp, Code, AnsLen, Flags, Data, Answer, Op.CmpLen);
}

// On success Op points into CommOpRecs, so it is good only while that table stays unchanged. On
// false the caller's pointer is left as it was.
bool TModTransmitForm::HasOp(int Slot, const TCommOpRec** Op) const {
    int row = -1;
    if (!FindOperation(Slot, row) || row >= CommOpRecs.size()) return false;
    *Op = &CommOpRecs[row];
    return true;
}

// The pause is kept for the whole program, not per window, so closing and reopening the window
// does not shorten it.
int TModTransmitForm::BackoffDelay() {
    return g_backoff;
}

void TModTransmitForm::ResetBackoff() {
    g_backoff = 0;
}

bool TModTransmitForm::BreakRequested() {
    if (!m_esc) return false;
    const bool yes = RunMessageBox({TMsgKind::Confirmation, sCaptionConfirmation,
                                    S("Przerwać transmisję?"), TMsgButtons::YesNo}) == idYes;
    if (yes) ShowStatus(ResultText(kUserBreak), false);
    // Cleared whichever answer was given: after a No the transfer goes on, and it takes another
    // Esc to be asked again.
    m_esc = false;
    return yes;
}

// Runs one logged exchange: it lets waiting events in, checks the connection and Esc, waits for a
// pending poll and then calls the library. A confirmed break or a failed exchange sets m_error,
// which later makes FinishSession show the log. A missing connection returns false without either.
// Answer is written only on success.
bool TModTransmitForm::RunCommOp(const TCommOpRec& Op, const QString& Code, int AnsLen,
                                 QString* Answer, const QString& Data) {
    ProcessMessages();
    if (!IsConnected()) return false;
    if (BreakRequested()) {
        m_error = true;
        return false;
    }
    TBusyCursor cursor;
    // From here until the end CheckLink starts no new poll, so the line belongs to this exchange.
    m_busy = true;
    WaitPollDone();
    const QString description = S(Op.Description);
    // For memory operations the first four characters are the address, so a block at 0x0040 is
    // logged with "(0040)".
    const QString suffix = Data.size() >= 4 ? " (" + Data.left(4) + ")" : QString();
    ShowStatus(description + suffix + "...", true);
    std::string answer;
    // An AnsLen of -1 takes the length from the operation's record.
    const int result =
        CallSession(Op, ToWin1250(Code).toStdString(), AnsLen == -1 ? Op.AnsLen : AnsLen, 0,
                    Data.toLatin1().toStdString(), Answer ? &answer : nullptr);
    if (result != kResultOK) {
        ShowStatus(description + " - " + sCaptionError + ": " + ResultText(result), false);
        if (result == kWrongCode) {
            // Repeated wrong codes lengthen the pause to 2, 4, 8, 16, 32 and 64 ms; as 64 is no
            // longer below 60, it stays there.
            g_backoff = g_backoff == 0 ? 2 : (g_backoff < 60 ? g_backoff * 2 : g_backoff);
            Sleep(g_backoff);
        }
        m_error = true;
    } else {
        ShowStatus(description + suffix + " - OK.", false);
        // A success without a code says nothing about the code, so it leaves the pause alone.
        if (!Code.isEmpty()) g_backoff = 0;
        // The exchange has just shown that the link works, so the next status poll is put off.
        ScheduleNextCheck(false);
        if (Answer) *Answer = QString::fromLatin1(answer.data(), static_cast<int>(answer.size()));
    }
    m_busy = false;
    return result == kResultOK;
}

// ---- connection -----------------------------------------------------------------------------

bool TModTransmitForm::IsConnected() const {
    // The order matters: the function is called only after the handle and the pointer have proved
    // non-null.
    return Protocol.Handle && Protocol.PL_Connected && Protocol.PL_Connected();
}

// Looks up the library for the protocol, logs the parameters, then loads it, waits for the
// connection and checks the device. A failure after loading unbinds the library again, so a false
// result leaves no half-open link behind. An existing connection returns true at once and ignores
// Params.
bool TModTransmitForm::OpenConnection(uint16_t ProtocolId, const TConnectionParams& Params) {
    edVer->clear();
    if (IsConnected()) return true;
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
    if (entry.Info.Transport == TRANSPORT_LOCAL) {
        ShowStatus(S("Rodzaj połączenia: Połączenie lokalne (RS)"), true);
        ShowStatus(S("Sposób komunikacji: ") + name, true);
        ShowStatus(S("Numer portu szeregowego: ") + QString::number(Connection.LocalPort), true);
    } else {
        ShowStatus(S("Rodzaj połączenia: Połączenie zdalne (Sieć)"), true);
        ShowStatus(S("Sposób komunikacji: ") + name +
                       ((entry.Info.Flags & PROTFLAG_SERVER) ? S(" (serwer - APN publiczny)")
                                                             : S(" (klient - APN prywatny)")),
                   true);
        ShowStatus((Connection.Flags & CONN_TCP) ? S("Użyj protokołu TCP")
                                                 : S("Użyj protokołu UDP"),
                   true);
        ShowStatus(S("Adres IP nadajnika: ") + FromWin1250(GetShortString(Connection.Host)), true);
        ShowStatus(S("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: ") +
                       QString::number(Connection.RemotePort),
                   true);
        ShowStatus(S("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: ") +
                       QString::number(Connection.LocalPort),
                   true);
        ShowStatus(S("Timeout: ") + QString::number(Connection.Timeout) + "s", true);
    }
    ShowStatus(rule, true);
    ShowStatus(QStringLiteral(" "), true);

    ShowCanBreak(true);
    // Values left from an earlier link would do harm here: a failure count above 0 makes LinkState
    // refuse the version read in CheckDevice, and a pending poll would be waited for although its
    // link is gone.
    m_failures = 0;
    m_pollPending = false;
    bool ok = false;
    if (!RebindProtLibrary(ProtLibraryPath(entry), Protocol)) {
        ShowStatus(S("Nie powiodło się załadowanie protokołu."), true);
    } else if (!WaitConnected()) {
        UnbindProtLibrary(Protocol);
    } else if (CheckDevice()) {
        SetIndicatorColour(kLime);
        ok = true;
    } else {
        UnbindProtLibrary(Protocol);
    }
    ShowCanBreak(false);
    if (!ok) {
        // With the error set, FinishSession shows the log modally, so the user can read why it
        // failed before OpenTransmitForm deletes the window.
        m_error = true;
        FinishSession();
    }
    return ok;
}

// Opens the link with values from the settings file. A local link uses just the port number; a
// remote one starts from Connection, and the host, timeout and TCP choice are replaced as far as
// the device's capabilities allow.
bool TModTransmitForm::WaitConnected() {
    ShowStatus(S("Otwieranie połączenia..."), true);
    const QString port = QString::fromLatin1(kPortSection);
    TConnectionParams params{};
    // The seconds a status poll may wait for its reply. At 0, as on a local link, the deadline is
    // the moment of sending.
    m_timeout = 0;
    if (IsLocal()) {
        std::memset(&params, 0, sizeof params);
        params.LocalPort = SettingsFile().ReadInteger(port, QStringLiteral("Port"), 1);
    } else {
        params = Connection;
        if (DeviceRecord.Capabilities & CAP_REMOTE_HOST) {
            SetShortString(params.Host, ToWin1250(SettingsFile().ReadString(
                                                      port, QStringLiteral("RemoteIP"), QString()))
                                            .toStdString());
            int timeout = SettingsFile().ReadInteger(port, QStringLiteral("Timeout"), 10);
            // The parameter is one byte wide, so a value outside 1 to 255 falls back to 10; 300
            // would otherwise be cut to 44.
            if (timeout <= 0 || timeout > 255) timeout = 10;
            params.Timeout = static_cast<uint8_t>(timeout);
            m_timeout = params.Timeout;
        }
        if ((DeviceRecord.Capabilities & CAP_TCP_CHOICE) &&
            SettingsFile().ReadInteger(port, QStringLiteral("Flags"), 0) == 1)
            params.Flags |= CONN_TCP;
    }
    const int32_t opened = Protocol.PL_OpenConnection(params);
    if (opened == 1 && (Protocol.Info.Flags & PROTFLAG_SERVER)) txSMS->show();
    if (opened != -1) {
        // There is no time limit: the wait lasts until the library reports a connection or the
        // user confirms a break. A result of -1 skips it.
        while (!Protocol.PL_Connected() && !BreakRequested()) {
            Sleep(100);
            ProcessMessages();
        }
    }
    txSMS->hide();
    // Asked again, because the loop also ends on a break.
    if (Protocol.PL_Connected()) {
        ShowStatus(S("Połączenie otwarte"), false);
        return true;
    }
    ShowStatus(S("Błąd otwarcia połączenia"), true);
    return false;
}

void TModTransmitForm::Disconnect() {
    m_version.clear();
    m_devType = -1;
    SetIndicatorColour(palette().color(QPalette::Button));
    UnbindProtLibrary(Protocol);
}

// DevType and Version are written only on success. Failures already counted by the link
// supervision make LinkState refuse before anything is sent.
bool TModTransmitForm::ReadVersion(int& DevType, QString& Version) {
    if (!LinkState()) return false;
    WaitPollDone();
    ShowStatus(S("Odczyt wersji..."), true);
    int32_t type = 0;
    std::string version;
    const int result = Protocol.PL_GetDeviceVersion(&type, &version);
    ShowStatus(S("Odczyt wersji - ") + ResultText(result), false);
    if (result != kResultOK) return false;
    DevType = type;
    Version = FromWin1250(version);
    return true;
}

// Accepts the device when its type equals DeviceRecord.DeviceCode and a status request with the
// access code succeeds. The type and version kept here are what VerifyIdentity compares with
// later.
bool TModTransmitForm::CheckDevice() {
    int type = 0;
    QString version;
    if (!ReadVersion(type, version)) return false;
    QString text;
    bool ok = false;
    if (type != DeviceRecord.DeviceCode) {
        text = FormatAt(S("<-- Niewłaściwe urządzenie (ID:@)-->"),
                        {HexDigits(static_cast<uint32_t>(type), 4)});
        edVer->clear();
    } else {
        m_version = version;
        m_devType = type;
        // Type 0x1C with version "010203" is shown as 1C.01.0203.
        const QString display = HexDigits(static_cast<uint32_t>(type), 2) + u'.' +
                                version.mid(0, 2) + u'.' + version.mid(2, 4);
        const QString name = FromWin1250(GetShortString(DeviceRecord.Name));
        edVer->setText(name + u' ' + display);
        text = FormatAt(QStringLiteral("<@, @>"), {name, display});
        QString answer;
        // Neither of the poll flags is set, so this exchange runs whole and leaves no poll
        // pending.
        const int result = RawStatusSession(0, &answer);
        if (result == kResultOK) {
            SetIndicatorColour(kLime);
            ParseDeviceStatus(answer);
            PostToEditor(WM_STATUSCHANGED);
            ok = true;
        } else {
            text = ResultText(result);
        }
    }
    ShowStatus(S("Odczyt wersji: ") + text, false);
    return ok;
}

// Reads the version again and compares it with what CheckDevice kept, to notice that another
// device now answers. A mismatch closes the session; a failed read just returns false and leaves
// the link open.
bool TModTransmitForm::VerifyIdentity() {
    int type = 0;
    QString version;
    if (!ReadVersion(type, version)) return false;
    if (type != m_devType || version != m_version) {
        ShowError(S("Nadajnik podał niezgodne dane identyfikacyjne. Połączenie zostanie "
                    "zamknięte."));
        CloseOnLinkLoss();
        return false;
    }
    return true;
}

bool TModTransmitForm::LinkState() {
    if (IsConnected()) {
        // A single failed poll is enough to refuse operations, until an answered one resets the
        // count. Failures 1 to 4 are logged as fading communication, from the fifth on as none.
        if (m_failures > 0) {
            ShowStatus(m_failures < 5 ? S("Zanik komunikacji z nadajnikiem!")
                                      : S("Brak komunikacji z nadajnikiem!"),
                       true);
            return false;
        }
        return true;
    }
    ShowStatus(S("Połączenie z nadajnikiem zostało zerwane."), true);
    return false;
}

bool TModTransmitForm::LinkOK() {
    {
        // The wait comes first because the outcome of the pending poll changes m_failures, which
        // LinkState reads.
        TBusyCursor cursor;
        WaitPollDone();
    }
    // A local link pays for one more version read before each operation; a remote one relies on
    // the failure count.
    if (IsLocal()) return LinkState() && VerifyIdentity();
    return LinkState();
}

// ---- link supervision -----------------------------------------------------------------------

void TModTransmitForm::TimerTimer() {
    // The check may open a message box, whose event loop would let a running timer fire again. The
    // timer is restarted afterwards, and only while the link stands.
    Timer->stop();
    CheckLink(false);
    if (IsConnected())
        Timer->start(TransmitClock().TimerInterval);
    else
        SetIndicatorColour(palette().color(QPalette::Button));
}

// Does one step of the supervision: it collects the reply of a pending poll, or starts a new poll
// when one is due. A result of 2 means answered, 0 still waiting and -1 failed; ShowLinkResult
// turns it into the lamp colour and the device status.
void TModTransmitForm::CheckLink(bool Quiet) {
    // A timer tick handled during a message box further down could lead back here.
    if (g_checking) return;
    if (!IsConnected()) {
        m_pollPending = false;
        return;
    }
    // A pending poll passes even when busy, since RunCommOp sets m_busy before it waits for that
    // poll. Holding it back here would make that wait endless.
    if (!m_pollPending && m_busy) return;
    FlagGuard guard(g_checking);
    TBusyCursor cursor;
    int result = 0;
    QString answer;
    if (m_pollPending)
        result = PollStatusReply(answer);
    else if (NowUTC() >= m_nextCheck)
        result = StartStatusPoll();
    else
        return;
    if (result == 2) {
        m_failures = 0;
    } else if (result == -1) {
        ++m_failures;
        if (!Quiet && !IsConnected()) {
            ShowError(S("Połączenie z nadajnikiem zostało zerwane."));
            CloseOnLinkLoss();
        }
        if (IsConnected() && m_failures > 3) {
            ClearDeviceStatus();
            PostToEditor(WM_STATUSCHANGED);
            // The test is for exactly 5, so the warning comes once in a row of failures and not
            // again at the sixth.
            if (!Quiet && m_failures == 5)
                ShowWarning(S("Wystąpił problem w komunikacji z nadajnikiem.\r\nJeżeli problem "
                              "będzie się utrzymywał, rozłącz bieżące połączenie i nawiąż nowe."));
        }
    }
    ShowLinkResult(result, answer);
}

// Lime stands for an answered poll and red for a failed one. While a reply is awaited the lamp is
// green, or maroon if failures have been counted since the last answer.
void TModTransmitForm::ShowLinkResult(int Result, const QString& Answer) {
    if (Result == -1) {
        ClearDeviceStatus();
        PostToEditor(WM_STATUSCHANGED);
        SetIndicatorColour(kRed);
    } else if (Result == 2) {
        ParseDeviceStatus(Answer);
        PostToEditor(WM_STATUSCHANGED);
        SetIndicatorColour(kLime);
    } else {
        SetIndicatorColour(m_failures > 0 ? kMaroon : kGreen);
    }
}

int TModTransmitForm::StartStatusPoll() {
    // A failed send leaves m_nextCheck as it was, so the poll is still due and the next timer tick
    // tries again.
    if (RawStatusSession(kSendOnly, nullptr) != kResultOK) return -1;
    // The deadline may lie behind the next check: with a timeout of 10 s the check is due after 5.
    // CheckLink looks at the pending poll first, so no second one is sent meanwhile.
    m_pollDeadline = NowUTC() + m_timeout * kSecond;
    m_nextCheck = NowUTC() + kCheckPeriodSeconds * kSecond;
    m_pollPending = true;
    return 0;
}

int TModTransmitForm::PollStatusReply(QString& Answer) {
    const int result = RawStatusSession(kPollReply, &Answer);
    if (result == kResultOK) {
        m_pollPending = false;
        return 2;
    }
    // While nothing has arrived and the deadline holds, the poll stays pending. Any other code or
    // a passed deadline ends it as failed, which also keeps WaitPollDone from looping for ever.
    if (result == kNothingYet && NowUTC() <= m_pollDeadline) return 0;
    m_pollPending = false;
    return -1;
}

// Goes straight to CallSession: it writes no log line and leaves m_error and the wrong-code pause
// alone, so background polls do not show up as user operations.
int TModTransmitForm::RawStatusSession(int Flags, QString* Answer) {
    const TCommOpRec* op = nullptr;
    if (!HasOp(osGetStatus, &op)) return kBadArguments;
    std::string answer;
    const int result = CallSession(*op, ToWin1250(AccessCode()).toStdString(), op->AnsLen,
                                   Flags | kAnyLength, std::string(), Answer ? &answer : nullptr);
    if (result == kResultOK && Answer)
        *Answer = QString::fromLatin1(answer.data(), static_cast<int>(answer.size()));
    return result;
}

void TModTransmitForm::ScheduleNextCheck(bool Immediate) {
    m_nextCheck = NowUTC() + (Immediate ? 0 : kCheckPeriodSeconds * kSecond);
}

void TModTransmitForm::WaitPollDone() {
    // Inside a running check the poll cannot be answered; its reply is left to that check.
    while (m_pollPending && !g_checking) {
        // The loop drives the check itself, as the default Sleep handles no timer events. The
        // check can end in a message box or in CloseOnLinkLoss, so callers must test the link
        // again afterwards.
        CheckLink(false);
        if (!m_pollPending) break;
        Sleep(100);
    }
}

void TModTransmitForm::StartSupervision() {
    paIndicator->show();
    Timer->start(TransmitClock().TimerInterval);
}

// The timer stops first, so that no tick starts a new poll while the pending one is waited for.
// Returns whether supervision was running.
bool TModTransmitForm::StopSupervision(bool KeepLamp) {
    const bool wasOn = Timer->isActive();
    Timer->stop();
    WaitPollDone();
    if (!KeepLamp) paIndicator->hide();
    return wasOn;
}

void TModTransmitForm::CheckLinkNow() {
    // CheckLink starts a poll only when one is due; calling ScheduleNextCheck(true) beforehand
    // makes it due at once.
    if (!m_pollPending) CheckLink(false);
    WaitPollDone();
}

void TModTransmitForm::CloseOnLinkLoss() {
    // Set first, so that a FinishSession still to come does not open the log again.
    m_closing = true;
    if (m_normalStyle && isVisible()) done(QDialog::Accepted);
    // Posted rather than sent, so Editor is not called in the middle of the check that found the
    // loss.
    PostToEditor(WM_LINKLOST);
}

// ---- memory ---------------------------------------------------------------------------------

bool TModTransmitForm::ReadBlock(int Address, int Count, QString& Answer, int& Counter, int Total) {
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get)) return false;
    // Address and count take four hex digits each: 32 bytes from 0x0040 are asked for with
    // "00400020".
    const QString data =
        HexDigits(static_cast<uint32_t>(Address), 4) + HexDigits(static_cast<uint32_t>(Count), 4);
    // Four characters precede the data in the answer, so 32 bytes need 2 * 32 + 4 = 68.
    if (!RunCommOp(*get, AccessCode(), 2 * Count + 4, &Answer, data)) return false;
    StepProgress(Counter, 1, Total);
    return true;
}

bool TModTransmitForm::ReadMemory(QStringList& List, int First, int Last) {
    m_esc = false;
    HideProgress();
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get) || !LinkOK()) return false;
    ShowCanBreak(true);
    bool ok = true;
    // ImageToList works with absolute addresses, so the bytes before First are filled with zeros.
    // Byte n then always stands at character 2 * n.
    QString image(2 * First, u'0');
    {
        TBusyCursor cursor;
        const int size = MemoryMap.BlockSize;
        // Last is included: bytes 0 to 99 in blocks of 32 make 99 / 32 + 1 = 4 blocks, the last
        // one with 4 bytes.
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
    // List is filled only from a complete image; after a failed block it stays untouched.
    if (!ok) return false;
    ShowStatus(S("Przetwarzanie danych..."), true);
    ImageToList(List, image);
    return true;
}

bool TModTransmitForm::WriteBlock(int Address, const QString& Hex, int& Counter, int Total) {
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set)) return false;
    if (!RunCommOp(*set, AccessCode(), -1, nullptr,
                   HexDigits(static_cast<uint32_t>(Address), 4) + Hex))
        return false;
    StepProgress(Counter, 1, Total);
    return true;
}

// Writes the bytes First to Last of the image made from List. First moves on with each block
// written, so after a failure it names the first byte still to be written, and a call with the
// same variable goes on from there.
bool TModTransmitForm::WriteMemory(const QStringList& List, uint8_t Unused, bool SetClockFirst,
                                   int Last, int& First) {
    (void)Unused;
    m_esc = false;
    HideProgress();
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set) || !LinkOK()) return false;
    ShowStatus(S("Przygotowanie danych..."), true);
    QString text;
    ListToImage(List, text);
    ShowStatus(S("Zestaw danych gotowy do transmisji."), false);
    const int size = MemoryMap.BlockSize;
    // Counted before the loop, because First moves while it runs.
    const int blocks = (Last - First) / size + 1;
    ShowCanBreak(true);
    // If the clock cannot be set, no memory is written at all.
    bool ok = !SetClockFirst || SyncClockIfSupported();
    int counter = 0;
    for (int k = 0; k < blocks && ok; ++k) {
        const int count = std::min(size, Last - First + 1);
        // Two characters stand for a byte, so the block at byte 64 starts at character 128.
        ok = WriteBlock(First, text.mid(2 * First, 2 * count), counter, blocks);
        if (ok) First += count;
    }
    ShowCanBreak(false);
    HideProgress();
    return ok;
}

// The text is turned into Windows-1250 before it becomes hex, so the length in memory follows that
// encoding.
bool TModTransmitForm::WriteMemoryText(int Address, const QString& Text) {
    const TCommOpRec* set = nullptr;
    if (!HasOp(osSet, &set) || !LinkOK()) return false;
    return RunCommOp(*set, AccessCode(), -1, nullptr,
                     HexDigits(static_cast<uint32_t>(Address), 4) + HexOfBytes(ToWin1250(Text)));
}

// Logged selects the path: RunCommOp with log, Esc and pause, or a silent CallSession that leaves
// m_error alone. Text changes only on success.
bool TModTransmitForm::ReadMemoryText(int Address, int Length, bool Logged, QString& Text) {
    const TCommOpRec* get = nullptr;
    if (!HasOp(osGet, &get) || !IsConnected()) return false;
    const QString data =
        HexDigits(static_cast<uint32_t>(Address), 4) + HexDigits(static_cast<uint32_t>(Length), 4);
    const int ansLen = 2 * Length + 4;
    QString answer;
    bool ok = false;
    if (Logged) {
        ok = RunCommOp(*get, AccessCode(), ansLen, &answer, data);
    } else {
        std::string raw;
        ok = CallSession(*get, ToWin1250(AccessCode()).toStdString(), ansLen, 0,
                         data.toLatin1().toStdString(), &raw) == kResultOK;
        answer = QString::fromLatin1(raw.data(), static_cast<int>(raw.size()));
    }
    if (ok) Text = FromWin1250(BytesOfHex(answer, 4, Length));
    return ok;
}

bool TModTransmitForm::WriteDWord(uint32_t Value, int Address) {
    const TCommOpRec* set = nullptr;
    if (!LinkOK() || !HasOp(osSet, &set)) return false;
    QString data = HexDigits(static_cast<uint32_t>(Address), 4);
    // The lowest byte goes first: 0x12345678 is sent as 78563412.
    for (int i = 0; i < 4; ++i)
        data += HexDigits((Value >> (8 * i)) & 0xFF, 2);
    return RunCommOp(*set, AccessCode(), -1, nullptr, data);
}

// ---- clock ----------------------------------------------------------------------------------

void TModTransmitForm::bbGetTimeClick() {
    // An Esc pressed before this operation must not break it.
    m_esc = false;
    const TCommOpRec* op = nullptr;
    if (!HasOp(osGetTime, &op)) return;
    HideProgress();
    if (!LinkOK()) return;
    QString answer;
    if (RunCommOp(*op, AccessCode(), -1, &answer, QString())) ShowDeviceTime(answer);
}

void TModTransmitForm::bbSynchronizeClick() {
    m_esc = false;
    bbSetTimeClick();
}

void TModTransmitForm::bbSetTimeClick() {
    HideProgress();
    QString text;
    // The fields show the time that was sent; it is not read back from the device.
    if (LinkOK() && SetClockToNow(text)) ShowDeviceTime(text);
}

bool TModTransmitForm::SetClockToNow(QString& Text) {
    const TCommOpRec* op = nullptr;
    if (!HasOp(osSetTime, &op)) return false;
    EncodeDeviceTime(TransmitClock().Now(), Text);
    return RunCommOp(*op, AccessCode(), -1, nullptr, Text);
}

bool TModTransmitForm::SyncClockIfSupported() {
    QString text;
    // A device without a clock counts as done, so WriteMemory can go on.
    return (DeviceRecord.Capabilities & CAP_CLOCK) ? SetClockToNow(text) : true;
}

// Takes the two-digit groups year, month, day, hour, minute and second: "240229134500" is
// 2024-02-29, 13:45:00. The fields are set only after every group has been checked, so a bad
// answer leaves them as they were.
void TModTransmitForm::ShowDeviceTime(const QString& Answer) {
    bool ok = Answer.size() >= 12;
    int part[6] = {};
    for (int i = 0; i < 6 && ok; ++i)
        part[i] = Answer.mid(2 * i, 2).toInt(&ok);
    const QDate date(2000 + part[0], part[1], part[2]);
    if (!ok || !date.isValid() || part[3] > 23 || part[4] > 59 || part[5] > 59) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edDate->setDate(date);
    edHour->SetValue(part[3]);
    edMinute->SetValue(part[4]);
    edSecond->SetValue(part[5]);
    edCzas->setText("20" + Answer.mid(0, 2) + "-" + Answer.mid(2, 2) + "-" + Answer.mid(4, 2) +
                    ", " + Answer.mid(6, 2) + ":" + Answer.mid(8, 2) + ":" + Answer.mid(10, 2));
}

void TModTransmitForm::EncodeDeviceTime(TDateTime Value, QString& Text) {
    Text = ToQDateTime(Value).toString(QStringLiteral("yyMMddHHmmss"));
}

// ---- events ---------------------------------------------------------------------------------

bool TModTransmitForm::GetEventCount(uint16_t& Count) {
    const TCommOpRec* op = nullptr;
    if (!HasOp(osGetEvCnt, &op) || !LinkOK()) return false;
    QString answer;
    if (!RunCommOp(*op, AccessCode(), -1, &answer, QString())) return false;
    // The high byte comes first: "012C" is 1 * 256 + 44 = 300.
    Count = static_cast<uint16_t>(GetHexByte(answer, 0) * 256 + GetHexByte(answer, 1));
    return true;
}

void TModTransmitForm::bbGetEventCntClick() {
    m_esc = false;
    HideProgress();
    uint16_t count = 0;
    if (GetEventCount(count)) edEventCnt->setText(QString::number(count));
}

void TModTransmitForm::bbGetEventsClick() {
    m_esc = false;
    if (rgEvCount->ItemIndex() == 1)
        DownloadEvents(static_cast<int>(edEvCount->Value()));
    else
        DownloadAllEvents();
}

void TModTransmitForm::rgEvCountClick() {
    edEvCount->setVisible(rgEvCount->ItemIndex() == 1);
}

bool TModTransmitForm::DownloadAllEvents() {
    ShowCanBreak(true);
    uint16_t count = 0;
    const bool ok = GetEventCount(count);
    ShowCanBreak(false);
    if (!ok) return false;
    edEventCnt->setText(QString::number(count));
    show();
    ProcessMessages();
    // DownloadEvents asks for the count again and takes the smaller value.
    return DownloadEvents(count);
}

// Fetches the events block by block, turns each record into rows through MemoryMap.EventTextFunc
// and shows them in a modal list. A failed block ends the loop, but the rows collected so far are
// still shown and the result is true.
bool TModTransmitForm::DownloadEvents(int Count) {
    if (!MemoryMap.EventTextFunc) {
        ShowError(S("Nie określono funkcji opisu zdarzeń."));
        return false;
    }
    const TCommOpRec* op = nullptr;
    uint16_t stored = 0;
    if (!HasOp(osGetEvent, &op) || !GetEventCount(stored)) return false;
    const int n = std::max(0, std::min<int>(Count, stored));
    // At least 1, as it is used as a divisor below.
    const int perBlock = std::max(1, MemoryMap.EventsPerBlock);
    const int size = MemoryMap.EventSize;
    // Ten events at 4 per block make (10 - 1) / 4 + 1 = 3 blocks. With no events one request still
    // goes out, but it adds no row.
    const int blocks = n == 0 ? 1 : (n - 1) / perBlock + 1;
    // An answer with several records has a third header byte that holds their number.
    const int header = perBlock > 1 ? 3 : 2; // bytes
    if (!LinkOK()) return false;
    taEvents->removeRows(0, taEvents->rowCount());
    ShowCanBreak(true);
    int counter = 0;
    StepProgress(counter, 0, blocks);
    const bool hasClock = DeviceRecord.Capabilities & CAP_CLOCK;
    for (int k = 0; k < blocks; ++k) {
        const int wanted = std::min(n - k * perBlock, perBlock);
        // The request names the first event of the block and, for larger blocks, how many are
        // wanted: the third block of ten events at 4 per block is "000802".
        QString request = HexDigits(static_cast<uint32_t>(k * perBlock), 4);
        if (perBlock > 1) request += HexDigits(static_cast<uint32_t>(wanted), 2);
        QString answer;
        if (!RunCommOp(*op, AccessCode(), size * wanted * 2 + header * 2, &answer, request)) break;
        const QByteArray bytes = BytesOfHex(answer, 0, static_cast<int>(answer.size() / 2));
        // No more records than the device claims, than were asked for, or than arrived.
        int records = perBlock > 1 ? (bytes.size() > 2 ? static_cast<uint8_t>(bytes[2]) : 0) : 1;
        // The division drops a record that arrived in part: 23 bytes with a header of 3 and a size
        // of 8 give 2 records.
        records = std::min({records, wanted, (static_cast<int>(bytes.size()) - header) / size});
        for (int j = 0; j < records; ++j) {
            QList<TEventRow> rows;
            MemoryMap.EventTextFunc(MemoryMap.EventTextData, &rows,
                                    reinterpret_cast<const uint8_t*>(bytes.constData()) + header +
                                        j * size,
                                    hasClock, 0);
            for (const TEventRow& row : rows)
                taEvents->appendRow(EventItems(row));
        }
        StepProgress(counter, 1, blocks);
    }
    ShowCanBreak(false);
    T_FEvents list(this);
    list.dgEvents->setModel(taEvents);
    list.dgEvents->setShowGrid(true);
    list.dgEvents->horizontalHeader()->show();
    if (list.laSBNumbers) list.laSBNumbers->show();
    if (taEvents->rowCount() > 0) list.dgEvents->selectRow(0);
    TransmitModalRunner()(&list);
    // The grid lets go of the model, which belongs to this window, before it is emptied for the
    // next download.
    list.dgEvents->setModel(nullptr);
    taEvents->removeRows(0, taEvents->rowCount());
    return true;
}

// ---- program-level operations ---------------------------------------------------------------

bool OpenTransmitForm(uint16_t ProtocolId, TConnectionParams Params, bool ShowWindow,
                      const TTransmitFormClass& WindowClass, QString* ConfigId, int IdLength,
                      int IdAddress, const TAccessCodeProvider& Provider, QObject* Editor) {
    // An earlier window still holds its connection and TransmitForm, which the new constructor
    // overwrites.
    FreeTransmitForm();
    TModTransmitForm* window = WindowClass ? WindowClass() : new TModTransmitForm();
    window->Editor = Editor;
    window->ShowSessionWindow(false, false);
    // Must be set before OpenConnection, whose device check already sends the access code.
    window->AccessCodeProvider = Provider;
    bool ok = window->OpenConnection(ProtocolId, Params);
    // A null ConfigId or a length of 0 skips this read. If it fails, the whole opening fails,
    // although the link itself was good.
    if (ok && ConfigId && IdLength != 0) {
        QString id;
        if (window->ReadMemoryText(IdAddress, IdLength, true, id)) {
            *ConfigId = id;
        } else {
            window->Disconnect();
            window->FinishSession();
            ok = false;
        }
    }
    if (!ok) {
        // The destructor unbinds the library and clears TransmitForm.
        delete window;
        return false;
    }
    if (ShowWindow)
        window->FinishSession();
    else
        window->hide();
    // Comes last, so that no timer tick polls the device while the link is being opened.
    window->StartSupervision();
    return true;
}

void FreeTransmitForm() {
    TModTransmitForm* window = TransmitForm;
    if (!window) return;
    if (window->IsConnected()) {
        TBusyCursor cursor;
        // A pending poll has to end while the library is still bound; Disconnect takes the library
        // away.
        window->StopSupervision(true);
        window->Disconnect();
    }
    // The window may be inside one of its own waits; it goes when control is back in the
    // event loop.
    TransmitForm = nullptr;
    window->hide();
    window->deleteLater();
}
