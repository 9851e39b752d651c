/*
 * Runs the AT family's transfers, in two layers. TATTransferFamily gives the transfer walk access
 * to the global ATFTools tables and the payload coding. TModTransmitForm is the window that picks
 * a protocol library, opens the connection and runs single operations, all of which go through
 * RunCommOp. The flag six_, fixed at construction, decides where the library comes from: a list of
 * registered protocols for interface 6, a request for one otherwise. A connection has to be open
 * before RunCommOp is called; some methods open it themselves and others rely on their caller.
 */
#include "ATFTrans.h"
#include "platform/Components.h"

#include "ATFTools.h"
#include "BlockFields.h"
#include "DevDefs.h"
#include "DevLibrary.h"
#include "foundation/CommonTools.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Misc.h"
#include "foundation/TransShell.h"
#include "foundation/mSimples.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace DevLib {

namespace {

// The constructor hands one of these two sizes to family_, this one when six_ is false.
constexpr int BlockSize4 = 4609;
constexpr int BlockSize6 = 16384;
constexpr int ResultUserBreak = 7;

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// The constructor reads this section and done() writes it, so their key names have to stay the
// same.
const QString PortSection = QStringLiteral("Port");

// Returns nullptr both when the device has no such operation and when the index lies beyond the
// table, which covers a table that was emptied or is shorter than expected. The pointer leads into
// the CommOps vector and becomes invalid when that vector is refilled.
const TCommOpRec* SpecialOp(int Slot) {
    int32_t index = -1;
    if (!ATFTools::GetSpecialOp(Slot, index) || index >= static_cast<int>(ATFTools::CommOps.size()))
        return nullptr;
    return &ATFTools::CommOps[static_cast<size_t>(index)];
}

// The two-digit number at characters From, From+1 (1-based) of Text.
bool TwoDigits(const QString& Text, int From, int& Value) {
    bool ok = false;
    Value = Text.mid(From - 1, 2).toInt(&ok);
    // The length test catches a text that ends too early: mid would then return a single character
    // such as "5", which toInt accepts.
    return ok && Text.mid(From - 1, 2).size() == 2;
}

} // namespace

// ---- the AT family for the walk ----------------------------------------------------------------

const TDataRecs& TATTransferFamily::Recs() const {
    // The tables are read at each call and not copied, so the family follows whatever ATFTools
    // holds at that moment.
    return ATFTools::DataRecs;
}
int TATTransferFamily::GroupCount() const {
    return static_cast<int>(ATFTools::DataGroups.size());
}
// Group is not checked here or in the two methods below; the caller keeps it from 0 to
// GroupCount() - 1.
int32_t TATTransferFamily::WriteOp(int Group) const {
    return ATFTools::DataGroups[static_cast<size_t>(Group)].WriteOp;
}
int32_t TATTransferFamily::ReadOp(int Group) const {
    return ATFTools::DataGroups[static_cast<size_t>(Group)].ReadOp;
}
uint32_t TATTransferFamily::BlockLength(int Group) const {
    return ATFTools::DataGroups[static_cast<size_t>(Group)].BlockLength;
}
int TATTransferFamily::OpCount() const {
    return static_cast<int>(ATFTools::CommOps.size());
}
// Passes on just the part of the record that the walk works with, and turns Indexed into a plain
// bool. Index has to be below OpCount().
TTransferOp TATTransferFamily::Op(int Index) const {
    const TCommOpRec& op = ATFTools::CommOps[static_cast<size_t>(Index)];
    return {op.Flags, op.SetMask, op.Kind, op.Indexed != 0};
}
// A character operation sends its block as text, so its unused places are blanks; a binary one
// uses zero bytes.
uint8_t TATTransferFamily::FillByte(int Op) const {
    return ATFTools::CommOps[static_cast<size_t>(Op)].Binary == 1 ? 0 : ' ';
}
int TATTransferFamily::EncodeField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                                   const TDataRec& Rec) const {
    return EncodeATField(Block, Capacity, List, Pos, Rec);
}
bool TATTransferFamily::DecodeField(const uint8_t* Block, int Capacity, int Received,
                                    QStringList& List, int Pos, const TDataRec& Rec) const {
    return DecodeATField(Block, Capacity, Received, List, Pos, Rec);
}
// The AT payloads are texts; they travel as their Windows-1250 bytes.
void TATTransferFamily::EncodePayload(const uint8_t* Block, std::string& Payload, int Op,
                                      int Len) const {
    // Binary payloads are hex digits and the others came from Windows-1250 bytes, so the same
    // conversion serves both kinds.
    QString text;
    ATFTools::EncodeATPayload(Block, text, ATFTools::CommOps[static_cast<size_t>(Op)], Len);
    Payload = ToWin1250Std(text);
}
void TATTransferFamily::DecodePayload(const std::string& Payload, uint8_t* Block, int Capacity,
                                      int Op, int& Len) const {
    ATFTools::DecodeATPayload(FromWin1250(Payload), Block, Capacity,
                              ATFTools::CommOps[static_cast<size_t>(Op)], Len);
}
// Two upper-case hex digits, so 10 gives "0A". This is the form in which EncodeATPayload writes a
// sub-number and DecodeATPayload expects it.
std::string TATTransferFamily::SubData(int Sub) const {
    return QStringLiteral("%1").arg(Sub, 2, 16, QLatin1Char('0')).toUpper().toStdString();
}

