// The QX417 window's link: opening with the settings file's parameters, the device check at
// connection time and before every operation, the one-second supervision with its lamp, and
// the ten-column event rows.
#include "QX417Trans.h"

#include "QX417Messages.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>

namespace {

// Session flags of the link supervision.
constexpr int kSendOnly = 0x02;
// Collects the reply to a request sent earlier with kSendOnly.
constexpr int kPollReply = 0x04;
constexpr int kAnyLength = 0x10;

// Pause between two status requests. The timer ticks more often, and CheckLink passes over the
// ticks that come before m_nextCheck.
constexpr int kCheckPeriodSeconds = 5;
// A TDateTime counts days, so seconds are multiplied by this before they are added to one.
constexpr double kSecond = 1.0 / 86400.0;

// Lamp colours: lime after an answered check, red after a failed one; while a reply is awaited,
// green with no failure outstanding and maroon with one.
const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);

// Keeps CheckLink from nesting.
bool g_checking = false;

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// Clears a flag however the scope ends.
struct FlagGuard {
    // The destructor clears the flag and does not restore an earlier value, so a guard must be
    // entered with the flag clear. CheckLink returns before this point when it is set.
    explicit FlagGuard(bool& Flag) : m_flag(Flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    bool& m_flag;
};

struct TEventField {
    const char* Name;
    const char* Label;
};
// The order is the column order of the event rows and must match the texts in EventItems, which
// are placed by position.
const TEventField kEventFields[] = {
    {"ID", "ID"},         {"DataCzas", "Data/Czas"}, {"Partycja", "Partycja/APN"},
    {"Opis", "Opis"},     {"Zrodlo", "Źródło"},      {"Konfiguracja", "Konfig./Nr porz."},
    {"Kod", "Kod"},       {"NrTel", "Nr telefonu"},  {"Kategoria", "Kategoria"},
    {"Status", "Status"},
};

// The items are created with new and handed to the caller; appendRow then makes the model their
// owner.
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

// ---- window ---------------------------------------------------------------------------------

void TQX417TransmitForm::BuildLinkControls() {
    txRestart = new QLabel(paStatus);
    txRestart->setObjectName(QStringLiteral("txRestart"));
    txRestart->setAlignment(Qt::AlignCenter);
    txRestart->setWordWrap(true);
    txRestart->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The cast relies on the panel having a box layout; position 0 puts the label before the
    // panel's other contents.
    static_cast<QBoxLayout*>(paStatus->layout())->insertWidget(0, txRestart);

    paIndicator = new QWidget(paBottom);
    paIndicator->setObjectName(QStringLiteral("paIndicator"));
    paIndicator->setToolTip(S("Stan komunikacji z nadajnikiem"));
    shIndicator = new QLabel(paIndicator);
    shIndicator->setObjectName(QStringLiteral("shIndicator"));
    shIndicator->setFixedSize(16, 16);
    (new QHBoxLayout(paIndicator))->addWidget(shIndicator);
    paIndicator->hide();
    static_cast<QBoxLayout*>(paBottom->layout())->insertWidget(0, paIndicator);

    // The connection pages are the standalone programs'; here only the log shows.
    pcCfg->removeTab(pcCfg->indexOf(tsLocal));
    pcCfg->removeTab(pcCfg->indexOf(tsNet));
    // removeTab takes a page out of the tab widget without deleting it, so both pages are hidden
    // as well.
    tsLocal->hide();
    tsNet->hide();
    pcCfg->setTabBarAutoHide(true);
    pcCfg->setDocumentMode(true);

    // The ten-column event rows.
    taEvents->clear();
    // The column count comes first because setHeaderData refuses a section beyond it.
    taEvents->setColumnCount(static_cast<int>(std::size(kEventFields)));
    for (int c = 0; c < static_cast<int>(std::size(kEventFields)); ++c) {
        taEvents->setHeaderData(c, Qt::Horizontal, S(kEventFields[c].Label));
        // The same header section carries the field name under its own role, next to the label
        // that is shown.
        taEvents->setHeaderData(c, Qt::Horizontal, S(kEventFields[c].Name), EventFieldNameRole);
    }

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &QTimer::timeout, this, &TQX417TransmitForm::TimerTimer);
    // The colour is set directly, so no lamp message goes to the editor while the window is still
    // being built.
    m_lamp = palette().color(QPalette::Button);
}

