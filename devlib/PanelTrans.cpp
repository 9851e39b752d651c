/*
 * Talks to a panel device through the protocol library and turns clock, event and configuration
 * data into raw bytes and back. Apart from the version read at open, the sessions here go through
 * RunCommOp, which sends one row of the device's operation table. TPanelTransferFamily answers the
 * configuration walk from the pair and operation tables, and the window supplies the walk's
 * sessions through RunOp and SendClock. Window and family keep references to one TPanelDevice, not
 * copies, so it must outlive both. OpenConnection comes before RunCommOp: some methods call it
 * themselves, others count on a connection already open.
 */
#include "PanelTrans.h"
#include "platform/Components.h"

#include "ATFTools.h"
#include "BlockFields.h"
#include "DevDefs.h"
#include "DevLibrary.h"
#include "TolvFTools.h"
#include "TransSession.h"
#include "TransmissionSets.h"
#include "foundation/CommonTools.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Misc.h"
#include "foundation/TransShell.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <exception>

namespace PanelTrans {

namespace {

// One size serves both as the capacity of the walk's blocks and as the cut for event page answers.
constexpr int BlockSize = TolvFTools::PanelBlockSize;
constexpr int ResultUserBreak = 8;
constexpr int ClockBytes = 6;

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

const QString PortSection = QStringLiteral("Port");

// For the block codecs, which run no session.
struct TNoSessions : TTransferSessions {
    // Every session call reports failure, so a codec that tried to run one would get false and
    // never reach a device.
    bool OpenConnection() override { return false; }
    bool SendClock() override { return false; }
    bool RunOp(int, const std::string&, std::string*) override { return false; }
    void StepProgress(int&, int, int) override {}
};

// Packs two decimal digits into one byte, tens in the high nibble: 59 gives 5 << 4 | 9 = 0x59.
// Value must lie in 0 to 99, since larger tens do not fit the nibble.
uint8_t Bcd(int Value) {
    return static_cast<uint8_t>((Value / 10) << 4 | Value % 10);
}

} // namespace

// ---- the panel family for the walk -------------------------------------------------------------

int32_t TPanelTransferFamily::WriteOp(int Group) const {
    // Group is the row index in the pair table and is not checked here; the caller keeps it below
    // GroupCount().
    return device_.Pairs[Group].WriteOp;
}
int32_t TPanelTransferFamily::ReadOp(int Group) const {
    return device_.Pairs[Group].ReadOp;
}
uint32_t TPanelTransferFamily::BlockLength(int Group) const {
    return device_.Pairs[Group].BlockLength;
}
TTransferOp TPanelTransferFamily::Op(int Index) const {
    const PTolv::TCommOpRec& op = device_.Ops[Index];
    // The walk takes one operation type for both families, so the panel row is reduced to the four
    // values it needs and the Indexed byte becomes a bool.
    return {op.Flags, op.SetMask, op.Kind, op.Indexed != 0};
}
int TPanelTransferFamily::BlockCapacity() const {
    return BlockSize;
}
int TPanelTransferFamily::EncodeField(uint8_t* Block, int Capacity, const QStringList& List,
                                      int Pos, const TDataRec& Rec) const {
    return EncodePanelField(Block, Capacity, List, Pos, Rec);
}
bool TPanelTransferFamily::DecodeField(const uint8_t* Block, int Capacity, int Received,
                                       QStringList& List, int Pos, const TDataRec& Rec) const {
    return DecodePanelField(Block, Capacity, Received, List, Pos, Rec);
}
void TPanelTransferFamily::EncodePayload(const uint8_t* Block, std::string& Payload, int,
                                         int Len) const {
    // Panel payloads are the block's bytes unchanged. A negative Len is raised to 0 and gives an
    // empty payload instead of a huge size_t.
    Payload.assign(reinterpret_cast<const char*>(Block), static_cast<size_t>(std::max(Len, 0)));
}
void TPanelTransferFamily::DecodePayload(const std::string& Payload, uint8_t* Block, int Capacity,
                                         int, int& Len) const {
    // An answer longer than the block is cut to Capacity, and Len tells the caller how many bytes
    // of Block were really written; the bytes after them stay as they were.
    Len = std::min(Capacity, static_cast<int>(Payload.size()));
    std::memcpy(Block, Payload.data(), static_cast<size_t>(Len));
}
std::string TPanelTransferFamily::SubData(int Sub) const {
    // The sub-index travels as a single raw byte, not as digits: 3 becomes one byte 0x03.
    return std::string(1, static_cast<char>(Sub));
}
TTransferSteps TPanelTransferFamily::SendSteps() const {
    // A device without its own order leaves the pointer null and gets the base class's order;
    // ReadSteps does the same.
    return device_.SendSteps ? device_.SendSteps() : TTransferFamily::SendSteps();
}
TTransferSteps TPanelTransferFamily::ReadSteps(uint16_t SetMask) const {
    return device_.ReadSteps ? device_.ReadSteps(SetMask) : TTransferFamily::ReadSteps(SetMask);
}

QStringList PanelEventPage(const std::string& Answer) {
    // The copy is cut before the records are counted, so the count rests on the bytes actually
    // held and not on the length of the answer.
    std::vector<uint8_t> page(Answer.begin(),
                              Answer.begin() + std::min<size_t>(Answer.size(), BlockSize));
    const int n = DevLib::EventPageRecords(page.data(), static_cast<int>(page.size()));
    QStringList lines;
    // Record k starts at EventHeader + EventRecordSize * k. The upper bound n comes from
    // EventPageRecords for this page size, so a page with no records gives an empty list.
    for (int k = 0; k < n; ++k)
        lines << TabsToSpaces(TolvFTools::DecodePanelEvent(page.data() + DevLib::EventHeader +
                                                           DevLib::EventRecordSize * k));
    return lines;
}

std::string EncodeDeviceTime(const QDateTime& Moment) {
    const QDate d = Moment.date();
    const QTime t = Moment.time();
    // The clock bytes run from the smallest unit to the largest. 5 March 2024, 14:07:09 becomes 09
    // 07 14 05 03 24 in hex; the century is dropped by the modulo and ShowDeviceTime puts it back
    // as 2000.
    const uint8_t bytes[ClockBytes] = {Bcd(t.second()), Bcd(t.minute()), Bcd(t.hour()),
                                       Bcd(d.day()),    Bcd(d.month()),  Bcd(d.year() % 100)};
    return std::string(reinterpret_cast<const char*>(bytes), ClockBytes);
}

const RTransmissionSets& PanelTransmissionSets() {
    // The order of the rows is the order shown, not the order of the bits: 0x100 stands before
    // 0x040. The bits must match the SetMask values of the operation tables.
    static const RTransmissionSets sets = {
        {0x001, S("Wejścia")},
        {0x002, S("Wyjścia")},
        {0x004, S("Powiązania")},
        {0x008, S("Klawiatura")},
        {0x010, S("Informacje tekstowe")},
        {0x020, S("Stacje bazowe - Konfiguracja")},
        {0x100, S("Stacje bazowe - Numery")},
        {0x040, S("Inne")},
        {0x080, S("Stacje bazowe - Kody SMS")},
    };
    return sets;
}

void SetPanelTables(const TPanelDevice& Device) {
    // The tables are shared by the framework, so they are emptied first; otherwise the groups of
    // an earlier device would stay in front and shift the indices.
    ATFTools::ClearDeviceTables();
    for (int i = 0; i < Device.PairCount; ++i) {
        const PTolv::TDataOpPair& pair = Device.Pairs[i];
        // Groups are added in pair order, so a group's index equals the index of its pair.
        ATFTools::DataGroups.push_back({pair.WriteOp, pair.ReadOp, pair.BlockLength});
    }
    ATFTools::TransmissionSets = PanelTransmissionSets();
}

void GetPanelTransmissionSets(const TPanelDevice& Device, TObjectStrings& List,
                              uint16_t& ChangedMask) {
    // One mask per operation row, in row order and without gaps, so that a position in this list
    // is also the operation's index.
    std::vector<uint16_t> masks;
    for (int i = 0; i < Device.OpCount; ++i)
        masks.push_back(Device.Ops[i].SetMask);
    GetTransmissionSets(PanelTransmissionSets(), masks, 0x7F, List, ChangedMask);
}

// ---- the window --------------------------------------------------------------------------------

TModTransmitForm::TModTransmitForm(const TPanelDevice& Device, const TDataRecs& Recs)
    : device_(Device), family_(Device, Recs) {
    resize(420, 480);
    BuildLayout();
    // FormCreate
    {
        // BuildLayout has already connected Changed to edPortChange; without the blocker, loading
        // the port would write it straight back to the settings file.
        const QSignalBlocker block(edPort);
        edPort->SetValue(SettingsFile().ReadInteger(PortSection, QStringLiteral("Port"), 1));
    }
    rgEvCount->SetItemIndex(1);
    SetClockFieldsToNow();
    gbTime->setVisible(Capabilities() & DEVCAP_CLOCK);
    gbEvents->setVisible(Capabilities() & DEVCAP_EVENTS);
}

TModTransmitForm::~TModTransmitForm() {
    // FormDestroy
    if (ProtLib.Handle && ProtLib.PL_CloseConnections) ProtLib.PL_CloseConnections();
    // The library is released last, because PL_CloseConnections is called through the same
    // ProtLib.
    ReleaseProtocolLib(ProtLib);
}

void TModTransmitForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    TTransToolsLook look;
    look.WideFields = true;
    look.SerialOnly = true;
    BuildTransTools(this, look);
    ConnectTools(1999);
    (new QVBoxLayout(tsStatus))->addWidget(RxDBGrid1);
    RxDBGrid1->setParent(tsStatus);
    // The clock exists only where the device has one.
    if (device_.GetCzas < 0) edCzas->hide();
    root->addWidget(gbTime);
    root->addWidget(gbEvents);
    root->addWidget(tsStatus, 1);
    auto* tools = new QHBoxLayout;
    tools->addWidget(gbPort);
    tools->addWidget(gbVersion, 1);
    root->addLayout(tools);

