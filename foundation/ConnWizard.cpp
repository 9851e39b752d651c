/*
 * Runs a wizard dialog that gathers an access code, a communication library and connection
 * parameters, and hands them back to the caller only when the dialog is accepted. The enabled
 * state of the pages is the route: Next lets the current page store its values and enable or
 * disable later pages, then moves to the nearest enabled page, and Back walks the same way in
 * reverse. Entering the address page or the summary recomputes what it shows from the current
 * choices. Starting values come from the settings file and the caller, and the library list is a
 * filtered view of the global ProtLibraries, which must not change while the dialog is open.
 */
#include "foundation/ConnWizard.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/ProtTools.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Global options read when the address page is entered or left and when the summary is built, so
// they must be set before the wizard runs.
TConnWizardOptions ConnWizardOptions;

namespace {

// The section of the settings file used for every value the wizard reads or writes.
const QString PortSection = QStringLiteral("Port");
const char* const NoLibraries = "Brak bibliotek obsługi transmisji!";

// Tested against ConnWizardOptions.DeviceCapabilities; without this bit Params.Timeout keeps the
// value the caller gave.
constexpr uint32_t CapRemoteHost = 0x08;
// This bit and the next are tested in Info.Flags of a library, together with PROTFLAG_SERVER, to
// decide whether the user may choose between TCP and UDP.
constexpr uint32_t LibFlagTcp = 0x01;
constexpr uint32_t LibFlagUdp = 0x02;

int CountLibraries(uint16_t Transport) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const RProtLibraryInfoEx& e : ProtLibraries)
        n += e.Info.Transport == Transport;
    return n;
}

// The page joins the stack here, but its place in the wizard's order comes from Pages(), so a new
// page must be listed there too.
QWidget* MakePage(QStackedWidget* Wizard, const char* Name) {
    auto* page = new QWidget(Wizard);
    page->setObjectName(QString::fromLatin1(Name));
    Wizard->addWidget(page);
    return page;
}

TRadioGroup* MakeRadioGroup(QWidget* Parent, const char* Name, const QString& Title,
                            const QStringList& Items) {
    auto* group = new TRadioGroup(Parent);
    group->setObjectName(QString::fromLatin1(Name));
    group->setTitle(Title);
    group->SetItems(Items);
    return group;
}

// A labelled field on a panel of its own.
QWidget* MakeField(QWidget* Parent, const char* Panel, QLabel*& Label, const char* LabelName,
                   const QString& Caption, QWidget* Field) {
    // Label and field share one panel so that wpIPParamsPage can show or hide both with a single
    // call.
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QString::fromLatin1(Panel));
    Label = new QLabel(Caption, panel);
    Label->setObjectName(QString::fromLatin1(LabelName));
    Label->setWordWrap(true);
    // The fields are created without a parent; from here on the panel owns and deletes them.
    Field->setParent(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label);
    layout->addWidget(Field);
    return panel;
}

// The spin box has no parent yet, so the caller must pass it on to MakeField, which gives it an
// owner.
TSpinEdit* MakeSpin(const char* Name, int Min, int Max) {
    auto* spin = new TSpinEdit;
    spin->setObjectName(QString::fromLatin1(Name));
    spin->SetRange(Min, Max);
    return spin;
}

// The ranges set in this form end at 65535 at most, so the value fits an int.
int SpinValue(const TSpinEdit* Spin) {
    return static_cast<int>(Spin->Value());
}

} // namespace

