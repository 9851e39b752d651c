// Rules of the parameters page: remote access, the backup connection, the keys of its edits,
// the cipher key and the partition-count switch.
#include "QX417Form.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/KeyGate.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Reacts to the controls of the parameters page and carries their effect over to other pages.
// ConnectParamsHandlers ties the widgets to the handlers and needs the controls to exist already,
// because it uses many lookups without a null check. DeriveDownloading and ApplyPartitionCount
// read the current choice back from the radio groups, so the widgets themselves hold the state.
// Work that belongs to other pages goes through Hooks, each tested before its call, and user
// changes end in ReportChange.
constexpr int Inputs = 14;
// Used both as the length limit of the edit and as the width HexKodExit pads to, so that a
// finished key has this length; 32 hexadecimal digits make 16 bytes.
constexpr int CipherKeyDigits = 32;

// The operator buttons: their presets are the settings file's [SMSC] NameN and NumberN.
constexpr int SmscPresets = 3;

// Partition-2 panels of the other pages, shown only with two partitions.
const char* const Partition2Panels[] = {
    "paOpisPart2",    "paZabezpPart2", "gbUzbSMS2",       "paKbCfgPart2", "paKbPart2",
    "paStanUzbPart2", "paCzasPotw2",   "paUzyteWejscie2", "paP2SabKb",    "paHarmonogramPart2"};
// Partition-2 options unchecked (with their click handling) when one partition remains.
const char* const Partition2Options[] = {
    "cbPart2Kb_1",      "cbPart2Kb_2",     "cbPart2Kb_3",      "cbStanUzbP2Kb_1",
    "cbStanUzbP2Kb_2",  "cbStanUzbP2Kb_3", "cbP2SabKb_1",      "cbP2SabKb_2",
    "cbP2SabKb_3",      "cbKodAktPozar2",  "cbKodAktResetPP2", "cbKodAktNapad2",
    "cbKodAktPrzymus2", "cb3BledneKody2",  "cbKodAktSzybUzb2"};

// Gives -1 when the control is absent or is not a radio group, since qobject_cast passes null
// through. Callers compare with exact item numbers, so -1 must be considered in each comparison.
int RadioIndex(const TFDevice& F, const char* Name) {
    auto* group = qobject_cast<TRadioGroup*>(F.Control(QLatin1String(Name)));
    return group ? group->ItemIndex() : -1;
}

// Accepts ASCII digits only; QChar::isDigit would also let through the digits of other scripts.
bool IsDigit(QChar C) {
    return C >= u'0' && C <= u'9';
}

// ASCII only, so Polish letters with diacritics are refused in the account fields.
bool IsLetter(QChar C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

// A number the SMS-centre edit takes: "+" first or not, then digits only, blanks dropped;
// empty when the setting holds anything else.
QString SmscNumber(const QString& Setting, int MaxLength) {
    QString number = Setting;
    number.remove(QLatin1Char(' '));
    // A view into number, which must therefore not change while digits is in use.
    const QStringView digits = QStringView(number).mid(number.startsWith(u'+') ? 1 : 0);
    // The empty test is needed because all_of is true for an empty range, which would let a lone
    // "+" through. The length includes the plus: "+48 123" becomes "+48123" and counts as 6.
    if (digits.isEmpty() || number.size() > MaxLength ||
        !std::all_of(digits.begin(), digits.end(), IsDigit))
        return {};
    return number;
}

// Shows or hides Field with its row of the form layout it stands in.
void SetRowVisible(QWidget* Field, bool Visible) {
    // The search goes through nested layouts too, and indexOf finds the one that holds Field
    // directly. Field must have a parent.
    for (QFormLayout* form : Field->parentWidget()->findChildren<QFormLayout*>())
        if (form->indexOf(Field) >= 0) {
            // Hides the row's label together with the field, which hiding the field alone would
            // not do.
            form->setRowVisible(Field, Visible);
            return;
        }
    Field->setVisible(Visible);
}

} // namespace

// Only item 1 means two partitions. A missing group gives -1 and so counts as one partition.
bool TFDevice::IsSinglePartition() const {
    return RadioIndex(*this, "vLiczbaStref") != 1;
}

