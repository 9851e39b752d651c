/*
 * Turns the device's answers into readable text and follows the link through a restart.
 * ParseDeviceStatus cuts one string of fixed-width fields into DeviceStatus, which Button1Click
 * prints as a report. Times arrive as hex seconds or as a number with its bytes reversed; both
 * become a TDateTime, and DeviceTimeText formats it. WaitRestart keeps the window alive while it
 * polls for the connection.
 */
#include "QX417Trans.h"

#include "QX417Defs.h"
#include "foundation/Misc.h"
#include "platform/SpinEdit.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// Widths of the status fields in the answer; the inputs and outputs take one character each.
constexpr int kInputsWidth = -1;
// Negative widths are marks, not lengths; FieldWidth replaces them with the counts of the current
// device.
constexpr int kOutputsWidth = -2;
// The table is indexed by field number, so its order must match both TStatusField and the order of
// the fields in the answer. One wrong width shifts all later fields.
constexpr std::array<int, StatusFieldCount> kFieldWidths = {
    2,  2, 1,  15, 15, 3, 1, kInputsWidth, kOutputsWidth, 1, 1, 1, 1, 1, 1, 1, 8, 8, 8,
    20, 1, 20, 1,  20, 1, 8};

int FieldWidth(int Field) {
    const int w = kFieldWidths[static_cast<size_t>(Field)];
    if (w == kInputsWidth) return DeviceCounts.Inputs;
    if (w == kOutputsWidth) return DeviceCounts.Outputs;
    return w;
}

// Hex text to its decimal text; text that is not hex counts as 0.
QString HexToDecimalText(const QString& Hex) {
    bool ok = false;
    // "1F" gives "31".
    const uint value = Hex.toUInt(&ok, 16);
    return QString::number(ok ? value : 0u);
}

// The first character of a format that is not a letter, quote or blank.
QChar SeparatorOf(const QString& Format, QChar Default) {
    // "dd.MM.yyyy" gives a dot; a format with letters alone gives Default.
    for (const QChar c : Format)
        if (!c.isLetter() && c != u'\'' && c != u' ') return c;
    return Default;
}

// One report line: the label and the field.
struct TReportLine {
    const char* Label;
    TStatusField Field;
};
const TReportLine kReportHead[] = {
    {"Poziom sygnału GSM: ", sfGsmLevel},
    {"Maks. poziom sygnału GSM: ", sfGsmMaxLevel},
    {"Sieć: ", sfNetwork},
    {"IP własne: ", sfOwnIP},
    {"IMEI: ", sfIMEI},
    {"Napięcie akumulatora: ", sfBattery},
};
const TReportLine kReportTail[] = {
    {"Stan wejść: ", sfInputs},
    {"Stan wyjść: ", sfOutputs},
    {"Stan alarmu: ", sfAlarm},
    {"Tryb partycji: ", sfPartitionMode},
    {"Stan uzbrojenia 1: ", sfArming1},
    {"Stan uzbrojenia 2: ", sfArming2},
    {"Klawiatura 1: ", sfKeypad1},
    {"Klawiatura 1 SN: ", sfKeypad1SN},
    {"Klawiatura 1 LED: ", sfKeypad1LED},
    {"Klawiatura 1 Klawisz: ", sfKeypad1Key},
    {"Klawiatura 2: ", sfKeypad2},
    {"Klawiatura 2 SN: ", sfKeypad2SN},
    {"Klawiatura 2 LED: ", sfKeypad2LED},
    {"Klawiatura 2 Klawisz: ", sfKeypad2Key},
    {"Klawiatura 3: ", sfKeypad3},
    {"Klawiatura 3 SN: ", sfKeypad3SN},
    {"Klawiatura 3 LED: ", sfKeypad3LED},
    {"Klawiatura 3 Klawisz: ", sfKeypad3Key},
    {"Czas: ", sfTime},
};

} // namespace

// Text that cannot be read as hex counts as 0 and gives the epoch with a true result. Only a
// number above 32 bits, such as "100000000", returns false, and Value is then left unchanged.
bool HexSecondsToDateTime(const QString& Hex, TDateTime& Value) {
    bool ok = false;
    qulonglong seconds = Hex.toULongLong(&ok, 16);
    if (!ok) seconds = 0;
    if (seconds > 0xFFFFFFFFull) return false;
    Value = UnixToDateTime(static_cast<uint32_t>(seconds));
    return true;
}

TDateTime MemoryValueToDateTime(uint32_t Value) {
    // The four bytes are put in reverse order: 0x12345678 becomes 0x78563412.
    const uint32_t seconds =
        (Value & 0xFF) << 24 | (Value & 0xFF00) << 8 | (Value >> 8 & 0xFF00) | (Value >> 24 & 0xFF);
    return UnixToDateTime(seconds);
}

