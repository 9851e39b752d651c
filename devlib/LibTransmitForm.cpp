/*
 * Drives the device actions of a transmission window and shows their progress through the shell.
 * The buttons that talk to the device run their work through Action, and configuration transfers
 * set the same busy_ flag, which also blocks closing. Events are read page by page into taEvents,
 * shown in a modal list and then discarded. A derived window supplies the sessions and must create
 * the tool controls and the bottom row before ConnectTools and SetManualTools use them.
 */
#include "LibTransmitForm.h"
#include "platform/Components.h"

#include "DevDefs.h"
#include "DevLibrary.h"
#include "TransSession.h"
#include "foundation/FEvents.h"
#include "foundation/Misc.h"
#include "foundation/TransShell.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace DevLib {

namespace {
QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}
} // namespace

// The bytes are read as UTF-8, so an exception text with Polish letters must be in that encoding
// to display properly.
void ShowActionError(const char* What) {
    ShowError(QString::fromUtf8(What));
}

TLibTransmitForm::TLibTransmitForm() : QDialog(nullptr) {
    // The record starts zeroed so that HasEntryPoints answers false until a library has been
    // bound.
    ZeroProtLibRecord(ProtLib);
    setObjectName(QStringLiteral("ModTransmitForm"));
    setWindowTitle(S("Transmisja"));
    Shell = new TTransShell(this);
    RxDBGrid1 = Shell->RxDBGrid1;
    taStatus = Shell->taStatus;
    paProgress = Shell->paProgress;
    ProgressBar = Shell->ProgressBar;
    laPacket = Shell->laPacket;
    Shell->ShowsWindow = true;
    taEvents = new QStandardItemModel(0, 1, this);
    taEvents->setHeaderData(0, Qt::Horizontal, S("Zdarzenie"));
    // The same column header gets a second value under its own role: the display role holds the
    // visible title, this one the field name.
    taEvents->setHeaderData(0, Qt::Horizontal, QStringLiteral("Event"), EventFieldNameRole);
}

TLibTransmitForm::~TLibTransmitForm() = default;

// Dereferences the shared tool controls, so they must exist by now. The range is set before the
// value, so that 20 is applied against the new limits.
void TLibTransmitForm::ConnectTools(int MaxEvents) {
    edEventCnt->setEnabled(false);
    edEvCount->SetRange(1, MaxEvents);
    edEvCount->SetValue(20);
    connect(bbGetEventCnt, &QPushButton::clicked, this, &TLibTransmitForm::bbGetEventCntClick);
    connect(bbGetEvents, &QPushButton::clicked, this, &TLibTransmitForm::bbGetEventsClick);
    connect(rgEvCount, &TRadioGroup::Clicked, this, &TLibTransmitForm::rgEvCountClick);
    connect(bbGetVer, &QPushButton::clicked, this, &TLibTransmitForm::bbGetVerClick);
}