// Can be called without marking a change; OnDownloadChange adds the report. With cln 0 and srv 1
// the port is enabled but the addresses are not; with srv 2 both are. The phone list belongs to
// cln 2 alone, and any other choice calls ClearListPhones for list 2, the list that the
// bbDownloading button edits.
void TFDevice::DeriveDownloading() {
    const int cln = RadioIndex(*this, "rbAccessCln");
    const int srv = RadioIndex(*this, "rbAccessSrv");
    const bool addresses = cln != 0 || srv == 2;
    for (const char* name : {"edUser1IP", "edUser2IP"})
        Control(QLatin1String(name))->setEnabled(addresses);
    ShowNamed(QStringLiteral("shUser1IP"), addresses);
    Control(QStringLiteral("edUser1Port"))->setEnabled(cln != 0 || srv != 0);
    auto* button = qobject_cast<QPushButton*>(Control(QStringLiteral("bbDownloading")));
    button->setEnabled(cln == 2);
    Control(QStringLiteral("edSBNumDownloading"))->setEnabled(cln == 2);
    if (cln != 2)
        ClearListPhones(2, qobject_cast<QLineEdit*>(Control(QStringLiteral("edSBNumDownloading"))),
                        button);
}

void TFDevice::OnDownloadChange() {
    DeriveDownloading();
    ReportChange(Control(QStringLiteral("rbAccessCln")));
}

// Only sets the visibility. The click handler reports the change, and it calls this for cbRoaming
// as well, which does no harm because the state is read from cbUzyjAPN2 each time.
void TFDevice::cbUzyjAPN2Click() {
    auto* backup = qobject_cast<QCheckBox*>(Control(QStringLiteral("cbUzyjAPN2")));
    ShowNamed(QStringLiteral("paAPN2"), backup->isChecked());
}

// Pads on the left, so "1A2B" becomes 28 zeros followed by 1A2B. setText does not emit textEdited,
// so the padding reports no change of its own; the typing has already done that.
void TFDevice::HexKodExit() {
    auto* key = qobject_cast<QLineEdit*>(Control(QStringLiteral("edCipherKey")));
    const QString text = key->text();
    if (text.size() < CipherKeyDigits)
        key->setText(QString(CipherKeyDigits - text.size(), QLatin1Char('0')) + text);
}

// Brings all pages in line with the partition count and may be run repeatedly. Going down to one
// partition resets choices, and going back to two does not restore them.
void TFDevice::ApplyPartitionCount() {
    const bool two = !IsSinglePartition();
    // 1.
    for (const char* name : Partition2Panels)
        ShowNamed(QLatin1String(name), two);
    QWidget* times1 = Control(QStringLiteral("paCzasyPart1"));
    // isHidden tells whether the panel itself was hidden. isVisible would also be false whenever
    // another page is in front, and would wrongly hide the partition 2 times.
    ShowNamed(QStringLiteral("paCzasyPart2"), two && times1 && !times1->isHidden());
    // 2.
    if (Hooks.ArrangeEventPanels) Hooks.ArrangeEventPanels();
    // 3.
    for (int i = 0; i < Inputs; ++i) {
        auto* partition = qobject_cast<QComboBox*>(Member("cmWeGlownaPart", i));
        partition->setEnabled(two);
        if (!two) partition->setCurrentIndex(0);
        auto* night = qobject_cast<QCheckBox*>(Member("vWeN", i));
        auto* extra = qobject_cast<QCheckBox*>(Member("cbWeDodPart", i));
        // Night arming is blocked only when there are two partitions and the input also belongs to
        // the additional one. The next line then unchecks a blocked box, so no hidden choice
        // remains.
        night->setEnabled(!two || !extra->isChecked());
        if (!night->isEnabled()) night->setChecked(false);
        UpdateInputLine(i);
        ColourInputRow(i);
    }
    // 4.
    if (!IsUpdateLocked() && Hooks.OutputPartitions) Hooks.OutputPartitions();
    // 5.
    if (auto* events = qobject_cast<QTabWidget*>(Control(QStringLiteral("pgPartitions"))))
        if (QWidget* tab = Control(QStringLiteral("tsPart2")))
            events->setTabVisible(events->indexOf(tab), two);
    // 6.
    if (!two)
        for (const char* name : Partition2Options)
            if (auto* box = qobject_cast<QCheckBox*>(Control(QLatin1String(name))))
                box->setChecked(false);
    // 7.
    for (const char* name : {"paPart1", "paPart2"})
        if (QWidget* panel = Control(QLatin1String(name))) {
            panel->setAutoFillBackground(two);
            QPalette palette = panel->palette();
            // Index 6 of "paPart1" is its final digit, which selects the tint. With one partition
            // the button colour is set and automatic filling is off.
            palette.setColor(QPalette::Window, two ? QColor(name[6] == '1' ? 0xFFC0FF : 0xFFFFC0)
                                                   : palette.color(QPalette::Button));
            panel->setPalette(palette);
        }
    // 8.
    if (Hooks.KeypadArmingOptions) Hooks.KeypadArmingOptions();
    ReportChange(Control(QStringLiteral("vLiczbaStref")));
}