// ---- the window --------------------------------------------------------------------------------

TModTransmitForm::TModTransmitForm() : TModTransmitForm(nullptr, LibInterface() == 6) {}

// Uses interface 6 without asking LibInterface(). The parent is not passed on, so destroying the
// window is left to the caller.
TModTransmitForm* TModTransmitForm::CreateWithCheck(QWidget*, TVersionCheck VersionCheck) {
    return new TModTransmitForm(VersionCheck, true);
}

// The order of steps matters. The layout comes first because the settings are written into its
// widgets, and the protocol list is filled before SetManualMode, which looks for its item in that
// list.
TModTransmitForm::TModTransmitForm(TVersionCheck VersionCheck, bool Six)
    : six_(Six), versionCheck_(VersionCheck), family_(Six ? BlockSize6 : BlockSize4) {
    // OpenParams copies this record for connections that are not local, so without the zeros a
    // window that never got SetConnectionParams would pass on random bytes.
    std::memset(static_cast<void*>(&ConnParams), 0, sizeof ConnParams);
    resize(460, 560);
    BuildLayout();
    // FormCreate
    TIniFile& ini = SettingsFile();
    edPort->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Port"), 1));
    edTimeout->SetValue(ini.ReadInteger(PortSection, QStringLiteral("Timeout"), 0));
    cbUseTF->setChecked(ini.ReadBool(PortSection, QStringLiteral("TwoFish"), false));
    edRIP->setText(ini.ReadString(PortSection, QStringLiteral("RemoteIP"), QString()));
    rgProtocol->SetItemIndex(ini.ReadInteger(PortSection, QStringLiteral("Flags"), 0));
    rgEvCount->SetItemIndex(1);
    SetClockFieldsToNow();
    if (six_) FillDevProto();
    cbUseTF->setVisible(Capabilities() & DEVCAP_CIPHERCHOICE);
    pcCfg->setCurrentWidget(tsStatus);
    // Zero stands for no preselection, both in this search and in SetManualMode, which is why a
    // stored 0 is never compared with the registered ids.
    uint16_t protocol = 0;
    if (six_) {
        // Only a registered id preselects; an unregistered one leaves the list's choice.
        const int p = ini.ReadInteger(DeviceDisplayName(), QStringLiteral("Protocol"), 0);
        for (const RProtLibraryInfo2& info : RegisteredProtocols())
            if (p != 0 && info.ProtocolId == p) protocol = static_cast<uint16_t>(p);
    }
    SetManualMode(true, protocol);
}