    AddBottomRow(root);

    if (device_.GetCzas >= 0) {
        connect(bbGetTime, &QPushButton::clicked, this, &TModTransmitForm::bbGetTimeClick);
        connect(bbSetTime, &QPushButton::clicked, this, &TModTransmitForm::bbSetTimeClick);
    }
    // Connected even on a device without a clock; the handler itself returns when there is no
    // operation for setting one.
    connect(bbSynchronize, &QPushButton::clicked, this, &TModTransmitForm::bbSynchronizeClick);
    connect(edPort, &TSpinEdit::Changed, this, &TModTransmitForm::edPortChange);
}

void TModTransmitForm::SetManualMode(bool Manual, uint16_t) {
    SetManualTools(Manual);
    SetBorderIcons(Manual);
}

void TModTransmitForm::edPortChange() {
    try {
        SettingsFile().WriteInteger(PortSection, QStringLiteral("Port"),
                                    static_cast<int>(edPort->Value()));
    } catch (const EIniFileException&) {
        // A read-only settings file keeps the old port.
    }
}

const PTolv::TCommOpRec* TModTransmitForm::FixedOp(int Index) const {
    // Turns the -1 of an absent operation, and any index outside the table, into nullptr. Callers
    // test for that to learn whether the device has the operation.
    return Index >= 0 && Index < device_.OpCount ? &device_.Ops[Index] : nullptr;
}