TConnWizardForm::TConnWizardForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ConnWizardForm"));
    setWindowTitle(QString::fromUtf8("Konfiguracja połączenia"));
    Wizard = new QStackedWidget(this);
    Wizard->setObjectName(QStringLiteral("Wizard"));

    wpKod = MakePage(Wizard, "wpKod");
    laKodDostepu = new QLabel(QString::fromUtf8("Kod dostępu:"), wpKod);
    laKodDostepu->setObjectName(QStringLiteral("laKodDostepu"));
    edKodDostepu = new QLineEdit(wpKod);
    edKodDostepu->setObjectName(QStringLiteral("edKodDostepu"));
    edKodDostepu->setMaxLength(4);
    edKodDostepu->setReadOnly(true);
    edKodDostepu->setToolTip(QString::fromUtf8(
        "Kod dostępu - wpisać czteroznakowy kod. Umożliwia ograniczenie dostępu osób "
        "niepowołanych do konfiguracji urządzenia (domyślnie D4B8)"));
    // edKodDostepuKeyPress: every character from 32 up, upper-cased, in overtype.
    InstallOverwriteKeys(edKodDostepu, QString(), true);
    // The order of the items matters: Remote() and the "Network" setting take index 0 as local and
    // 1 as remote.
    rgProtType = MakeRadioGroup(wpKod, "rgProtType", QString::fromUtf8("Rodzaj połączenia"),
                                {QString::fromUtf8("Połączenie lokalne (RS)"),
                                 QString::fromUtf8("Połączenie zdalne (Sieć)")});
    auto* kod = new QVBoxLayout(wpKod);
    kod->addWidget(laKodDostepu);
    kod->addWidget(edKodDostepu);
    kod->addWidget(rgProtType);
    kod->addStretch();

    wpProto = MakePage(Wizard, "wpProto");
    // Empty until FillProtocolList runs on leaving the first page; before that SelectedLibrary
    // gives -1.
    rgProto = MakeRadioGroup(wpProto, "rgProto", QString::fromUtf8("Sposób komunikacji"), {});
    auto* proto = new QVBoxLayout(wpProto);
    proto->addWidget(rgProto);
    proto->addStretch();

    wpPort = MakePage(Wizard, "wpPort");
    wpPort->setEnabled(false);
    edPort = MakeSpin("edPort", 1, 255);
    auto* port = new QVBoxLayout(wpPort);
    port->addWidget(MakeField(wpPort, "paPort", laPort, "laPort",
                              QString::fromUtf8("Numer portu szeregowego:"), edPort));
    port->addStretch();
    connect(edPort, &TSpinEdit::Changed, this, &TConnWizardForm::edPortChange);

    wpTCPUDP = MakePage(Wizard, "wpTCPUDP");
    // Index 0 is UDP and 1 is TCP; UseTCP, ApplyTcpUdpRule and the "TCP" setting depend on this
    // order.
    rgIPProto = MakeRadioGroup(
        wpTCPUDP, "rgIPProto", QString(),
        {QString::fromUtf8("Użyj protokołu UDP"), QString::fromUtf8("Użyj protokołu TCP")});
    auto* tcpudp = new QVBoxLayout(wpTCPUDP);
    tcpudp->addWidget(rgIPProto);
    tcpudp->addStretch();

    wpIPParams = MakePage(Wizard, "wpIPParams");
    edTimeout = MakeSpin("edTimeout", 0, 255);
    edLPort = MakeSpin("edLPort", 0, 65535);
    edRIP = new TIPAddressEdit;
    edRIP->setObjectName(QStringLiteral("edRIP"));
    edRPort = MakeSpin("edRPort", 0, 65535);
    paTimeout = MakeField(wpIPParams, "paTimeout", laTimeout, "laTimeout",
                          QStringLiteral("Timeout:"), edTimeout);
    paLPort = MakeField(wpIPParams, "paLPort", laLPort, "laLPort",
                        QString::fromUtf8("Numer portu w komputerze, na którym będą odbierane "
                                          "pakiety z nadajnika:"),
                        edLPort);
    paRIP = MakeField(wpIPParams, "paRIP", laRIP, "laRIP", QString::fromUtf8("Adres IP nadajnika:"),
                      edRIP);
    paRPort = MakeField(wpIPParams, "paRPort", laRPort, "laRPort",
                        QString::fromUtf8("Numer portu w nadajniku, na który będą wysyłane "
                                          "pakiety z komputera:"),
                        edRPort);
    auto* ip = new QVBoxLayout(wpIPParams);
    for (QWidget* p : {paTimeout, paLPort, paRIP, paRPort})
        ip->addWidget(p);
    ip->addStretch();

    wpFinish = MakePage(Wizard, "wpFinish");
    Memo = new QPlainTextEdit(wpFinish);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    auto* finish = new QVBoxLayout(wpFinish);
    finish->addWidget(Memo);

    bbBack = new QPushButton(QStringLiteral("< Wstecz"), this);
    bbBack->setObjectName(QStringLiteral("bbBack"));
    bbNext = new QPushButton(QStringLiteral("Dalej >"), this);
    bbNext->setObjectName(QStringLiteral("bbNext"));
    bbNext->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbBack);
    buttons->addWidget(bbNext);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Wizard, 1);
    layout->addLayout(buttons);

    connect(bbNext, &QPushButton::clicked, this, &TConnWizardForm::NextClick);
    connect(bbBack, &QPushButton::clicked, this, &TConnWizardForm::BackClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after all widgets are built, since it fills them from the settings.
    FormCreate();
    SetActivePage(wpKod);
}