// Meant to run once: a second call would connect every signal again and create a second set of key
// gates.
void TFDevice::ConnectParamsHandlers() {
    for (const char* name : {"rbAccessCln", "rbAccessSrv"})
        connect(qobject_cast<TRadioGroup*>(Control(QLatin1String(name))), &TRadioGroup::Clicked,
                this, [this] { OnDownloadChange(); });
    connect(qobject_cast<QPushButton*>(Control(QStringLiteral("bbDownloading"))),
            &QPushButton::clicked, this, [this] {
                EditListPhones(
                    2, qobject_cast<QLineEdit*>(Control(QStringLiteral("edSBNumDownloading"))),
                    nullptr, qobject_cast<QPushButton*>(Control(QStringLiteral("bbDownloading"))));
            });
    // A preset without a number has no button.
    auto* centre = qobject_cast<QLineEdit*>(Control(QStringLiteral("edSMSCenter")));
    // The presets are read from the settings file here, so a later edit of the file does not reach
    // the buttons.
    for (int b = 1; b <= SmscPresets; ++b) {
        auto* button = qobject_cast<QPushButton*>(Control(QStringLiteral("Button%1").arg(b)));
        const QString n = QString::number(b);
        const QString name = SettingsFile()
                                 .ReadString(QStringLiteral("SMSC"), QStringLiteral("Name") + n, {})
                                 .trimmed();
        const QString number = SmscNumber(
            SettingsFile().ReadString(QStringLiteral("SMSC"), QStringLiteral("Number") + n, {}),
            centre->maxLength());
        button->setText(name.isEmpty() ? number : name + QStringLiteral(": ") + number);
        SetRowVisible(button, !number.isEmpty());
        // The number is captured by value and was checked by SmscNumber beforehand, because
        // setText does not pass through the key gate.
        connect(button, &QPushButton::clicked, this, [centre, number] { centre->setText(number); });
    }
    for (const char* name : {"cbUzyjAPN2", "cbRoaming"})
        connect(qobject_cast<QCheckBox*>(Control(QLatin1String(name))), &QCheckBox::clicked, this,
                [this, name] {
                    cbUzyjAPN2Click();
                    ReportChange(Control(QLatin1String(name)));
                });
    connect(qobject_cast<TRadioGroup*>(Control(QStringLiteral("vLiczbaStref"))),
            &TRadioGroup::Clicked, this, [this] {
                // Under an update lock a click does nothing here; the code holding the lock has to
                // apply the partition count itself.
                if (!IsUpdateLocked()) ApplyPartitionCount();
            });

    // Keys.
    new TKeyGate(qobject_cast<QLineEdit*>(Control(QStringLiteral("edSMSCenter"))),
                 [](const QLineEdit* Edit, QChar Key) {
                     return IsDigit(Key) || (Key == u'+' && Edit->cursorPosition() == 0);
                 });
    for (const char* name : {"edKonto1", "edKonto2"}) {
        auto* account = qobject_cast<QLineEdit*>(Control(QLatin1String(name)));
        // The field holds a length byte and the text.
        account->setMaxLength(14);
        new TKeyGate(account,
                     [](const QLineEdit*, QChar Key) { return IsDigit(Key) || IsLetter(Key); });
    }
    for (const char* name : {"edNazwaPartycji1", "edNazwaPartycji2"})
        new TKeyGate(qobject_cast<QLineEdit*>(Control(QLatin1String(name))), IsSmsTextKey);
    auto* access = qobject_cast<QLineEdit*>(Control(QStringLiteral("edKodDostepu")));
    access->setMaxLength(4);
    new TOvertypeGate(access, QString(), true);
    // textChanged also fires when the program sets the text, so the keypad page is checked again
    // after that too.
    connect(access, &QLineEdit::textChanged, this, [this] {
        if (Hooks.CheckPage) Hooks.CheckPage(tsKeyboards, true);
    });
    auto* key = qobject_cast<QLineEdit*>(Control(QStringLiteral("edCipherKey")));
    key->setMaxLength(CipherKeyDigits);
    new TOvertypeGate(key, QStringLiteral("0123456789ABCDEFabcdef"), true);
    key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // textEdited fires for the user's input only, so filling in the key from code is not reported
    // as a change.
    connect(key, &QLineEdit::textEdited, this, [this, key] { ReportChange(key); });
    connect(key, &QLineEdit::editingFinished, this, [this] { HexKodExit(); });
    auto* pin = qobject_cast<QLineEdit*>(Control(QStringLiteral("edPIN")));
    pin->setMaxLength(4);
    new TOvertypeGate(pin, QStringLiteral("0123456789"), false);
    pin->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    new TSelectFirst(pin);
    for (const char* name : {"edHasloAPN1", "edHasloAPN2"})
        qobject_cast<QLineEdit*>(Control(QLatin1String(name)))->setEchoMode(QLineEdit::Password);
}