// ---- sessions ----------------------------------------------------------------------------------

bool TModTransmitForm::RunCommOp(const PTolv::TCommOpRec& Op, const QString& Code,
                                 const std::string& Data, std::string* Answer) {
    // For an indexed operation the first payload byte is the sub-index, so the status line shows
    // it after the description: a payload starting with 0x03 adds " (3)".
    const QString sub = Op.Indexed && !Data.empty()
                            ? QStringLiteral(" (%1)").arg(static_cast<unsigned char>(Data.front()))
                            : QString();
    return DevLib::RunLibSession(*Shell, BreakFlag, ProtLib, HasEntryPoints(), ResultUserBreak,
                                 S(Op.Description) + sub, [&] {
                                     // Command and reply code are each passed as a string of one
                                     // raw byte.
                                     const std::string cmd(1, static_cast<char>(Op.Command));
                                     const std::string resp(1, static_cast<char>(Op.ReplyCode));
                                     std::string answer;
                                     const int result = ProtLib.PL_DoCommSession(
                                         cmd, resp, ToWin1250Std(Code), Op.DataLen, 0, Data,
                                         Answer ? &answer : nullptr);
                                     // The answer is gathered in a local string and copied out
                                     // only on result 0. Callers may therefore pass one string as
                                     // both Data and Answer, as SendAccessCode and ReadEventPage
                                     // do, and on failure their string keeps its old content.
                                     if (result == 0 && Answer) *Answer = answer;
                                     return result;
                                 });
}

