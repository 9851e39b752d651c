/*
 * Edits the port settings and finds out which device answers on the serial port. RecognizeDevice
 * binds one protocol library after another, opens a connection, asks for the device version and
 * maps the returned type to a device library; the outcome is kept in m_device and m_protocol for
 * GetRecognized and the switch button. Status lines process messages during this, so m_busy guards
 * against a second run and against closing the window halfway. The settings are loaded in the
 * constructor and written back by FormClose, which done calls for every result it accepts.
 */
#include "hosts/common/FTrans.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Misc.h"
#include "foundation/ProtIface3.h"
#include "foundation/TransShell.h"
#include "foundation/mSimples.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace Hosts {

namespace {

const QString PortSection = QStringLiteral("Port");
// Limits positions in the protocol list, so entries skipped for their transport count as well.
const int MaxTried = 256;
const int AutoPauseMs = 2000;

TSpinEdit* NewSpin(QWidget* Parent, const char* Name, int Min, int Max) {
    auto* spin = new TSpinEdit(Parent);
    spin->setObjectName(QString::fromLatin1(Name));
    spin->SetRange(Min, Max);
    return spin;
}

// Index must be a valid position in DevLibraries; it is not checked here, and both callers make
// sure of it. The library's name is in Windows-1250 and has to be converted for display.
QString DeviceName(int Index) {
    return FromWin1250(GetShortString(DevLibraries[static_cast<size_t>(Index)].Info.Name));
}

} // namespace

int DeviceIndexOfType(int32_t Type) {
    // The range is checked before the cast, which would otherwise drop the upper bits: 65562
    // (0x1001A) would turn into 26 (0x001A) and match the wrong device.
    if (Type < 0 || Type > 0xFFFF) return -1;
    return IndexOfDevLibrary(static_cast<uint16_t>(Type));
}