TModTransmitForm::~TModTransmitForm() {
    // FormDestroy
    if (ProtLib.Handle && ProtLib.PL_CloseConnections) ProtLib.PL_CloseConnections();
    // Each release matches the way ObtainProtocolLibrary got the library: RebindProtLibrary for
    // interface 6, RequestProtocolLibrary otherwise.
    if (six_)
        UnbindProtLibrary(ProtLib);
    else
        ReleaseProtocolLib(ProtLib);
}

// Builds the protocol row itself and takes the other controls from the shared tools, then stacks
// them in one column. The protocol row exists in both variants and is merely hidden without
// interface 6, so cmDevProto can be used without a null test.
void TModTransmitForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    paDevProto = Named<QWidget>("paDevProto", this);
    auto* protoRow = new QHBoxLayout(paDevProto);
    protoRow->setContentsMargins(0, 0, 0, 0);
    protoRow->addWidget(new QLabel(S("Komunikacja:"), paDevProto));
    cmDevProto = Named<QComboBox>("cmDevProto", paDevProto);
    protoRow->addWidget(cmDevProto, 1);
    paDevProto->setVisible(six_);
    root->addWidget(paDevProto);

    TTransToolsLook look;
    look.WideFields = true;
    look.TimeoutHint = true;
    if (six_)
        look.Note =
            S("Edycja parametrów jest dostępna w menu \"Narzędzia\", \"Parametry transmisji\"");
    // The groups, the tab control and the fields used below are not created in this method, so
    // this call has to come before them.
    BuildTransTools(this, look);
    ConnectTools(3519);
    edEvCount->setMinimumWidth(80);
    (new QVBoxLayout(tsStatus))->addWidget(RxDBGrid1);
    RxDBGrid1->setParent(tsStatus);
    root->addWidget(gbVersion);
    root->addWidget(gbTime);
    root->addWidget(gbEvents);
    root->addWidget(pcCfg, 1);
    // With interface 6 the fields show the stored values but are locked, in line with the note
    // that sends the user to the menu. OpenParams still reads them. The casts give the braced list
    // a single element type.
    if (six_)
        for (QWidget* w : {static_cast<QWidget*>(edPort), static_cast<QWidget*>(edRIP),
                           static_cast<QWidget*>(edTimeout), static_cast<QWidget*>(rgProtocol),
                           static_cast<QWidget*>(cbUseTF), static_cast<QWidget*>(edRPort),
                           static_cast<QWidget*>(edLPort)})
            w->setEnabled(false);

    AddBottomRow(root);

    connect(bbGetTime, &QPushButton::clicked, this, &TModTransmitForm::bbGetTimeClick);
    connect(bbSetTime, &QPushButton::clicked, this, &TModTransmitForm::bbSetTimeClick);
    connect(bbSynchronize, &QPushButton::clicked, this, &TModTransmitForm::bbSynchronizeClick);
    connect(edPort, &TSpinEdit::Changed, this, &TModTransmitForm::edPortChange);
    // The activated signal comes from user choices alone, so code that changes the current item
    // has to update SelectedIndex itself.
    connect(cmDevProto, &QComboBox::activated, this, &TModTransmitForm::cmDevProtoChange);
}