void TQX417TransmitForm::SetIndicatorColour(const QColor& Colour) {
    m_lamp = Colour;
    shIndicator->setStyleSheet(QStringLiteral("background-color: %1;").arg(Colour.name()));
    // For maroon (128, 0, 0) the value is 0x000080, for green (0, 128, 0) it is 0x008000.
    if (Editor) {
        // The colour as the system stores it: red in the lowest byte.
        const intptr_t colour = Colour.red() | Colour.green() << 8 | Colour.blue() << 16;
        // sendEvent delivers the event before it returns and does not take ownership, so the
        // message can live on the stack.
        TMessageEvent message(WM_SETLINKCOLOR, 0, colour);
        QCoreApplication::sendEvent(Editor, &message);
    }
}

void TQX417TransmitForm::bbGetVerClick() {
    Shell->EscRequested = false;
    HideProgress();
}

// ---- connection -----------------------------------------------------------------------------

TConnectionParams TQX417TransmitForm::OpenParams(uint16_t Transport) {
    // Supervision starts afresh with each connection: an old failure count would make LinkState
    // refuse the new link, and an old pending flag would make CheckLink wait for a reply nobody
    // asked for.
    m_failures = 0;
    m_pollPending = false;
    const QString port = QStringLiteral("Port");
    TConnectionParams params{};
    // Stays 0 for the local transport and for devices without the remote host capability; the poll
    // deadline is then the moment of sending.
    m_timeout = 0;
    if (Transport == TRANSPORT_LOCAL) {
        params.LocalPort = SettingsFile().ReadInteger(port, QStringLiteral("Port"), 1);
        return params;
    }
    // The other transports start from the stored connection, and the settings file replaces just
    // what the device's capabilities allow.
    params = Connection;
    if (DeviceRecord.Capabilities & CAP_REMOTE_HOST) {
        SetShortString(params.Host, ToWin1250(SettingsFile().ReadString(
                                                  port, QStringLiteral("RemoteIP"), QString()))
                                        .toStdString());
        int timeout = SettingsFile().ReadInteger(port, QStringLiteral("Timeout"), 10);
        // The timeout has to fit one byte: 256 would be cut to 0. A value outside 1 to 255, such
        // as 300, becomes 10.
        if (timeout <= 0 || timeout > 255) timeout = 10;
        params.Timeout = static_cast<uint8_t>(timeout);
        m_timeout = params.Timeout;
    }
    // The flag is added here but not taken away: CONN_TCP already set in the stored connection
    // remains set.
    if ((DeviceRecord.Capabilities & CAP_TCP_CHOICE) &&
        SettingsFile().ReadInteger(port, QStringLiteral("Flags"), 0) == 1)
        params.Flags |= CONN_TCP;
    return params;
}

bool TQX417TransmitForm::IsConnected() const {
    // The function pointer is tested before the call, so a library that is not loaded counts as
    // not connected.
    return Protocol.Handle && Protocol.PL_Connected && Protocol.PL_Connected();
}

bool TQX417TransmitForm::IdentifyDevice() {
    if (!CheckDevice()) return false;
    SetIndicatorColour(kLime);
    return true;
}

void TQX417TransmitForm::Disconnect() {
    m_devType = -1;
    SetIndicatorColour(palette().color(QPalette::Button));
    TModTransmitForm::Disconnect();
}

bool TQX417TransmitForm::ReadVersion(int& DevType, QString& Version) {
    TOperation operation(this);
    if (!LinkState()) return false;
    // The reply to a pending poll must be collected before another request goes out, or it would
    // still be outstanding during the version session.
    WaitPollDone();
    ShowStatus(S("Odczyt wersji..."), true);
    int32_t type = 0;
    std::string version;
    const int result = Protocol.PL_GetDeviceVersion(&type, &version);
    ShowStatus(S("Odczyt wersji - ") + ResultText(result), false);
    // DevType and Version are written on success alone; after a failure the caller's values are
    // unchanged.
    if (result != MAResult::OK) return false;
    DevType = type;
    Version = FromWin1250(version);
    return true;
}