void TLibTransmitForm::AddBottomRow(QVBoxLayout* Root) {
    auto* bottom = new QHBoxLayout;
    // The panel is created by the shell and moves into this window here. It stays hidden until it
    // is needed, and its stretch of 1 lets it take the free width beside the button.
    paProgress->setParent(this);
    paProgress->hide();
    bbClose = Named<QPushButton>("bbClose", S("&Zamknij"), this);
    bottom->addWidget(paProgress, 1);
    bottom->addStretch(0);
    bottom->addWidget(bbClose);
    Root->addLayout(bottom);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool TLibTransmitForm::SendConfig(const QStringList& List, bool ChangedOnly) {
    // The rollback restores the previous value, not simply false, so a transfer started inside a
    // running action leaves busy_ set for the rest of that action. It also restores it when the
    // transfer throws.
    const QScopedValueRollback busy(busy_, true);
    return TConfigTransfer(Family(), *this).SendConfig(List, ChangedOnly);
}

bool TLibTransmitForm::ReadConfig(QStringList& List, uint16_t SetMask) {
    const QScopedValueRollback busy(busy_, true);
    return TConfigTransfer(Family(), *this).ReadConfig(List, SetMask);
}

void TLibTransmitForm::SetBorderIcons(bool Manual) {
    // CustomizeWindowHint switches off the default decorations, so only the hints listed here
    // apply.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Manual)
        flags |=
            Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // Qt hides a window when its flags are changed, so it has to be shown again after this call.
    setWindowFlags(flags);
}

// Needs bbClose from AddBottomRow and the shared tool controls, since it dereferences them without
// a test. The stored mode also decides in closeEvent whether the user may close the window.
void TLibTransmitForm::SetManualTools(bool Manual) {
    manual_ = Manual;
    const uint32_t caps = Capabilities();
    edPort->setEnabled(Manual);
    bbClose->setVisible(Manual);
    bbGetVer->setVisible(Manual);
    gbTime->setVisible(Manual && (caps & DEVCAP_CLOCK));
    gbEvents->setVisible(Manual && (caps & DEVCAP_EVENTS));
}

uint32_t TLibTransmitForm::Capabilities() {
    return DeviceDefinitions().Info.Capabilities;
}

void TLibTransmitForm::closeEvent(QCloseEvent* Event) {
    // An automatic window cannot be closed by the user.
    if (!manual_ || busy_) {
        // An ignored close event leaves the window open. The busy_ part keeps a manual window
        // alive while a session is still using its controls.
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TLibTransmitForm::ShowStatus(const QString& Text, bool NewLine) {
    Shell->ShowStatus(Text, NewLine);
}

QStringList TLibTransmitForm::StatusLines() const {
    return Shell->StatusLines();
}

void TLibTransmitForm::StepProgress(int& Position, int Delta, int Total) {
    Shell->StepProgress(Position, Delta, Total);
}

bool TLibTransmitForm::HasEntryPoints() const {
    // The handle and all five functions must be present; a library bound only in part counts as
    // missing.
    return ProtLib.Handle && ProtLib.PL_GetDeviceVersion && ProtLib.PL_OpenConnection1 &&
           ProtLib.PL_CloseConnections && ProtLib.PL_DoCommSession && ProtLib.PL_GetResultDesc;
}

void TLibTransmitForm::bbGetEventCntClick() {
    Action([this] {
        Shell->HideProgress();
        uint16_t count = 0;
        if (ReadEventCount(count)) edEventCnt->setText(QString::number(count));
    });
}

void TLibTransmitForm::bbGetEventsClick() {
    Action([this] {
        // Index 1 is the choice of a typed number; any other index, including no selection,
        // downloads everything.
        if (rgEvCount->ItemIndex() == 1)
            DownloadEvents(static_cast<uint16_t>(edEvCount->Value()));
        else
            DownloadAllEvents();
    });
}

void TLibTransmitForm::rgEvCountClick() {
    edEvCount->setVisible(rgEvCount->ItemIndex() == 1);
}

bool TLibTransmitForm::DownloadAllEvents() {
    uint16_t count = 0;
    if (!ReadEventCount(count)) return false;
    edEventCnt->setText(QString::number(count));
    show();
    // Lets the window and the new count be painted before the page reads begin. Clicks delivered
    // here during a handler's download are dropped, because Action finds busy_ set.
    TTransShell::ProcessMessages();
    return DownloadEvents(count);
}

bool TLibTransmitForm::DownloadEvents(uint16_t N) {
    if (!HasEventPages() || !OpenConnection()) return false;
    // The destructor runs on each way out from here, exceptions included, so the progress panel
    // and the event rows never outlast the download.
    struct TCleanUp {
        TLibTransmitForm* Window;
        ~TCleanUp() {
            Window->Shell->HideProgress();
            Window->taEvents->removeRows(0, Window->taEvents->rowCount());
        }
    } cleanUp{this};
    taEvents->removeRows(0, taEvents->rowCount());
    // Rounds up to whole pages: with five events per page, 12 gives 11 / 5 + 1 = 3 pages, and 10
    // gives 9 / 5 + 1 = 2. For 0 the division truncates to 0, so one page is still requested.
    const int pages = (static_cast<int>(N) - 1) / EventsPerPage + 1;
    int position = 0;
    StepProgress(position, 0, pages);
    for (int p = 0; p < pages; ++p) {
        QStringList lines;
        // The argument is the index of the page's first event, 0, 5, 10 and so on. A failed page
        // ends the loop, but the events read before it are still listed.
        if (!ReadEventPage(p * EventsPerPage, lines)) break;
        for (const QString& line : lines)
            taEvents->appendRow(new QStandardItem(line));
        StepProgress(position, 1, pages);
        // A page with fewer records is the last.
        if (lines.size() < EventsPerPage) break;
    }
    // The prescribed 2000 ms, as the transfers' pause.
    TransmitClock().Sleep(TransferPauseMs());
    // Declared after cleanUp, so the list is destroyed first. The model is also detached from its
    // view before the clean-up empties it.
    T_FEvents list(this);
    list.dgEvents->setModel(taEvents);
    TransmitModalRunner()(&list);
    list.dgEvents->setModel(nullptr);
    return true;
}

void TLibTransmitForm::bbGetVerClick() {
    Action([this] {
        // The cursor object lives until the body ends. Opening the connection is the whole action
        // here; no separate version request follows.
        TBusyCursor cursor;
        Shell->HideProgress();
        OpenConnection();
    });
}

} // namespace DevLib