bool TModTransmitForm::RunOp(int Op, const std::string& Data, std::string* Answer) {
    // Op is used as a row index without a check, unlike the fixed operations that go through
    // FixedOp.
    return RunCommOp(device_.Ops[Op], GetDeviceAccessCode(), Data, Answer);
}

bool TModTransmitForm::OpenConnection() {
    // The version field is emptied first, so an attempt that fails early does not leave the
    // previous device's version on show.
    edVer->clear();
    RequestProtocolLibrary(ProtLib);
    if (!ProtLib.Handle) {
        ShowStatus(S("Nie powiodło się załadowanie protokołu."), true);
        return false;
    }
    ShowStatus(S("Otwieranie połączenia..."), true);
    TConnectionParams params;
    std::memset(static_cast<void*>(&params), 0, sizeof params);
    params.LocalPort = static_cast<int32_t>(edPort->Value());
    // The version read at open asks with the code the transfers use (after a change of the
    // panel's code the library's own default would be refused).
    SetHandedAccessCode(params, ToWin1250Std(GetDeviceAccessCode()));
    // HasEntryPoints() must stand first: the short circuit keeps PL_OpenConnection1 from being
    // called when the library lacks what the window needs.
    if (!HasEntryPoints() || !ProtLib.PL_OpenConnection1(params)) {
        ShowStatus(S("Błąd otwarcia połączenia"), true);
        return false;
    }
    // The open counts as successful only if the version read succeeds too.
    return DevLib::ReadDeviceVersion(*Shell, ProtLib, edVer, nullptr);
}

// ---- transfers ---------------------------------------------------------------------------------

std::string TModTransmitForm::EncodePairBlock(int Pair, int Sub, const QStringList& List) const {
    // Building a block needs the walk's field logic but no device, so the transfer gets
    // TNoSessions in place of this window.
    TNoSessions none;
    return TConfigTransfer(family_, none).EncodeGroupBlock(Pair, Sub, List);
}

void TModTransmitForm::DecodePairBlock(int ReadOp, int Sub, QStringList& List,
                                       const std::string& Answer) const {
    TNoSessions none;
    TConfigTransfer(family_, none).DecodeGroupBlock(ReadOp, Sub, List, Answer);
}

bool TModTransmitForm::SendClock() {
    // A device without a clock, or without an operation to set it, reports success, so the missing
    // step does not count as a failure. Otherwise the time is sent over the connection already
    // open; nothing is opened here.
    if (!(Capabilities() & DEVCAP_CLOCK) || device_.SetCzas < 0) return true;
    std::string bytes;
    return SetTimeFromPC(bytes);
}

bool TModTransmitForm::SendAccessCode(uint32_t Code) {
    // busy_ is set for the whole call and returns to its former value on every way out, including
    // the early returns.
    const QScopedValueRollback busy(busy_, true);
    const PTolv::TCommOpRec* op = FixedOp(device_.SetKodCA);
    // The operation is looked up before the connection is opened, so a device without it is left
    // alone.
    if (!op || !OpenConnection()) return false;
    std::string data = DevLib::AccessCodeBytes(Code);
    // The new code is the payload, while the session itself still uses the code from
    // GetDeviceAccessCode().
    return RunCommOp(*op, GetDeviceAccessCode(), data, &data);
}

// ---- device actions ----------------------------------------------------------------------------

bool TModTransmitForm::SetTimeFromPC(std::string& Bytes) {
    const PTolv::TCommOpRec* op = FixedOp(device_.SetCzas);
    if (!op) return false;
    // Bytes is filled before the session runs, so after a success the caller can show exactly what
    // was sent without reading the clock back.
    Bytes = EncodeDeviceTime(ToQDateTime(TransmitClock().Now()));
    return RunCommOp(*op, GetDeviceAccessCode(), Bytes, nullptr);
}