// The order of the steps. AdvancePage and BackClick search this list by position and skip disabled
// pages; with one local library, for example, the walk goes from index 0 to 2 (wpPort) and then to
// 5 (wpFinish).
QList<QWidget*> TConnWizardForm::Pages() const {
    return {wpKod, wpProto, wpPort, wpTCPUDP, wpIPParams, wpFinish};
}

void TConnWizardForm::FormCreate() {
    TIniFile& ini = SettingsFile();
    // Any non-zero number counts as remote, so the item index is limited to 0 or 1.
    rgProtType->SetItemIndex(ini.ReadInteger(PortSection, QStringLiteral("Network"), 0) ? 1 : 0);
    edPort->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Port"), 1));
    edTimeout->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Timeout"), 10));
    rgIPProto->SetItemIndex(ini.ReadInteger(PortSection, QStringLiteral("TCP"), 0) ? 1 : 0);
    // The address field takes the four parts of the dotted text.
    const QString remoteIP = ini.ReadString(PortSection, QStringLiteral("RemoteIP"), QString());
    edRIP->setText(remoteIP);
    if (!remoteIP.isEmpty()) edRIP->SetAddress(edRIP->Address());

    // The saved choice gives way when no library serves it: the group is set to the other
    // transport and locked. This must follow the reading of "Network", which would otherwise
    // overwrite it.
    if (CountLibraries(TRANSPORT_LOCAL) == 0) {
        rgProtType->SetItemIndex(1);
        rgProtType->setEnabled(false);
    } else if (CountLibraries(TRANSPORT_NETWORK) == 0) {
        rgProtType->SetItemIndex(0);
        rgProtType->setEnabled(false);
    }
}

bool TConnWizardForm::Remote() const {
    return rgProtType->ItemIndex() == 1;
}
bool TConnWizardForm::UseTCP() const {
    return rgIPProto->ItemIndex() == 1;
}

// Returns an index into ProtLibraries, not the position in the group, or -1 when nothing is
// selected. Callers must check for -1 before indexing.
int TConnWizardForm::SelectedLibrary() const {
    const int item = rgProto->ItemIndex();
    return item >= 0 ? static_cast<int>(rgProto->ItemObject(item)) : -1;
}

bool TConnWizardForm::ServerMode() const {
    const int entry = SelectedLibrary();
    return entry >= 0 && (ProtLibraries[static_cast<size_t>(entry)].Info.Flags & PROTFLAG_SERVER);
}