TTransmitForm::TTransmitForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TransmitForm"));
    setWindowTitle(QStringLiteral("Parametry transmisji"));

    gbVersion = new QGroupBox(QString::fromUtf8("Wersja urządzenia"), this);
    gbVersion->setObjectName(QStringLiteral("gbVersion"));
    bbGetVer = new QPushButton(QStringLiteral("Odczytaj lokalnie"), gbVersion);
    bbGetVer->setObjectName(QStringLiteral("bbGetVer"));
    edVer = new QLineEdit(gbVersion);
    edVer->setObjectName(QStringLiteral("edVer"));
    edVer->setReadOnly(true);
    auto* version = new QHBoxLayout(gbVersion);
    version->addWidget(bbGetVer);
    version->addWidget(edVer, 1);

    pcCfg = new QTabWidget(this);
    pcCfg->setObjectName(QStringLiteral("pcCfg"));
    pcCfg->setUsesScrollButtons(false);
    tsStatus = new QWidget;
    tsStatus->setObjectName(QStringLiteral("tsStatus"));
    Shell = new TTransShell(this);
    Shell->ShowsWindow = true;
    auto* status = new QVBoxLayout(tsStatus);
    // The shell supplies the table and the progress panel; adding them to this layout moves them
    // onto the status tab.
    status->addWidget(Shell->RxDBGrid1);
    status->addWidget(Shell->paProgress);
    pcCfg->addTab(tsStatus, QStringLiteral("Stan transmisji"));

    tsLocal = new QWidget;
    tsLocal->setObjectName(QStringLiteral("tsLocal"));
    edPort = NewSpin(tsLocal, "edPort", 1, 255);
    // The number changes only by the arrows.
    edPort->findChild<QLineEdit*>()->setReadOnly(true);
    edPort->setMinimumWidth(64);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(QStringLiteral("Numer portu szeregowego:"), tsLocal));
    portRow->addWidget(edPort);
    portRow->addStretch();
    auto* local = new QVBoxLayout(tsLocal);
    local->addLayout(portRow);
    local->addStretch();
    pcCfg->addTab(tsLocal, QString::fromUtf8("Połączenie lokalne"));

    // The network tab has to be built before the settings are loaded below, because it creates
    // edTimeout, edRIP, rgProtocol and cbUseTF.
    tsNet = BuildNetTab();
    pcCfg->addTab(tsNet, QString::fromUtf8("Połączenie sieciowe"));

    bbSwitch = new QPushButton(QString::fromUtf8("Przełącz"), this);
    bbSwitch->setObjectName(QStringLiteral("bbSwitch"));
    bbClose = new QPushButton(QStringLiteral("&Zamknij"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbSwitch);
    buttons->addStretch();
    buttons->addWidget(bbClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(gbVersion);
    layout->addWidget(pcCfg, 1);
    layout->addLayout(buttons);
    // 389 x 353, wider where the font needs it for the three tabs side by side.
    setFixedSize(std::max(389, minimumSizeHint().width()), 353);

    connect(bbGetVer, &QPushButton::clicked, this, &TTransmitForm::bbGetVerClick);
    connect(bbSwitch, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate
    ShowSwitchButton(-1);
    TIniFile& ini = SettingsFile();
    edPort->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Port"), 1));
    edTimeout->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Timeout"), 0));
    const QString remote = ini.ReadString(PortSection, QStringLiteral("RemoteIP"), QString());
    edRIP->setText(remote);
    // Flags is the index of the chosen line: 0 for UDP, 1 for TCP. The order of the items in
    // BuildNetTab is therefore part of the settings format.
    rgProtocol->SetItemIndex(ini.ReadInteger(PortSection, QStringLiteral("Flags"), 0));
    // The stored "TwoFish" value is not read; the switch starts unchecked each time.
    cbUseTF->setChecked(false);
    pcCfg->setCurrentWidget(tsStatus);
    // Connected only after the stored port is in the field, so that loading it does not write the
    // setting again.
    connect(edPort, &TSpinEdit::Changed, this, &TTransmitForm::edPortChange);
}

QWidget* TTransmitForm::BuildNetTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsNet"));
    auto* remote = new QGroupBox(QString::fromUtf8("Urządzenie zdalne"), tab);
    remote->setObjectName(QStringLiteral("gbRemote"));
    edRIP = new TIPAddressEdit(remote);
    edRIP->setObjectName(QStringLiteral("edRIP"));
    edTimeout = NewSpin(remote, "edTimeout", 0, 255);
    edTimeout->setMinimumWidth(64);
    edRPort = NewSpin(remote, "edRPort", 0, 65535);
    edLPort = NewSpin(remote, "edLPort", 0, 65535);
    auto* grid = new QGridLayout(remote);
    grid->addWidget(new QLabel(QStringLiteral("Adres IP:"), remote), 0, 0);
    grid->addWidget(edRIP, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Timeout:"), remote), 1, 0);
    grid->addWidget(edTimeout, 1, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("(0=domyślny)"), remote), 1, 2);
    // The port fields and the cipher switch are kept but never shown.
    auto* rPortLabel = new QLabel(QStringLiteral("Port:"), remote);
    auto* lPortLabel = new QLabel(QStringLiteral("Lokalny port UDP:"), remote);
    cbUseTF = new QCheckBox(QStringLiteral("Szyfruj transmisję"), tab);
    cbUseTF->setObjectName(QStringLiteral("cbUseTF"));
    // These widgets are in no layout. Without hide they would appear in the corner of their parent
    // as soon as it is shown.
    for (QWidget* hidden : {static_cast<QWidget*>(rPortLabel), static_cast<QWidget*>(edRPort),
                            static_cast<QWidget*>(lPortLabel), static_cast<QWidget*>(edLPort),
                            static_cast<QWidget*>(cbUseTF)})
        hidden->hide();

    rgProtocol = new TRadioGroup(tab);
    rgProtocol->setObjectName(QStringLiteral("rgProtocol"));
    rgProtocol->setTitle(QString::fromUtf8("Protokół"));
    rgProtocol->SetItems(
        {QString::fromUtf8("Użyj protokołu UDP"), QString::fromUtf8("Użyj protokołu TCP")});

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(remote);
    layout->addWidget(rgProtocol);
    layout->addStretch();
    return tab;
}

TTransmitForm::~TTransmitForm() = default;

void TTransmitForm::SetTabsVisible(bool Local, bool Net) {
    // Hosts that keep all tabs ignore both flags.
    if (Host().AllTransmitTabs) return;
    pcCfg->setTabVisible(pcCfg->indexOf(tsLocal), Local);
    pcCfg->setTabVisible(pcCfg->indexOf(tsNet), Net);
}

// Gives -1 and 0 before a successful recognition. The index can also be -1 with a protocol id that
// is not reset: the device answered, but no device library has its code.
void TTransmitForm::GetRecognized(int& DeviceIndex, uint16_t& ProtocolId) const {
    DeviceIndex = m_device;
    ProtocolId = m_protocol;
}

void TTransmitForm::AddStatus(const QString& Text, bool NewLine) {
    Shell->ShowStatus(Text, NewLine);
}

QStringList TTransmitForm::StatusLines() const {
    return Shell->StatusLines();
}

int TTransmitForm::RecognizeDevice() {
    // Status lines process messages: a click or a timer may come back here meanwhile.
    if (m_busy) return 1;
    // Set until the function returns, on every path; done, closeEvent and bbGetVerClick test it.
    const TFlagScope busy(m_busy);
    const TBusyCursor cursor;

    TProtocolLibRecord rec;
    ZeroProtLibRecord(rec);
    // The results of an earlier run are cleared first, so a failed attempt cannot leave the
    // previous device or its switch button behind.
    m_protocol = 0;
    int result = 1;
    edVer->clear();
    m_device = -1;
    ShowSwitchButton(-1);

    const QString folder = ProtocolsFolder();
    // Any value but 0 keeps the search going. A failed open does not change it, so the next
    // library is tried.
    int32_t versionResult = -1;
    // Stops at the first library that reads a version, even if no device library fits the type
    // found. Later entries are then not tried.
    for (size_t i = 0; versionResult != 0 && i < ProtLibraries.size() && i < MaxTried; ++i) {
        // A copy of the entry, so that its name and protocol id do not depend on the list while
        // status lines process messages.
        const RProtLibraryInfo2 entry = ProtLibraries[i];
        // Only serial libraries are of use here, since the connection is opened with a local port
        // number.
        if (entry.Transport != 1) continue;
        // A library that cannot be bound is passed over without a status line and does not change
        // the result. From here on the loop body must reach UnbindProtLibrary, so no continue may
        // be added after this line.
        if (!RebindProtLibrary(QDir(folder).filePath(entry.FileName), rec)) continue;
        const QString protocol = FromWin1250(GetShortString(entry.Name));
        AddStatus(QString::fromUtf8("Otwieranie połączenia..."), true);
        TConnectionParams params{};
        params.LocalPort = static_cast<uint32_t>(edPort->Value());
        if (!rec.PL_OpenConnection1(params)) {
            AddStatus(QString::fromUtf8("Błąd otwarcia połączenia"), true);
            // Remembered while the search goes on: a later library that merely fails to read a
            // version leaves 2 in place, and only a device with a matching library turns it into
            // 0.
            result = 2;
        } else {
            // NewLine is false, so this text replaces the "opening" line instead of adding one.
            // The version reading below uses the same pair of calls.
            AddStatus(QString::fromUtf8("Połączenie otwarte"), false);
            const QString reading = QStringLiteral("Odczyt wersji");
            AddStatus(FormatAt(QString::fromUtf8("@ (protokół \"@\")..."), {reading, protocol}),
                      true);
            int32_t type = 0;
            std::string version;
            versionResult = rec.PL_GetDeviceVersion(&type, &version);
            std::string desc;
            // The description is fetched for success and failure alike, so the status line tells
            // the outcome in both cases.
            rec.PL_GetResultDesc(&desc, versionResult);
            AddStatus(FormatAt(QString::fromUtf8("@ (protokół \"@\") - @"),
                               {reading, protocol, QString::fromStdString(desc)}),
                      false);
            if (versionResult == 0) {
                m_protocol = entry.ProtocolId;
                // The fallback text shows the bare type number. Type 26 with version "1.2" reads
                // "<26> 1.2" without a device library, and the library's name followed by " 1.2"
                // with one.
                QString shown = FormatAt(QStringLiteral("<@>"), {QString::number(type)});
                m_device = DeviceIndexOfType(type);
                if (m_device >= 0) shown = DeviceName(m_device);
                edVer->setText(shown + u' ' + QString::fromStdString(version));
                if (m_device < 0)
                    AddStatus(QString::fromUtf8("Program nie znalazł modułu obsługi "
                                                "pasującego do wykrytego urządzenia."),
                              true);
                else
                    result = 0;
            }
        }
        // Closes the library's connections before it goes (both hosts).
        UnbindProtLibrary(rec);
    }
    return result;
}

int TTransmitForm::RecognizeAuto() {
    // No user input is expected in this mode, so the port is locked and the buttons are hidden
    // before the first status line can bring the window up.
    edPort->setEnabled(false);
    bbGetVer->hide();
    bbSwitch->hide();
    bbClose->hide();
    const int result = RecognizeDevice();
    // Needed when no status line was written, for example because the list has no serial library;
    // the window would otherwise not be up during the pause.
    show();
    // Lets the window paint itself before the pause begins.
    TTransShell::ProcessMessages();
    TTransShell::Sleep(AutoPauseMs);
    return result;
}

void TTransmitForm::ShowSwitchButton(int DeviceIndex) {
    // The range test also protects DeviceName below, which indexes the library list directly.
    // Switching to the device already in use would change nothing, so the button is hidden for it
    // too.
    if (DeviceIndex < 0 || DeviceIndex >= static_cast<int>(DevLibraries.size()) ||
        DeviceIndex == CurrentDevice()) {
        bbSwitch->hide();
        return;
    }
    bbSwitch->setText(QString::fromUtf8("Przełącz na ") + DeviceName(DeviceIndex));
    bbSwitch->show();
}

void TTransmitForm::bbGetVerClick() {
    // Without this test a nested click would skip the recognition but still enable the controls at
    // the end, while the outer run goes on.
    if (m_busy) return;
    pcCfg->setCurrentWidget(tsStatus);
    // Disabled for the whole run because messages are processed in it; a port changed halfway
    // would apply to the remaining libraries only.
    for (QWidget* w : {static_cast<QWidget*>(edPort), static_cast<QWidget*>(bbGetVer),
                       static_cast<QWidget*>(bbSwitch), static_cast<QWidget*>(bbClose)})
        w->setEnabled(false);
    RecognizeDevice();
    // The return value is not needed: m_device is -1 unless a device library was found, and
    // RecognizeDevice has already hidden the button for that case.
    if (m_device >= 0) ShowSwitchButton(m_device);
    for (QWidget* w : {static_cast<QWidget*>(edPort), static_cast<QWidget*>(bbGetVer),
                       static_cast<QWidget*>(bbSwitch), static_cast<QWidget*>(bbClose)})
        w->setEnabled(true);
    // Disabling the button took the focus away from it, so it is given back.
    bbGetVer->setFocus();
}

void TTransmitForm::edPortChange() {
    // Stored at every step of the number, not only when the window closes, so the setting matches
    // the field while the window is still open.
    SettingsFile().WriteInteger(PortSection, QStringLiteral("Port"),
                                static_cast<int>(edPort->Value()));
}

void TTransmitForm::FormClose() {
    TIniFile& ini = SettingsFile();
    ini.WriteInteger(PortSection, QStringLiteral("Port"), static_cast<int>(edPort->Value()));
    ini.WriteInteger(PortSection, QStringLiteral("Timeout"), static_cast<int>(edTimeout->Value()));
    ini.WriteString(PortSection, QStringLiteral("RemoteIP"), edRIP->text());
    // ItemIndex is stored unchanged and read back as an index by the constructor.
    ini.WriteInteger(PortSection, QStringLiteral("Flags"), rgProtocol->ItemIndex());
    ini.WriteBool(PortSection, QStringLiteral("TwoFish"), cbUseTF->isChecked());
}

void TTransmitForm::done(int Result) {
    // Accept and reject both end here, so this one test keeps the window open during a
    // recognition, when a bound library is still in use by the loop.
    if (m_busy) return;
    // The settings are written for Cancel as well as OK; closing the window does not discard
    // changes.
    FormClose();
    QDialog::done(Result);
}

void TTransmitForm::closeEvent(QCloseEvent* Event) {
    if (m_busy) {
        Event->ignore();
        return;
    }
    // The base class turns closing into reject, which comes to done, so the settings are saved on
    // this way out too.
    QDialog::closeEvent(Event);
}

} // namespace Hosts