void TModTransmitForm::ShowDeviceTime(const std::string& Bytes) {
    // Twelve digits, from the last byte to the first: year, month, day, hour, minute, second.
    int digits[ClockBytes] = {};
    // An answer shorter than six bytes is refused before any byte is read; bytes after the sixth
    // are ignored.
    bool ok = Bytes.size() >= ClockBytes;
    for (int i = 0; ok && i < ClockBytes; ++i) {
        // Reads backwards, so digits[0] is the year: from 09 07 14 05 03 24 (hex) the first byte
        // taken is 0x24, giving 2 * 10 + 4 = 24, and the text ends up as "2024/03/05, 14:07:09".
        // The loop stops at the first byte that is not BCD.
        const auto b = static_cast<uint8_t>(Bytes[static_cast<size_t>(ClockBytes - 1 - i)]);
        ok = (b >> 4) <= 9 && (b & 0x0F) <= 9;
        digits[i] = (b >> 4) * 10 + (b & 0x0F);
    }
    int parts[ClockBytes] = {2000 + digits[0], digits[1], digits[2],
                             digits[3],        digits[4], digits[5]};
    // Month 0 belongs to no date, so bad bytes go through the same refusal in ShowClockParts as an
    // impossible date.
    if (!ok) parts[1] = 0; // a nibble above 9: no date
    if (!ShowClockParts(parts)) return;
    const auto two = [&](int i) {
        return QStringLiteral("%1").arg(static_cast<int>(digits[i]), 2, 10, QLatin1Char('0'));
    };
    edCzas->setText(QStringLiteral("20") + two(0) + u'/' + two(1) + u'/' + two(2) +
                    QStringLiteral(", ") + two(3) + u':' + two(4) + u':' + two(5));
}

void TModTransmitForm::bbGetTimeClick() {
    Action([this] {
        const PTolv::TCommOpRec* op = FixedOp(device_.GetCzas);
        Shell->HideProgress();
        if (!op || !OpenConnection()) return;
        std::string answer;
        if (RunCommOp(*op, GetDeviceAccessCode(), std::string(), &answer)) ShowDeviceTime(answer);
    });
}

void TModTransmitForm::bbSetTimeClick() {
    bbSynchronizeClick();
}

void TModTransmitForm::bbSynchronizeClick() {
    if (device_.SetCzas < 0) return; // no clock
    Action([this] {
        Shell->HideProgress();
        if (!OpenConnection()) return;
        std::string bytes;
        // Shows the bytes that were sent, not a fresh reading from the device.
        if (SetTimeFromPC(bytes)) ShowDeviceTime(bytes);
    });
}

bool TModTransmitForm::ReadEventCount(uint16_t& Count) {
    const PTolv::TCommOpRec* op = FixedOp(device_.GetEventCnt);
    if (!op || !OpenConnection()) return false;
    std::string answer;
    if (!RunCommOp(*op, GetDeviceAccessCode(), std::string(), &answer)) return false;
    // A short answer is padded with zero bytes so that both reads below stay in range; an empty
    // answer therefore counts as 0 events.
    answer.resize(std::max<size_t>(answer.size(), 2), '\0');
    // Low byte first: 0x2C 0x01 gives 44 + 256 * 1 = 300. The casts to uint8_t keep bytes from
    // 0x80 up from being read as negative.
    Count = static_cast<uint16_t>(static_cast<uint8_t>(answer[0]) +
                                  256 * static_cast<uint8_t>(answer[1]));
    return true;
}

bool TModTransmitForm::HasEventPages() const {
    return FixedOp(device_.GetLastEvents) != nullptr;
}

bool TModTransmitForm::ReadEventPage(int Start, QStringList& Lines) {
    // The start goes out as two bytes, low byte first: 300 becomes 0x2C 0x01. Bits above the
    // sixteenth are dropped.
    std::string data{static_cast<char>(Start & 0xFF), static_cast<char>((Start >> 8) & 0xFF)};
    // FixedOp is dereferenced without a test, so this may be called only when HasEventPages() is
    // true. Unlike ReadEventCount it opens no connection and needs one already open.
    if (!RunCommOp(*FixedOp(device_.GetLastEvents), GetDeviceAccessCode(), data, &data))
        return false;
    Lines = PanelEventPage(data);
    return true;
}

} // namespace PanelTrans