// Rebuilds the group with the libraries of one transport. Each item carries its index in
// ProtLibraries, because filtering shifts the positions: with a local library at 0 and network
// ones at 1 and 2, the network items 0 and 1 carry 1 and 2.
void TConnWizardForm::FillProtocolList(uint16_t Transport) {
    rgProto->Clear();
    int chosen = -1;
    for (size_t i = 0; i < ProtLibraries.size(); ++i) {
        const RProtLibraryInfo& info = ProtLibraries[i].Info;
        if (info.Transport != Transport) continue;
        QString text = FromWin1250(GetShortString(info.Name));
        if (Transport == TRANSPORT_NETWORK)
            text += (info.Flags & PROTFLAG_SERVER) ? QStringLiteral(" (serwer - APN publiczny)")
                                                   : QStringLiteral(" (klient - APN prywatny)");
        // Identifiers are compared as bit masks, so one shared bit is enough. Count() is taken
        // before the item is added and so is its coming position; when several libraries match,
        // the last one wins.
        if (info.ProtocolId & ProtocolId) chosen = rgProto->Count();
        rgProto->AddItem(text, static_cast<int64_t>(i));
    }
    // Without a match the first item is selected.
    rgProto->SetItemIndex(chosen >= 0 ? chosen : 0);
}

// Lets the user choose the protocol only when the library has the UDP, TCP and server flags
// together. UDP without that combination forces item 0, and TCP with the server flag but no UDP
// forces item 1. In the remaining cases the page is disabled and the earlier choice stays.
void TConnWizardForm::ApplyTcpUdpRule() {
    wpTCPUDP->setEnabled(false);
    const int entry = SelectedLibrary();
    // With no library selected the flags count as 0, so the page stays disabled and the choice is
    // not touched.
    const uint32_t flags = entry >= 0 ? ProtLibraries[static_cast<size_t>(entry)].Info.Flags : 0;
    const bool tcpServer = (flags & LibFlagTcp) && (flags & PROTFLAG_SERVER);
    if ((flags & LibFlagUdp) && tcpServer)
        wpTCPUDP->setEnabled(true);
    else if (flags & LibFlagUdp)
        rgIPProto->SetItemIndex(0);
    else if (tcpServer)
        rgIPProto->SetItemIndex(1);
}

// Lays out the route from the connection type. It starts from a clean state on each pass, since
// the user may have come back and changed the type; the library list is refilled too, so a choice
// made there earlier returns to the one matching ProtocolId.
void TConnWizardForm::wpKodNextButtonClick() {
    // The first page stays enabled so that Back can reach it.
    for (QWidget* page : Pages())
        page->setEnabled(page == wpKod);
    if (Remote()) {
        // A single library leaves nothing to choose, so its page is skipped. The list is filled
        // all the same, because SelectedLibrary reads the choice from it.
        wpProto->setEnabled(CountLibraries(TRANSPORT_NETWORK) > 1);
        FillProtocolList(TRANSPORT_NETWORK);
        // Needed here as well as in wpProtoNextButtonClick, because the library page may be
        // skipped; it must follow the filling of the list, whose selection it reads.
        ApplyTcpUdpRule();
        wpIPParams->setEnabled(true);
    } else {
        wpPort->setEnabled(true);
        wpProto->setEnabled(CountLibraries(TRANSPORT_LOCAL) > 1);
        FillProtocolList(TRANSPORT_LOCAL);
    }
    wpFinish->setEnabled(true);
}

void TConnWizardForm::wpProtoNextButtonClick() {
    // The user may have picked another library than the one preselected, so the protocol page is
    // decided again before AdvancePage looks for the next step.
    ApplyTcpUdpRule();
}

// For a serial connection LocalPort holds the serial port number; wpIPParamsNextButtonClick stores
// the computer's network port in the same field.
void TConnWizardForm::edPortChange() {
    Params.LocalPort = SpinValue(edPort);
}

void TConnWizardForm::wpPortNextButtonClick() {
    // Called directly because the signal does not come when the user leaves the number as it is,
    // and RunConnectionWizard replaces Params after the form is built.
    edPortChange();
    // Settings are written when the page is left, so cancelling later does not undo them, while
    // the caller's Params stay unchanged.
    SettingsFile().WriteInteger(PortSection, QStringLiteral("Port"), SpinValue(edPort));
    SettingsFile().WriteInteger(PortSection, QStringLiteral("Network"), 0);
}