// Accepts the device when two things hold: its type is the one expected by DeviceRecord, and a
// status session with the access code succeeds. The status read on the way is parsed and announced
// to the editor.
bool TQX417TransmitForm::CheckDevice() {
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
        // VerifyIdentity later compares against these two values. They are kept even when the
        // status session below fails.
        m_version = version;
        m_devType = type;
        // Type 0x17 with version "010203" is shown as 17.01.0203; a shorter version text just
        // gives shorter parts.
        const QString display = HexDigits(static_cast<uint32_t>(type), 2) + u'.' +
                                version.mid(0, 2) + u'.' + version.mid(2, 4);
        const QString name = FromWin1250(GetShortString(DeviceRecord.Name));
        edVer->setText(name + u' ' + display);
        text = FormatAt(QStringLiteral("<@, @>"), {name, display});
        QString answer;
        const int result = RawStatusSession(0, &answer);
        if (result == MAResult::OK) {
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

bool TQX417TransmitForm::VerifyIdentity() {
    int type = 0;
    QString version;
    if (!ReadVersion(type, version)) return false;
    // A different device, or the same one with another version, ends the connection. A failed read
    // returned above and leaves the connection open.
    if (type != m_devType || version != m_version) {
        ShowError(S("Nadajnik podał niezgodne dane identyfikacyjne. Połączenie zostanie "
                    "zamknięte."));
        CloseOnLinkLoss();
        return false;
    }
    return true;
}

bool TQX417TransmitForm::LinkState() {
    // A single unanswered poll is enough to refuse work, and the next answered one lifts the
    // refusal by clearing m_failures. The count chooses the text: 1 to 4 report fading
    // communication, 5 or more its absence.
    if (IsConnected()) {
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

bool TQX417TransmitForm::LinkOK() {
    {
        TBusyCursor cursor;
        // The outstanding poll may still change m_failures, so it is settled before the link is
        // judged. The inner scope removes the busy cursor before VerifyIdentity can show a
        // message.
        WaitPollDone();
    }
    // On a local link the identity is read again before the operation; on the others the state
    // kept by supervision is enough.
    if (IsLocal()) return LinkState() && VerifyIdentity();
    return LinkState();
}

void TQX417TransmitForm::BeforeSession() {
    // Set before the wait: CheckLink then starts no new poll but still collects the pending one,
    // so the session begins with no reply outstanding.
    m_busy = true;
    WaitPollDone();
}

void TQX417TransmitForm::AfterSession(bool OK) {
    // A successful session proves the link, so the next poll moves five seconds on. After a failed
    // one the old schedule stands, and a poll already due runs at the next tick.
    if (OK) ScheduleNextCheck(false);
    m_busy = false;
}

// ---- link supervision -----------------------------------------------------------------------

void TQX417TransmitForm::TimerTimer() {
    // The timer rests during the check, because a message box opened there runs an event loop that
    // would deliver further ticks. It starts again if the connection survived; otherwise
    // supervision ends until StartSupervision.
    Timer->stop();
    CheckLink(false);
    if (IsConnected())
        Timer->start(TransmitClock().TimerInterval);
    else
        SetIndicatorColour(palette().color(QPalette::Button));
}

// One step of supervision: collects the pending reply or, when the time has come, sends a new
// request. The result is 2 for an answer, 0 for still waiting and -1 for a failure. Quiet
// suppresses the messages and the closing of a broken connection, not the counting.
void TQX417TransmitForm::CheckLink(bool Quiet) {
    if (g_checking) return;
    if (!IsConnected()) {
        m_pollPending = false;
        return;
    }
    // A running session blocks new requests, but a reply already asked for may still be collected;
    // WaitPollDone depends on this.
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
        // A failure with the connection still up is just counted; closing is for a connection the
        // library itself reports as gone.
        if (!Quiet && !IsConnected()) {
            ShowError(S("Połączenie z nadajnikiem zostało zerwane."));
            CloseOnLinkLoss();
        }
        if (IsConnected() && m_failures > 3) {
            ClearDeviceStatus();
            PostToEditor(WM_STATUSCHANGED);
            // Equality, not "at least", shows the warning once in a run of failures: the sixth and
            // later ones pass without it.
            if (!Quiet && m_failures == 5)
                ShowWarning(S("Wystąpił problem w komunikacji z nadajnikiem.\r\nJeżeli problem "
                              "będzie się utrzymywał, rozłącz bieżące połączenie i nawiąż nowe."));
        }
    }
    ShowLinkResult(result, answer);
}

void TQX417TransmitForm::ShowLinkResult(int Result, const QString& Answer) {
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

int TQX417TransmitForm::StartStatusPoll() {
    // When sending fails, m_nextCheck keeps its old value, so the next tick tries again without
    // the five-second pause.
    if (RawStatusSession(kSendOnly, nullptr) != MAResult::OK) return -1;
    // With a timeout of 10, a request sent at 12:00:00 may be answered until 12:00:10. The next
    // one falls due at 12:00:05 but still waits for this poll to end.
    m_pollDeadline = NowUTC() + m_timeout * kSecond;
    m_nextCheck = NowUTC() + kCheckPeriodSeconds * kSecond;
    m_pollPending = true;
    return 0;
}

int TQX417TransmitForm::PollStatusReply(QString& Answer) {
    const int result = RawStatusSession(kPollReply, &Answer);
    if (result == MAResult::OK) {
        m_pollPending = false;
        return 2;
    }
    // Only "nothing yet" before the deadline keeps the poll open; any other error ends it at once.
    // The pending flag is cleared on failure too, otherwise WaitPollDone would not finish.
    if (result == MAResult::NothingYet && NowUTC() <= m_pollDeadline) return 0;
    m_pollPending = false;
    return -1;
}

int TQX417TransmitForm::RawStatusSession(int Flags, QString* Answer) {
    const TCommOpRec* op = nullptr;
    // A device without a status operation gives BadCall, which the callers treat as a failed
    // check.
    if (!HasOp(osGetStatus, &op)) return MAResult::BadCall;
    std::string answer;
    const int result = CallSession(*op, ToWin1250(AccessCode()).toStdString(), op->AnsLen,
                                   Flags | kAnyLength, std::string(), Answer ? &answer : nullptr);
    // Latin-1 turns each byte into one character, so positions in the answer stay valid for
    // parsing. On failure the caller's text is not touched.
    if (result == MAResult::OK && Answer)
        *Answer = QString::fromLatin1(answer.data(), static_cast<int>(answer.size()));
    return result;
}

void TQX417TransmitForm::ScheduleNextCheck(bool Immediate) {
    m_nextCheck = NowUTC() + (Immediate ? 0 : kCheckPeriodSeconds * kSecond);
}

void TQX417TransmitForm::WaitPollDone() {
    // Inside a running check the poll cannot be answered; its reply is left to that check.
    while (m_pollPending && !g_checking) {
        // The poll ends by an answer, an error, the deadline or a lost connection. Sleep does not
        // process events, so the window stands still while this loop waits.
        CheckLink(false);
        if (!m_pollPending) break;
        Sleep(100);
    }
}

void TQX417TransmitForm::StartSupervision() {
    paIndicator->show();
    Timer->start(TransmitClock().TimerInterval);
}

bool TQX417TransmitForm::StopSupervision(bool KeepLamp) {
    // The former state is returned so that a caller can start supervision again only if it was
    // running. The timer stops before the wait, so no tick sends a new request behind it.
    const bool wasOn = Timer->isActive();
    Timer->stop();
    WaitPollDone();
    if (!KeepLamp) paIndicator->hide();
    return wasOn;
}

void TQX417TransmitForm::CheckLinkNow() {
    // A request goes out only if one is due, so after a recent check the status from that check
    // remains in use.
    if (!m_pollPending) CheckLink(false);
    WaitPollDone();
}

void TQX417TransmitForm::CloseOnLinkLoss() {
    // The modal dialog is ended first and the editor told afterwards. Callers still run code of
    // this object after this returns.
    m_closing = true;
    if (m_normalStyle && isVisible()) done(QDialog::Accepted);
    PostToEditor(WM_LINKLOST);
}

// ---- event rows -----------------------------------------------------------------------------

bool TQX417TransmitForm::HasEventFunction() const {
    return MemoryMap.EventTextFunc != nullptr;
}

void TQX417TransmitForm::ClearEventRows() {
    taEvents->removeRows(0, taEvents->rowCount());
}

void TQX417TransmitForm::AddEventRows(const uint8_t* Event, bool HasClock) {
    QList<TEventRow> rows;
    // The function pointer is used unchecked, so HasEventFunction must have been true. One event
    // may add several rows, or none.
    MemoryMap.EventTextFunc(MemoryMap.EventTextData, &rows, Event, HasClock, 0);
    for (const TEventRow& row : rows)
        taEvents->appendRow(EventItems(row));
}