// Local protocols go to the front, so a row number is not a registry index; the registry index is
// therefore stored as the item's data. With a network protocol registered first and local ones A
// and B after it, the rows end up as B, A, network with the data 2, 1, 0.
void TModTransmitForm::FillDevProto() {
    const std::vector<RProtLibraryInfo2>& registered = RegisteredProtocols();
    for (size_t i = 0; i < registered.size(); ++i) {
        const RProtLibraryInfo2& info = registered[i];
        const char* kind = info.Transport == 1   ? "Lokalna"
                           : info.Transport == 2 ? "Sieciowa"
                                                 : "Inna";
        const QString text =
            S(kind) + QStringLiteral(" (") + FromWin1250(GetShortString(info.Name)) + u')';
        if (info.Transport == 1)
            cmDevProto->insertItem(0, text, static_cast<int>(i));
        else
            cmDevProto->addItem(text, static_cast<int>(i));
    }
    // Inserting at the front leaves the earlier item current, so the first row has to be chosen
    // explicitly. It is a local protocol whenever one is registered.
    if (cmDevProto->count() > 0) cmDevProto->setCurrentIndex(0);
    cmDevProto->setEnabled(cmDevProto->count() > 1);
    // Called by hand because setCurrentIndex does not emit activated.
    cmDevProtoChange();
}

void TModTransmitForm::cmDevProtoChange() {
    // The test for an empty list matters: the data of no item converts to 0, which would name the
    // first registered protocol.
    SelectedIndex = cmDevProto->currentIndex() < 0 ? -1 : cmDevProto->currentData().toInt();
}

// Shows the tabs and groups that the device's capabilities call for and opens or locks them
// according to Manual. With interface 6 and a nonzero ProtocolId it also selects that protocol;
// with 0 the present choice stays.
void TModTransmitForm::SetManualMode(bool Manual, uint16_t ProtocolId) {
    SetManualTools(Manual);
    const uint32_t caps = Capabilities();
    pcCfg->setTabVisible(pcCfg->indexOf(tsLocal), true);
    // The network tab appears if either capability is set, and the two lines below then hide the
    // part that does not apply.
    pcCfg->setTabVisible(pcCfg->indexOf(tsNet), caps & (DEVCAP_REMOTEHOST | DEVCAP_TCPCHOICE));
    gbRemoteHost1->setVisible(caps & DEVCAP_REMOTEHOST);
    rgProtocol->setVisible(caps & DEVCAP_TCPCHOICE);
    tsLocal->setEnabled(Manual);
    tsNet->setEnabled(Manual);
    SetBorderIcons(Manual);
    if (!six_ || ProtocolId == 0) return;
    // Cleared before the search so that an id that is not registered leaves no choice at all.
    // ObtainProtocolLibrary then stops with an error instead of using the protocol chosen before.
    SelectedIndex = -1;
    const std::vector<RProtLibraryInfo2>& registered = RegisteredProtocols();
    for (size_t i = 0; i < registered.size(); ++i)
        if (registered[i].ProtocolId == ProtocolId) {
            SelectedIndex = static_cast<int32_t>(i);
            break;
        }
    if (SelectedIndex < 0) return;
    const int item = cmDevProto->findData(SelectedIndex);
    if (item >= 0) {
        // SelectedIndex is already right, so the list is moved without its signals.
        const QSignalBlocker block(cmDevProto);
        cmDevProto->setCurrentIndex(item);
    }
}

// Takes a copy, which has to be set before the connection is opened. OpenParams ignores it for a
// local protocol.
void TModTransmitForm::SetConnectionParams(const TConnectionParams& Params) {
    ConnParams = Params;
}

// Every way of closing the dialog through QDialog ends here. The settings are written only if
// manual_ is set, and the base call stands outside the try block so that it runs after a failed
// write too.
void TModTransmitForm::done(int Result) {
    // FormClose of the tools dialog: the port settings are kept for the next time.
    if (manual_) {
        try {
            TIniFile& ini = SettingsFile();
            ini.WriteInteger(PortSection, QStringLiteral("Port"),
                             static_cast<int>(edPort->Value()));
            ini.WriteInteger(PortSection, QStringLiteral("Timeout"),
                             static_cast<int>(edTimeout->Value()));
            ini.WriteString(PortSection, QStringLiteral("RemoteIP"), edRIP->text());
            ini.WriteInteger(PortSection, QStringLiteral("Flags"), rgProtocol->ItemIndex());
            ini.WriteBool(PortSection, QStringLiteral("TwoFish"), cbUseTF->isChecked());
        } catch (const EIniFileException&) {
            // A read-only settings file keeps the old values; the window still closes.
        }
    }
    QDialog::done(Result);
}