// The order of the parts is fixed and only the separators come from the locale.
QString DeviceTimeText(TDateTime Value) {
    const QLocale locale;
    const QChar date = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), u'-');
    const QChar time = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Day 0 is 30 December 1899 and the fraction is the time of day, so 1.5 is noon on the 31st.
    // Adding 0.5 rounds to the nearest millisecond, as the cast alone would cut 11:59:59.9999
    // down.
    const QDateTime t = epoch.addMSecs(static_cast<qint64>(Value * 86400000.0 + 0.5));
    return t.toString(QStringLiteral("yyyy%1MM%1dd, HH%2mm%2ss").arg(date).arg(time));
}

TQX417TransmitForm::TQX417TransmitForm() {
    BuildLinkControls();
    txRestart->setText(S("Obecnie wykonywany jest restart urządzenia niezbędny do aktywacji "
                         "nowych ustawień. W czasie restartu nastąpi przerwa w połączeniu "
                         "trwająca do 15s."));
    txRestart->hide();
}

void TQX417TransmitForm::ShowDeviceTime(const QString& Answer) {
    TDateTime value = 0;
    if (!HexSecondsToDateTime(Answer, value)) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return;
    }
    edCzas->setText(DeviceTimeText(value));
}

void TQX417TransmitForm::EncodeDeviceTime(TDateTime Value, QString& Text) {
    // The seconds are written as eight hex digits, the form HexSecondsToDateTime reads back.
    Text = HexDigits(static_cast<uint32_t>(DateTimeToUnix(Value)), 8);
}

void TQX417TransmitForm::ClearDeviceStatus() {
    for (QString& f : DeviceStatus.Fields)
        f.clear();
    DeviceStatus.Valid = false;
}

void TQX417TransmitForm::ParseDeviceStatus(const QString& Answer) {
    int pos = 0;
    for (int f = 0; f < StatusFieldCount; ++f) {
        const int width = FieldWidth(f);
        // mid returns an empty text past the end, so a short answer leaves the later fields empty.
        // The tests below keep such fields empty instead of showing 0 or a lone comma.
        DeviceStatus.Fields[static_cast<size_t>(f)] = Answer.mid(pos, width);
        pos += width;
    }
    for (const TStatusField f : {sfGsmLevel, sfGsmMaxLevel})
        if (!DeviceStatus.Fields[f].isEmpty())
            DeviceStatus.Fields[f] = HexToDecimalText(DeviceStatus.Fields[f]);
    QString& battery = DeviceStatus.Fields[sfBattery];
    // The last of the three digits is the decimal: "138" becomes "13,8".
    if (!battery.isEmpty()) battery = battery.left(2) + u',' + battery.mid(2, 1);
    DeviceStatus.ConnectionKind =
        Transport() == TRANSPORT_LOCAL ? S("Połączenie lokalne") : S("Połączenie sieciowe");
    DeviceStatus.Valid = true;
}

void TQX417TransmitForm::Button1Click() {
    const int cursor = SetAppCursor(crHourGlass);
    if (LinkOK()) {
        ShowStatus(S("*** Stan urządzenia: ***"), true);
        for (const TReportLine& line : kReportHead)
            ShowStatus(S(line.Label) + DeviceStatus[line.Field], true);
        const QString& mains = DeviceStatus[sfMains];
        // "1" is shown as OK and other text as Brak; an empty field gets no line at all.
        if (!mains.isEmpty())
            ShowStatus(S("Zasilanie główne: ") + (mains == u"1" ? S("OK") : S("Brak")), true);
        for (const TReportLine& line : kReportTail)
            ShowStatus(S(line.Label) + DeviceStatus[line.Field], true);
    }
    SetAppCursor(cursor);
}

bool TQX417TransmitForm::RestartDevice() {
    // The size is tested before the row is used, so a shorter operation table gives false and not
    // a read past its end.
    if (!LinkOK() || CommOpRecs.size() <= OpRowRestart) return false;
    return RunCommOp(CommOpRecs[OpRowRestart], AccessCode(), -1, nullptr, QString());
}

bool TQX417TransmitForm::WaitRestart(int Seconds) {
    txRestart->setText(S("Obecnie wykonywany jest restart urządzenia niezbędny do aktywacji "
                         "nowych ustawień.\nW czasie restartu nastąpi przerwa w komunikacji z "
                         "urządzeniem trwająca do ") +
                       QString::number(Seconds) + S("s."));
    txRestart->show();
    // A TDateTime counts days, so seconds are divided by 86400. The limit includes the pause of 2
    // seconds below.
    const TDateTime deadline = NowUTC() + Seconds / 86400.0;
    show();
    ProcessMessages();
    ScheduleNextCheck(true);
    CheckLink(false);
    const int cursor = SetAppCursor(crHourGlass);
    Sleep(2000);
    bool back = false;
    for (;;) {
        Sleep(100);
        // Messages are handled in each round so that the window repaints and the link check can
        // make progress.
        ProcessMessages();
        // A finished poll, a connection and no failures are needed together. This is tested before
        // the deadline, so even a very short limit gets one try.
        if (!PollPending() && IsConnected() && FailureCount() == 0) {
            back = true;
            break;
        }
        if (NowUTC() > deadline) break;
    }
    SetAppCursor(cursor);
    txRestart->hide();
    return back;
}
