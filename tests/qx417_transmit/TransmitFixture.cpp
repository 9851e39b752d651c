#include "TransmitFixture.h"

#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "qx417/QX417Defs.h"
#include "qx417/QX417Messages.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdlib>

// ---- stand-in editor ------------------------------------------------------------------------

TStandInEditor::TStandInEditor() : StatusBar(new QStatusBar) {
    // Eight panels, because UpdateStatusBar fills indexes 0 to 7.
    for (int i = 0; i < 8; ++i) {
        Panels << new QLabel(StatusBar);
        StatusBar->addWidget(Panels.back());
    }
}

TStandInEditor::~TStandInEditor() {
    // The bar has no parent, so it is deleted here; the labels are its children and go with it.
    delete StatusBar;
}

int TStandInEditor::Count(int Msg) const {
    int n = 0;
    for (const TReceived& r : Received)
        n += r.Msg == Msg;
    return n;
}

namespace {

// The lamp colour as the message carries it: red in the lowest byte.
QColor ColourOf(qintptr Value) {
    // Shifts bind tighter than the mask: 0x0000FF gives red (255, 0, 0) and 0x00FF00 gives green
    // (0, 255, 0).
    return QColor(Value & 0xFF, Value >> 8 & 0xFF, Value >> 16 & 0xFF);
}

} // namespace

// Searches from the newest message back; with no lamp message yet the colour returned is invalid.
QColor TStandInEditor::LastLampColour() const {
    for (auto it = Received.crbegin(); it != Received.crend(); ++it)
        if (it->Msg == WM_SETLINKCOLOR) return ColourOf(it->LParam);
    return {};
}

// Looks through the whole history, for a colour that a later message may have replaced.
bool TStandInEditor::LampWas(const QColor& Colour) const {
    for (const TReceived& r : Received)
        if (r.Msg == WM_SETLINKCOLOR && ColourOf(r.LParam) == Colour) return true;
    return false;
}

QStringList TStandInEditor::PanelTexts() const {
    QStringList texts;
    for (const QLabel* p : Panels)
        texts << p->text();
    return texts;
}

// The message number doubles as the Qt event type. The cast below relies on these three types
// arriving only as TMessageEvent; other events go on to QWidget.
bool TStandInEditor::event(QEvent* Event) {
    const int type = static_cast<int>(Event->type());
    if (type != WM_SETLINKCOLOR && type != WM_STATUSCHANGED && type != WM_LINKLOST)
        return QWidget::event(Event);
    const auto* message = static_cast<TMessageEvent*>(Event);
    // Recorded before the reaction, so the entry is there even when the reaction closes the
    // window.
    Received.append({type, message->LParam});
    if (type == WM_STATUSCHANGED) UpdateStatusBar();
    if (type == WM_LINKLOST) CloseTransmitForm();
    return true;
}

// The panels the editor fills from a valid status.
void TStandInEditor::UpdateStatusBar() {
    // The cast gives null both when no window is open and when it is of another class; either way
    // the panels are emptied.
    auto* window = qobject_cast<TQX417TransmitForm*>(TransmitForm);
    if (!window || !window->DeviceStatus.Valid) {
        for (QLabel* p : Panels)
            p->clear();
        return;
    }
    const TDeviceStatus& s = window->DeviceStatus;
    Panels[0]->setText("Sygnał GSM: " + s[sfGsmLevel] + "/" + s[sfGsmMaxLevel]);
    Panels[1]->setText("IP:" + s[sfOwnIP]);
    Panels[2]->setText("IMEI: " + s[sfIMEI]);
    Panels[3]->setText(QString::fromUtf8("Wejścia: ") + s[sfInputs]);
    Panels[4]->setText(QString::fromUtf8("Wyjścia: ") + s[sfOutputs]);
    Panels[5]->setText("Uzbrojenie: " + s[sfArming1] + "/" + s[sfArming2]);
    Panels[6]->setText("Aku: " + s[sfBattery]);
    Panels[7]->setText(s.ConnectionKind);
}

// ---- fake clock -----------------------------------------------------------------------------

TFakeClock::TFakeClock() : m_start(46000.0), m_now(46000.0) {
    // The hooks capture this object, so the destructor has to reset them. Both clocks return the
    // same time, which leaves no offset between local time and UTC.
    TTransmitClock& c = TransmitClock();
    c.Sleep = [this](int Ms) { Advance(Ms); };
    c.NowUTC = [this] { return m_now; };
    c.Now = [this] { return m_now; };
    c.TimerInterval = 24 * 3600 * 1000; // the real timer never fires; Advance ticks instead
}