// ---- sessions ----------------------------------------------------------------------------------

bool TModTransmitForm::RunCommOp(const TCommOpRec& Op, const QString& Code, const QString& Data,
                                 QString* Answer) {
    // In an indexed operation the data begin with the two hex digits of the sub-number, so the
    // status line can show them, for example " (0A)".
    const QString sub = Op.Indexed ? QStringLiteral(" (") + Data.left(2) + u')' : QString();
    return RunLibSession(*Shell, BreakFlag, ProtLib, HasEntryPoints(), ResultUserBreak,
                         S(Op.Description) + sub, [&] {
                             // The library fills a local string, and Answer changes only after
                             // result 0. Callers may therefore pass the same string as Data and
                             // Answer, as SendAccessCode and ReadEventPage do: the data are
                             // converted before the answer overwrites them.
                             std::string answer;
                             const int result = ProtLib.PL_DoCommSession(
                                 Op.Command, Op.ReplyPrefix, ToWin1250Std(Code),
                                 static_cast<int32_t>(Op.DataLen & 0xFFFF), Op.Binary,
                                 ToWin1250Std(Data), Answer ? &answer : nullptr);
                             if (result == 0 && Answer) *Answer = FromWin1250(answer);
                             return result;
                         });
}

// Adapts a table index and Windows-1250 byte strings to RunCommOp. Op is not checked and has to be
// below the size of CommOps. Answer may be null and stays unchanged on failure.
bool TModTransmitForm::RunOp(int Op, const std::string& Data, std::string* Answer) {
    QString answer;
    if (!RunCommOp(ATFTools::CommOps[static_cast<size_t>(Op)], GetDeviceAccessCode(),
                   FromWin1250(Data), Answer ? &answer : nullptr))
        return false;
    if (Answer) *Answer = ToWin1250Std(answer);
    return true;
}

// Returns true once a library is bound to ProtLib. Apart from a request that yields protocol id 0,
// which ends silently, each failure shows its own message.
bool TModTransmitForm::ObtainProtocolLibrary() {
    if (!six_) {
        RequestProtocolLibrary(ProtLib);
        if (ProtLib.Info.ProtocolId == 0) return false;
        if (!ProtLib.Handle) {
            ShowStatus(S("Nie powiodło się załadowanie protokołu."), true);
            return false;
        }
        return true;
    }
    const std::vector<RProtLibraryInfo2>& registered = RegisteredProtocols();
    if (registered.empty()) {
        ShowError(S("Brak bibliotek obsługi transmisji!"));
        return false;
    }
    // Covers the -1 for no selection as well as an index that no longer fits the registered list.
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int32_t>(registered.size())) {
        ShowError(S("Brak odpowiedniego protokołu transmisji!"));
        return false;
    }
    const QString file =
        ProtocolsFolder() + registered[static_cast<size_t>(SelectedIndex)].FileName;
    if (!RebindProtLibrary(file, ProtLib)) {
        ShowStatus(S("Nie powiodło się załadowanie protokołu."), true);
        return false;
    }
    return true;
}

