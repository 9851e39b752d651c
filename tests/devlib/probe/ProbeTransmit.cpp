/*
 * Answers transfer calls from a script kept in the settings file, without contacting a device.
 * Reading, sending and the code change each write their log line first and then ask Succeeds, so
 * failed calls are logged too. The visibility of bbClose doubles as the mode flag: SetManualMode
 * sets it and showEvent reads it, so the mode has to be chosen before the window is shown.
 */
#include "ProbeTransmit.h"

#include "devlib/DevLibrary.h"
#include "foundation/Folders.h"
#include "platform/Win1250.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("ProbeTransfer");

// "<id> <name>: <text of result 7>" of a bound library.
QString Describe(const TProtocolLibRecord& Rec) {
    // The name is Windows-1250 and the description UTF-8, hence the two conversions. A library
    // without PL_GetResultDesc gives an empty text after the colon.
    std::string desc;
    if (Rec.PL_GetResultDesc) Rec.PL_GetResultDesc(&desc, 7);
    return QStringLiteral("%1 %2: %3")
        .arg(Rec.Info.ProtocolId)
        .arg(FromWin1250(GetShortString(Rec.Info.Name)), QString::fromUtf8(desc));
}
} // namespace

void ProbeLog(const QString& Line) {
    // The file is opened and closed for each line, so a line is on file when the call returns. If
    // it cannot be opened, the line is dropped.
    QFile log(QFileInfo(SettingsFile().FileName()).absolutePath() +
              QStringLiteral("/ProbeTransfer.log"));
    if (log.open(QIODevice::Append)) log.write((Line + u'\n').toUtf8());
}

TProbeTransmitWindow::TProbeTransmitWindow() {
    // The destructor unbinds this record even if no library was ever requested, so it must start
    // out zeroed.
    ZeroProtLibRecord(ProtLib);
    setObjectName(QStringLiteral("ModTransmitForm"));
    setWindowTitle(QStringLiteral("Transmisja"));
    edVer = new QLineEdit(this);
    edVer->setObjectName(QStringLiteral("edVer"));
    edVer->setReadOnly(true);
    bbClose = new QPushButton(QStringLiteral("&Zamknij"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edVer);
    layout->addWidget(bbClose);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
}

TProbeTransmitWindow::~TProbeTransmitWindow() {
    UnbindProtLibrary(ProtLib);
}

void TProbeTransmitWindow::SetManualMode(bool Manual, uint16_t ProtocolId) {
    bbClose->setVisible(Manual);
    protocolId_ = ProtocolId;
}

void TProbeTransmitWindow::SetConnectionParams(const TConnectionParams&) {}

// With Fail=2 the first call stores 1 and fails, the second stores 0 and fails, and the third
// succeeds. The count lives in the settings file, so it carries over from one window to the next.
bool TProbeTransmitWindow::Succeeds() {
    const int fail = SettingsFile().ReadInteger(Section, QStringLiteral("Fail"), 0);
    if (fail <= 0) return true;
    SettingsFile().WriteInteger(Section, QStringLiteral("Fail"), fail - 1);
    return false;
}

bool TProbeTransmitWindow::ReadConfig(QStringList& List, uint16_t SetMask) {
    ProbeLog(QStringLiteral("ReadConfig %1 %2").arg(SetMask).arg(protocolId_));
    if (!Succeeds()) return false;
    const QString lines = SettingsFile().ReadString(Section, QStringLiteral("ReadList"), {});
    // Splitting an empty string would give a list with one empty entry, so that case is handled
    // apart. On a scripted failure List stays as the caller passed it.
    List = lines.isEmpty() ? QStringList() : lines.split(u'|');
    return true;
}

bool TProbeTransmitWindow::SendConfig(const QStringList& List, bool ChangedOnly) {
    ProbeLog(QStringLiteral("SendConfig %1 %2").arg(ChangedOnly ? 1 : 0).arg(List.join(u'|')));
    return Succeeds();
}

bool TProbeTransmitWindow::SendAccessCode(uint32_t Code) {
    // Logs eight upper-case hex digits, padded with zeros: 0xD4B8 becomes 0000D4B8.
    ProbeLog(QStringLiteral("SendAccessCode ") +
             QStringLiteral("%1").arg(Code, 8, 16, QLatin1Char('0')).toUpper());
    return Succeeds();
}

QString TProbeTransmitWindow::ProtocolLines() {
    if (LibInterface() == 4) {
        RequestProtocolLibrary(ProtLib);
        return ProtLib.Handle ? Describe(ProtLib) : QString();
    }
    QStringList lines;
    for (const RProtLibraryInfo2& info : RegisteredProtocols()) {
        TProtocolLibRecord rec;
        ZeroProtLibRecord(rec);
        if (BindProtLibrary(ProtocolsFolder() + info.FileName, rec)) lines << Describe(rec);
        // Runs after a failed bind as well, so each round leaves its own record released.
        UnbindProtLibrary(rec);
    }
    return lines.join(QStringLiteral("; "));
}

void TProbeTransmitWindow::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // isVisibleTo asks whether the button was hidden explicitly, whatever the state of the window
    // on screen.
    if (bbClose->isVisibleTo(this)) edVer->setText(ProtocolLines());
}