// Shows the fields that the chosen mode uses. A server needs just the local port, whatever the
// protocol. A UDP client shows address, local port and remote port; a TCP client shows the remote
// port, and the address only with RemoteIPForTCP. The timeout is left visible throughout.
void TConnWizardForm::wpIPParamsPage() {
    const bool server = ServerMode();
    const bool tcp = !server && UseTCP();
    const bool udp = !server && !UseTCP();
    paRIP->setVisible(udp || (tcp && ConnWizardOptions.RemoteIPForTCP));
    paLPort->setVisible(server || udp);
    paRPort->setVisible(tcp || udp);
}

void TConnWizardForm::wpIPParamsNextButtonClick() {
    // Address and both ports are stored whether or not their fields are visible, so a hidden field
    // passes on the value it holds.
    SetShortString(Params.Host, ToWin1250Std(edRIP->text()));
    Params.LocalPort = SpinValue(edLPort);
    Params.RemotePort = SpinValue(edRPort);
    // Bit 0 is TCP; bit 1 is the cipher switch and stays as it is.
    if (UseTCP())
        Params.Flags |= CONN_TCP;
    else
        Params.Flags &= static_cast<uint8_t>(~CONN_TCP);
    // A timeout of 0 means the default and is stored in Params as 10, while 25 stays 25. The
    // settings below keep the entered 0, so the field shows 0 again next time.
    if (ConnWizardOptions.DeviceCapabilities & CapRemoteHost) {
        const uint8_t timeout = static_cast<uint8_t>(SpinValue(edTimeout) & 0xFF);
        Params.Timeout = timeout == 0 ? 10 : timeout;
    }
    TIniFile& ini = SettingsFile();
    ini.WriteInteger(PortSection, QStringLiteral("Network"), 1);
    ini.WriteInteger(PortSection, QStringLiteral("Timeout"), SpinValue(edTimeout));
    ini.WriteInteger(PortSection, QStringLiteral("TCP"), UseTCP() ? 1 : 0);
    ini.WriteString(PortSection, QStringLiteral("RemoteIP"), edRIP->text());
}

// Builds the summary from the controls, not from Params, each time the page is entered, so it
// follows changes made after going back.
void TConnWizardForm::wpFinishPage() {
    QStringList lines;
    lines << QString::fromUtf8("Parametry połączenia:") << QStringLiteral(" ");
    // The access code is a secret: the summary shows only its length.
    lines << QString::fromUtf8("Kod dostępu: ") + QString(edKodDostepu->text().size(), u'*');
    lines << rgProtType->title() + QStringLiteral(": ") +
                 rgProtType->ItemText(rgProtType->ItemIndex());
    lines << QString::fromUtf8("Sposób komunikacji: ") + rgProto->ItemText(rgProto->ItemIndex());
    if (Remote()) {
        lines << rgIPProto->ItemText(rgIPProto->ItemIndex());
        const bool ipAlways = ConnWizardOptions.RemoteIPForTCP;
        // isVisibleTo asks whether the panel would show if its page did. The address page is
        // hidden behind the summary by now, so isVisible would be false for each panel and these
        // lines would be missing.
        if (ipAlways || paRIP->isVisibleTo(wpIPParams))
            lines << laRIP->text() + QStringLiteral(" ") + edRIP->text();
        if (paRPort->isVisibleTo(wpIPParams))
            lines << laRPort->text() + QStringLiteral(" ") + QString::number(SpinValue(edRPort));
        if (paLPort->isVisibleTo(wpIPParams))
            lines << laLPort->text() + QStringLiteral(" ") + QString::number(SpinValue(edLPort));
        lines << laTimeout->text() + QStringLiteral(" ") +
                     (SpinValue(edTimeout) == 0
                          ? QString::fromUtf8("domyślny")
                          : QString::number(SpinValue(edTimeout)) + QStringLiteral("s"));
    } else {
        lines << laPort->text() + QStringLiteral(" ") + QString::number(SpinValue(edPort));
    }
    Memo->setPlainText(lines.join(u'\n'));
    // This caption replaces "Dalej >" on the last page, where the button accepts the dialog;
    // SetActivePage restores the usual text on other pages.
    bbNext->setText(ServerMode() ? QString::fromUtf8("Rozpocznij oczekiwanie na transmisję")
                                 : QString::fromUtf8("Połącz z nadajnikiem"));
}