// A local transport gets a zeroed record with nothing but the port. Any other starts from
// ConnParams and is overlaid with the window's fields, each only where the matching capability bit
// is set.
TConnectionParams TModTransmitForm::OpenParams(uint32_t Capabilities) const {
    TConnectionParams params;
    std::memset(static_cast<void*>(&params), 0, sizeof params);
    if (ProtLib.Info.Transport == 1) {
        params.LocalPort = static_cast<int32_t>(edPort->Value());
        return params;
    }
    params = ConnParams;
    const uint32_t caps = Capabilities;
    if (caps & DEVCAP_REMOTEHOST) {
        // The text is cut to 255 characters, the most that a short string with a one-byte length
        // can hold.
        SetShortString(params.Host, ToWin1250Std(edRIP->text().left(255)));
        // The field of the record is one byte, so the value is reduced first and 0 is then
        // replaced by 10: 30 stays 30, while 0 and 256 both give 10.
        const int timeout = static_cast<int>(edTimeout->Value()) % 256;
        params.Timeout = static_cast<uint8_t>(timeout == 0 ? 10 : timeout);
    }
    // The flags are only ever added. A bit already set in ConnParams stays set even if the control
    // here is off.
    if ((caps & DEVCAP_TCPCHOICE) && rgProtocol->ItemIndex() == 1) params.Flags |= 1;
    if ((caps & DEVCAP_CIPHERCHOICE) && cbUseTF->isChecked()) params.Flags |= 2;
    return params;
}

// Gets the library first, because its Info supplies the name shown here and the transport that
// OpenParams tests. The old version text is cleared at the start, so a failed attempt does not
// leave it standing. Success also requires that the device version could be read.
bool TModTransmitForm::OpenConnection() {
    edVer->clear();
    if (!ObtainProtocolLibrary()) return false;
    pcCfg->setCurrentWidget(tsStatus);
    ShowStatus(S("Protokół: ") + FromWin1250(GetShortString(ProtLib.Info.Name)), false);
    ShowStatus(S("Otwieranie połączenia..."), true);
    // HasEntryPoints() has to stay in front, as it keeps the call from going through an unset
    // pointer.
    if (!HasEntryPoints() || !ProtLib.PL_OpenConnection1(OpenParams(Capabilities()))) {
        ShowStatus(S("Błąd otwarcia połączenia"), true);
        return false;
    }
    return ReadDeviceVersion(*Shell, ProtLib, edVer, six_ ? versionCheck_ : nullptr);
}

// ---- transfers ---------------------------------------------------------------------------------

bool TModTransmitForm::SendClock() {
    // A device without a clock has nothing to receive, which counts as success. The connection is
    // not opened here, so the caller needs to have done it.
    if (!(Capabilities() & DEVCAP_CLOCK)) return true;
    QString text;
    return SetTimeFromPC(text);
}

bool TModTransmitForm::SendAccessCode(uint32_t Code) {
    // Restores the old value of busy_ on each of the returns below.
    const QScopedValueRollback busy(busy_, true);
    const TCommOpRec* op = SpecialOp(ATFTools::soSetAccessCode);
    // The operation is looked up first, so no connection is opened for a device that cannot take
    // an access code.
    if (!op || !OpenConnection()) return false;
    QString data = FromWin1250(AccessCodeBytes(Code));
    // The code held for the device goes with the session, and the new one travels as data.
    return RunCommOp(*op, GetDeviceAccessCode(), data, &data);
}

// ---- device actions ----------------------------------------------------------------------------

bool TModTransmitForm::SetTimeFromPC(QString& Text) {
    // Needs an open connection. Text is filled before the session runs, so it holds the time that
    // was sent even if the session fails; it stays untouched when the device has no such
    // operation.
    const TCommOpRec* op = SpecialOp(ATFTools::soSetTime);
    if (!op) return false;
    Text = ToQDateTime(TransmitClock().Now()).toString(QStringLiteral("yy/MM/dd,HH:mm:ss"));
    return RunCommOp(*op, GetDeviceAccessCode(), Text, nullptr);
}