TFakeClock::~TFakeClock() {
    ResetTransmitClock();
}

double TFakeClock::ElapsedSeconds() const {
    // Time is kept in days, as in TDateTime, hence 86400 seconds to the unit.
    return (m_now - m_start) * 86400.0;
}

// Moves the time first, then runs one tick per whole second crossed: from 0.5 s to 2.5 s makes
// two. During these ticks the clock already shows the end of the sleep.
void TFakeClock::Advance(int Ms) {
    Sleeps.push_back(Ms);
    const double before = std::floor(ElapsedSeconds() + 1e-9);
    m_now += Ms / 86400000.0;
    const double after = std::floor(ElapsedSeconds() + 1e-9);
    // A tick may sleep itself; the time still moves, but no tick starts inside another.
    if (m_ticking) return;
    for (double s = before; s < after; ++s) {
        // Looked up again for each tick, since the one before may have closed the window or
        // stopped its timer.
        auto* window = qobject_cast<TQX417TransmitForm*>(TransmitForm);
        if (!window || !window->Timer->isActive()) break;
        // Lets the simulated device answer what the last tick sent.
        QThread::msleep(20);
        m_ticking = true;
        window->TimerTimer();
        m_ticking = false;
    }
}

// ---- session --------------------------------------------------------------------------------

TTransmitSession::TTransmitSession(uint32_t Baud)
    : m_previousLink(SetTransmitLink(&QX417TransmitLink())) {
    InitQX417Defs();
    // The library finds its settings file and the COM port link in the program's folder.
    setenv("TOLVERN_APP_DIR", Folder.path().c_str(), 1);
    InitFolders(QString::fromStdString(Folder.path().string()));
    SetDumpFileName(QString::fromStdString((Folder / "Buf.txt").string()));
    // The same code as the session's AccessCode, so connecting succeeds unless a test changes one
    // of them.
    Device.SetAccessCode("D4B8");
    Device.SetLineSpeed(Baud);
    Device.LinkAs(Folder.path(), 1);
    Device.Start();
    ProtLibraries.clear();
    ScanProtLibrariesIn(
        QString::fromStdString(testsupport::ProtocolLibrary("Memwire5").parent_path().string()),
        DeviceRecord.ProtocolMask, 5);
    // Stands in for exec(), which would wait for a user: the log is kept and the dialog returns at
    // once.
    TransmitModalRunner() = [this](QDialog* Window) {
        if (auto* form = qobject_cast<TModTransmitForm*>(Window))
            ModalLogs.append(form->StatusLines());
        return 0;
    };
    // The pause is shared by all windows and would carry over from an earlier test.
    TModTransmitForm::ResetBackoff();
}

TTransmitSession::~TTransmitSession() {
    // The window goes first, while the device, the editor and the hooks it may use still exist.
    FreeTransmitForm();
    DeleteFreed();
    TransmitModalRunner() = [](QDialog* Window) { return Window->exec(); };
    SetDumpFileName(QString());
    Device.Stop();
    unsetenv("TOLVERN_APP_DIR");
    SetTransmitLink(m_previousLink);
}

bool TTransmitSession::Connect(QString* ConfigId) {
    TOpenTransmitRequest request;
    request.ProtocolId = PROT_MEMCABLE;
    request.Params.LocalPort = 1;
    request.ShowWindow = false;
    request.ConfigIdAddress = MemoryMap.ConfigIdAddress;
    // Length 0 when the caller wants no identifier.
    request.ConfigIdLength = ConfigId ? MemoryMap.ConfigIdLength : 0;
    request.DeviceConfigId = ConfigId;
    // Read when the window asks for it, so a test can change the code after connecting.
    request.AccessCode = [this] { return AccessCode; };
    request.Editor = &Editor;
    const bool ok = TransmitLink()->Open(request);
    // Delivers the messages posted to the editor while the link was opened.
    QCoreApplication::processEvents();
    return ok;
}

TQX417TransmitForm* TTransmitSession::Window() const {
    return qobject_cast<TQX417TransmitForm*>(TransmitForm);
}

std::vector<std::string> TTransmitSession::RequestsOf(const std::string& Cmd) const {
    std::vector<std::string> out;
    for (const std::string& r : Device.Requests())
        if (r.compare(0, Cmd.size(), Cmd) == 0) out.push_back(r);
    return out;
}

void TTransmitSession::DeleteFreed() {
    // Deferred deletes wait for control to return to an event loop, which a test does not do, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