QWidget* TConnWizardForm::ActivePage() const {
    return Wizard->currentWidget();
}

// Page changes should go through here: switching the stack directly would leave the buttons stale
// and skip EnterPage, which prepares the page's contents.
void TConnWizardForm::SetActivePage(QWidget* Page) {
    Wizard->setCurrentWidget(Page);
    bbBack->setEnabled(Page != wpKod);
    if (Page != wpFinish) bbNext->setText(QStringLiteral("Dalej >"));
    EnterPage(Page);
}

void TConnWizardForm::EnterPage(QWidget* Page) {
    if (Page == wpIPParams)
        wpIPParamsPage();
    else if (Page == wpFinish)
        wpFinishPage();
}

void TConnWizardForm::AdvancePage() {
    const QList<QWidget*> pages = Pages();
    // The search starts after the current page and takes the first enabled one; if none is left,
    // the wizard stays where it is.
    for (qsizetype i = pages.indexOf(ActivePage()) + 1; i < pages.size(); ++i) {
        if (pages[i]->isEnabled()) {
            SetActivePage(pages[i]);
            return;
        }
    }
}

// The page's own handler must run before AdvancePage, because it decides which later pages are
// enabled. wpTCPUDP has no handler: its choice is read straight from the group when needed.
void TConnWizardForm::NextClick() {
    QWidget* page = ActivePage();
    if (page == wpFinish) {
        accept();
        return;
    }
    if (page == wpKod)
        wpKodNextButtonClick();
    else if (page == wpProto)
        wpProtoNextButtonClick();
    else if (page == wpPort)
        wpPortNextButtonClick();
    else if (page == wpIPParams)
        wpIPParamsNextButtonClick();
    AdvancePage();
}

void TConnWizardForm::BackClick() {
    const QList<QWidget*> pages = Pages();
    // From the first page the index starts at -1, so the loop does not run and nothing changes. No
    // values are stored on the way back.
    for (qsizetype i = pages.indexOf(ActivePage()) - 1; i >= 0; --i) {
        if (pages[i]->isEnabled()) {
            SetActivePage(pages[i]);
            return;
        }
    }
}

// Code, ProtocolId and Params serve as starting values and as results. They are written only after
// acceptance; on false they are as the caller passed them.
bool RunConnectionWizard(QString& Code, int32_t& ProtocolId, TConnectionParams& Params,
                         bool Remote) {
    // A remote connection needs a network library, a local one any library (the wizard
    // turns to the network when there is no local library).
    if (ProtLibraries.empty() || (Remote && CountLibraries(TRANSPORT_NETWORK) == 0)) {
        ShowError(QString::fromUtf8(NoLibraries));
        return false;
    }
    TConnWizardForm form;
    // Must be set before the first page is left, since FillProtocolList uses it to preselect a
    // library.
    form.ProtocolId = ProtocolId;
    form.Params = Params;
    // Both network ports start from the caller's parameters, whereas the serial port, timeout and
    // address come from the settings file.
    form.edLPort->SetValue(Params.LocalPort);
    form.edRPort->SetValue(Params.RemotePort);
    form.edKodDostepu->setText(Code);
    // Skips the first page by doing what its Next button does. The type is set first because
    // wpKodNextButtonClick reads it to choose the route; Back can still return to the first page.
    if (Remote) {
        form.rgProtType->SetItemIndex(1);
        form.SetActivePage(form.wpKod);
        form.wpKodNextButtonClick();
        form.AdvancePage();
    }
    if (form.exec() != QDialog::Accepted) return false;
    const int entry = form.SelectedLibrary();
    // The library's full identifier is returned, or 0 when no library is selected.
    ProtocolId = entry >= 0 ? ProtLibraries[static_cast<size_t>(entry)].Info.ProtocolId : 0;
    Params = form.Params;
    Code = form.edKodDostepu->text();
    return true;
}