// Expects the layout that SetTimeFromPC writes: two-digit year, month and day at positions 1, 4
// and 7, then hour, minute and second at 10, 13 and 16. Fields are filled one after another, so a
// bad minute shows an error but leaves the new date and hour in place.
void TModTransmitForm::ShowDeviceTime(const QString& Text) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    const bool dateOk =
        TwoDigits(Text, 7, day) && TwoDigits(Text, 4, month) && TwoDigits(Text, 1, year);
    // Built before dateOk is tested, which does no harm: an unreadable month or day is refused by
    // that test in any case.
    const QDate date(2000 + year, month, day);
    if (!dateOk || !date.isValid()) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edDate->setDate(date);
    if (!TwoDigits(Text, 10, hour) || hour > 23) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edHour->SetValue(hour);
    if (!TwoDigits(Text, 13, minute) || minute > 59) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edMinute->SetValue(minute);
    if (!TwoDigits(Text, 16, second) || second > 59) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edSecond->SetValue(second);
    // Reached only when all parts were accepted. The second mid starts at 9 to skip the comma at
    // index 8.
    edCzas->setText(QStringLiteral("20") + Text.mid(0, 8) + QStringLiteral(", ") + Text.mid(9, 8));
}

void TModTransmitForm::bbGetTimeClick() {
    Action([this] {
        // Looked up before connecting, so nothing is opened for a device that has no such
        // operation.
        const TCommOpRec* op = SpecialOp(ATFTools::soGetTime);
        if (!op) return;
        Shell->HideProgress();
        if (!OpenConnection()) return;
        QString answer;
        if (RunCommOp(*op, GetDeviceAccessCode(), QString(), &answer)) ShowDeviceTime(answer);
    });
}

// The time sent is that of the PC clock; the date and time fields of the window are not read.
void TModTransmitForm::bbSetTimeClick() {
    bbSynchronizeClick();
}

void TModTransmitForm::bbSynchronizeClick() {
    Action([this] {
        Shell->HideProgress();
        if (!OpenConnection()) return;
        QString text;
        // Shows the text that was sent, without asking the device for its time again.
        if (SetTimeFromPC(text)) ShowDeviceTime(text);
    });
}

// Opens the connection that ReadEventPage then relies on, so it has to be called first. Count
// changes only on success.
bool TModTransmitForm::ReadEventCount(uint16_t& Count) {
    const TCommOpRec* op = SpecialOp(ATFTools::soEventCount);
    if (!op || !OpenConnection()) return false;
    QString answer;
    if (!RunCommOp(*op, GetDeviceAccessCode(), QString(), &answer)) return false;
    Count = ATFTools::ATEventCount(answer);
    return true;
}

// Has to be true before ReadEventPage is called, since that method uses the operation without
// testing for nullptr.
bool TModTransmitForm::HasEventPages() const {
    return SpecialOp(ATFTools::soLastEvents) != nullptr;
}

bool TModTransmitForm::ReadEventPage(int Start, QStringList& Lines) {
    QString data;
    // The start goes out as four hex digits, so 16 becomes "0010", and only its low 16 bits count.
    // The same string then receives the answer.
    ATFTools::PutHexWordAt(data, 0, Start);
    if (!RunCommOp(*SpecialOp(ATFTools::soLastEvents), GetDeviceAccessCode(), data, &data))
        return false;
    const int capacity = family_.BlockCapacity();
    const bool withTime = Capabilities() & DEVCAP_CLOCK;
    // Lines are added to those already in the list, so several pages can be collected in turn. The
    // event names carry leading tabs, which are replaced here.
    for (const QString& line :
         ATFTools::DecodeATEventPage(data, *SpecialOp(ATFTools::soLastEvents), capacity, withTime))
        Lines << TabsToSpaces(line);
    return true;
}

} // namespace DevLib

// The version check is used with interface 6 alone. Otherwise the default constructor runs, which
// passes no check. The caller receives a new window and has to destroy it.
TTransmitWindow* CreateATTransmitWindow(TVersionCheck CheckDeviceVersion) {
    if (LibInterface() == 6)
        return DevLib::TModTransmitForm::CreateWithCheck(nullptr, CheckDeviceVersion);
    return new DevLib::TModTransmitForm();
}

TTransmitWindow* CreateATTransmitWindow() {
    return CreateATTransmitWindow(nullptr);
}
