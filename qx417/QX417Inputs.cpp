// Rules of the input lines: which controls a line's function offers, the interlocks of its
// options, its notification rows and the one arming input of each partition.
#include "QX417Form.h"

#include "QX417Defs.h"
#include "foundation/KeyGate.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int Inputs = 14;
// Indices count from 0, so the lines at 12 and 13, shown to the user as inputs 13 and 14, are
// absent in transmitter mode.
constexpr int PanelOnlyLines = 12; // lines from this index on exist only in panel mode

// The sheet switches of the input and the output page.
const char* const SheetSwitches[] = {"sbWeMon", "sbWeCln", "sbWyMon", "sbWyCln"};
bool IsMonitoringSwitch(const char* Name) {
    return QLatin1String(Name).endsWith(QLatin1String("Mon"));
}

// Controls shown and hidden together by UpdateInputLine. The kind box cmWeRRMonA is handled apart
// from them, because hiding it must also set its choice back to 0.
const char* const MonitoringGroup[] = {"cbWeA",    "edSBLongWeA", "bbWeA",
                                       "edSBNumA", "cbWeP",       "edSBLongWeP",
                                       "bbWeP",    "edSBNumP",    "edWeWyz"};
const char* const UserGroup[] = {"cbClnWeA", "bbClnWeA", "edSBClnNumA",
                                 "cbClnWeP", "bbClnWeP", "edSBClnNumP"};
// The five boxes of ArmingOptions and three more, cleared together when a line is inactive or has
// function 7.
const char* const CutByFire[] = {"cbWeDodPart", "cbKon1We", "cbKon2We", "vWeN",
                                 "vWeZ",        "vWeU",     "vWeG",     "vWeD"};
const char* const ArmingOptions[] = {"vWeN", "vWeZ", "vWeU", "vWeG", "vWeD"};

// Functions 8 and 9 are the ones that UpdateArmingInputs lets just one input of a partition hold.
// Lines with them also offer no notifications.
bool IsArming(int F) {
    return F == 8 || F == 9;
}

// A hidden check box is unchecked.
void SetShown(QWidget* W, bool Visible) {
    W->setVisible(Visible);
    if (!Visible)
        if (auto* box = qobject_cast<QCheckBox*>(W)) box->setChecked(false);
}

// A disabled check box is unchecked.
void SetEnabledBox(QWidget* W, bool Enabled) {
    W->setEnabled(Enabled);
    if (!Enabled)
        if (auto* box = qobject_cast<QCheckBox*>(W)) box->setChecked(false);
}

bool IsChecked(QWidget* W) {
    auto* box = qobject_cast<QCheckBox*>(W);
    return box && box->isChecked();
}

// Visible (not hidden by the rules), enabled and unchecked.
bool IsOpenAndClear(QWidget* W) {
    // Uses isHidden and not isVisible, because isVisible is also false for a control on a page
    // that is not in front, and the rules must work for those pages too.
    return !W->isHidden() && W->isEnabled() && !IsChecked(W);
}

} // namespace

QColor TFDevice::PartitionColour(int Partition) {
    return Partition == 1 ? QColor(0xFFC0FF) : QColor(0xFFFFC0);
}

// Gives 0, the value of a line without a function, also when nothing is selected in the box.
int TFDevice::InputFunction(int I) const {
    int64_t value = 0;
    return GetComboObject(qobject_cast<QComboBox*>(Member("cmWeRo", I)), value)
               ? static_cast<int>(value)
               : 0;
}

bool TFDevice::InputLinePresent(int I) const {
    return I < PanelOnlyLines || !IsTransmitterMode();
}

// The box index counts from 0 and partitions from 1, so index 1 gives partition 2. With no
// selection the line belongs to partition 1.
int TFDevice::GetLinePartition(int I) const {
    auto* combo = qobject_cast<QComboBox*>(Member("cmWeGlownaPart", I));
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() + 1 : 1;
}

// Derives what a line offers from its function, its partition and the mode. A line is active when
// it is present and its function is not 0. The controls named here must exist for each line, since
// most are used without a null test. The interlocks come last because they read boxes that the
// earlier steps may have cleared.
void TFDevice::UpdateInputLine(int I) {
    const int f = InputFunction(I);
    const bool present = InputLinePresent(I);
    const bool active = present && f != 0;
    const bool panel = !IsTransmitterMode();
    const bool two = !IsSinglePartition();
    for (const char* key : {"edWeOpis", "cmWeRo", "cmWeGlownaPart"})
        Member(key, I)->setVisible(present);
    // The line numbers of the line grid and of both notification sheets.
    for (const char* key : {"cmWeRo", "cmWeRRMonA", "cmWeRRClnA"})
        if (QWidget* number = GridLabel(Member(key, I), false)) number->setVisible(present);
    // 1, 2.
    for (const char* key : {"cmWeTyp", "edWePob"})
        Member(key, I)->setVisible(active);
    SetShown(Member("cbWeC", I), active && panel && f != 7);
    // 3, 5, 6.
    const bool notify = active && !IsArming(f);
    for (const char* key : MonitoringGroup)
        SetShown(Member(key, I), notify);
    for (const char* key : UserGroup)
        SetShown(Member(key, I), notify);
    for (const char* key : {"cmWeRRMonA", "cmWeRRClnA"}) {
        auto* kind = qobject_cast<QComboBox*>(Member(key, I));
        kind->setVisible(notify);
        // A hidden kind must not keep its choice. Selecting 0 can emit currentIndexChanged;
        // InputGuard, set by UpdateInputMonitoring and UpdateInputUser, makes the handlers ignore
        // it.
        if (!notify) SelectComboObject(kind, 0);
    }
    // 4.
    QWidget* checked = Member("cbWeK", I);
    SetShown(checked, active && panel);
    // A shown but disabled box counts as fixed on, so it is checked here, the opposite of
    // SetEnabledBox.
    if (!checked->isHidden() && !checked->isEnabled())
        qobject_cast<QCheckBox*>(checked)->setChecked(true);
    // 7.
    if (!(active && f != 7))
        for (const char* key : CutByFire)
            qobject_cast<QCheckBox*>(Member(key, I))->setChecked(false);
    // 8.
    QWidget* counting = Member("vWeL", I);
    // Function 8 may count although it has no notifications; function 9 has neither. An inactive
    // line and function 7 are left out as well.
    const bool countable = active && f != 7 && f != 9;
    SetEnabledBox(counting, countable);
    SetShown(counting, countable);
    // Read after the two calls above, which may have just cleared the box; the two fields of the
    // window appear only while counting is on.
    const bool window = !counting->isHidden() && IsChecked(counting);
    Member("vLLCzas", I)->setVisible(window);
    Member("vLLNaruszenie", I)->setVisible(window);
    // 9, 10.
    const bool options = active && f >= 3 && f <= 6;
    for (const char* key : ArmingOptions)
        SetShown(Member(key, I), options);
    SetShown(Member("cbWeDodPart", I), options && two);
    // 11.
    const int partition = GetLinePartition(I);
    // Each box belongs to one partition. A line moved from partition 1 to 2 gets cbKon1We disabled
    // and cleared and cbKon2We enabled, while both stay visible in panel mode.
    SetEnabledBox(Member("cbKon1We", I), active && !IsArming(f) && partition == 1);
    SetEnabledBox(Member("cbKon2We", I), active && !IsArming(f) && partition == 2);
    for (const char* key : {"cbKon1We", "cbKon2We"})
        SetShown(Member(key, I), present && panel);
    // 12.
    SetShown(Member("cbWeR", I), present && f == 5);
    DeriveInputInterlocks(I);
}

// Keeps vWeN exclusive with cbWeR and, when there are two partitions, with cbWeDodPart. It is
// settled first and the other two follow its result: if vWeN and cbWeDodPart arrive both checked,
// vWeN is cleared and cbWeDodPart stays enabled. The other two need only be disabled, not cleared,
// because vWeN can't remain checked beside them.
void TFDevice::DeriveInputInterlocks(int I) {
    QWidget* night = Member("vWeN", I);
    QWidget* extra = Member("cbWeDodPart", I);
    QWidget* disarm = Member("cbWeR", I);
    SetEnabledBox(night, !IsChecked(disarm) && (IsSinglePartition() || !IsChecked(extra)));
    extra->setEnabled(!IsChecked(night));
    disarm->setEnabled(!IsChecked(night));
}

// Updates the four notification rows of a line. The two monitoring rows share the kind in
// cmWeRRMonA, and the two user rows the one in cmWeRRClnA. User rows have no long code field,
// hence the null argument.
void TFDevice::UpdateInputRows(int I) {
    auto edit = [this, I](const char* Key) { return qobject_cast<QLineEdit*>(Member(Key, I)); };
    auto button = [this, I](const char* Key) { return qobject_cast<QPushButton*>(Member(Key, I)); };
    auto box = [this, I](const char* Key) { return qobject_cast<QCheckBox*>(Member(Key, I)); };
    const int monitoring = GetKind(qobject_cast<QComboBox*>(Member("cmWeRRMonA", I)));
    const int user = GetKind(qobject_cast<QComboBox*>(Member("cmWeRRClnA", I)));
    UpdateNotificationRow(false, monitoring, edit("edSBNumA"), button("bbWeA"), edit("edSBLongWeA"),
                          box("cbWeA"));
    UpdateNotificationRow(false, monitoring, edit("edSBNumP"), button("bbWeP"), edit("edSBLongWeP"),
                          box("cbWeP"));
    UpdateNotificationRow(true, user, edit("edSBClnNumA"), button("bbClnWeA"), nullptr,
                          box("cbClnWeA"));
    UpdateNotificationRow(true, user, edit("edSBClnNumP"), button("bbClnWeP"), nullptr,
                          box("cbClnWeP"));
}

// The default direction: a row with a kind and neither direction reports the trigger.
static bool DefaultDirection(QWidget* A, QWidget* P) {
    if (!IsOpenAndClear(A) || !IsOpenAndClear(P)) return false;
    qobject_cast<QCheckBox*>(A)->setChecked(true);
    return true;
}

// Brings the monitoring half of a line up to date. InputGuard is set for the whole run, and the
// change handlers return early while it is set, so changes made here don't start another run. A
// direct nested call shows an error and does nothing.
void TFDevice::UpdateInputMonitoring(int I) {
    if (InputGuard) {
        ShowError(QStringLiteral("Zapętlenie programu"));
        return;
    }
    InputGuard = true;
    // 1.
    if (IsTransmitterMode()) {
        auto* kind = qobject_cast<QComboBox*>(Member("cmWeRRMonA", I));
        int64_t value = 0;
        // The value is read before clear() loses it. A line with a function but no kind, or kind
        // 0, gets kind 0. Any other value is looked up in the new list, and if the list of this
        // mode lacks it, the box is left without a selection.
        const bool had = GetComboObject(kind, value);
        const QSignalBlocker block(kind);
        kind->clear();
        for (const TChoiceItem& item : IsGprsMode() ? MonitoringNotifyChoices : UserNotifyChoices)
            AddComboItem(kind, QString::fromUtf8(item.Text), item.Value);
        if (InputFunction(I) != 0 && (!had || value == 0))
            SelectComboObject(kind, 0);
        else if (!had || !SelectComboObject(kind, value))
            kind->setCurrentIndex(-1);
    }
    // 2, 3.
    UpdateInputLine(I);
    UpdateInputRows(I);
    if (DefaultDirection(Member("cbWeA", I), Member("cbWeP", I))) UpdateInputRows(I);
    InputGuard = false;
}

// The counterpart of UpdateInputMonitoring for the user rows, under the same guard, but without
// refilling the kind list.
void TFDevice::UpdateInputUser(int I) {
    if (InputGuard) {
        ShowError(QStringLiteral("Zapętlenie programu"));
        return;
    }
    InputGuard = true;
    UpdateInputLine(I);
    UpdateInputRows(I);
    if (DefaultDirection(Member("cbClnWeA", I), Member("cbClnWeP", I))) UpdateInputRows(I);
    InputGuard = false;
}

// The two calls must follow each other and not nest, since each one sets and releases InputGuard
// itself.
void TFDevice::UpdateInputNotifications(int I) {
    UpdateInputMonitoring(I);
    UpdateInputUser(I);
}

void TFDevice::UpdateArmingInputs(int Partition) {
    // 1.
    QString summary = QStringLiteral("<brak>");
    if (Partition == 2) Partition2HasArming = false;
    // 2.
    bool keypads = false;
    // One checked box out of the six is enough to withhold functions 8 and 9, whichever partition
    // is being updated.
    for (int k = 1; k <= 3; ++k)
        for (const char* key : {"cbPart1Kb_", "cbPart2Kb_"})
            keypads = keypads || IsChecked(Control(QLatin1String(key) + QString::number(k)));
    // 3.
    const bool transmitter = IsTransmitterMode();
    bool first = true;
    bool reset = false;
    for (int i = 0; i < Inputs; ++i) {
        if (GetLinePartition(i) != Partition) continue;
        auto* function = qobject_cast<QComboBox*>(Member("cmWeRo", i));
        // a, b.
        int64_t v = 0;
        const bool had = GetComboObject(function, v);
        const QString description = qobject_cast<QLineEdit*>(Member("edWeOpis", i))->text();
        // Taken before the list is cleared, because currentText would be empty afterwards. The
        // line at index 4 without a description reads "Wejście 5" followed by its function.
        const QString label =
            (description.isEmpty() ? QStringLiteral("Wejście ") + QString::number(i + 1)
                                   : description) +
            QStringLiteral(", ") + function->currentText();
        // c, d.
        const QSignalBlocker block(function);
        function->clear();
        for (const TChoiceItem& item : InputFunctionChoices) {
            // Transmitter mode leaves just the functions below 2.
            if (transmitter && item.Value >= 2) continue;
            // Evaluated before this line's own function is looked at, so the line that holds the
            // arming function still finds 8 and 9 in its list, and only the lines after it lose
            // them.
            if (!transmitter && (!first || keypads) && IsArming(item.Value)) continue;
            AddComboItem(function, QString::fromUtf8(item.Text), item.Value);
        }
        if (!transmitter && had && IsArming(static_cast<int>(v))) {
            if (first) {
                first = false;
                summary = label;
                if (Partition == 2) Partition2HasArming = true;
            } else {
                v = 0;
                reset = true;
            }
        }
        // e.
        if (had && !SelectComboObject(function, v)) {
            function->setCurrentIndex(0);
            reset = true;
        }
        if (!had) function->setCurrentIndex(0);
        if (reset) {
            // The packet address is the part of the control's tag under tfAddressMask. During a
            // locked update, such as loading, no packet is marked as changed.
            if (!IsUpdateLocked()) MarkPacketChanged(GetTag(function) & tfAddressMask);
            UpdateInputNotifications(i);
        }
    }
    if (auto* text = qobject_cast<QLabel*>(
            Control(QStringLiteral("txUzyteWejscie") + QString::number(Partition))))
        text->setText(summary);
}

void TFDevice::UpdateArmingSummary() {
    UpdateArmingInputs(1);
    UpdateArmingInputs(2);
}

// With two partitions all four panels of a line take the partition colour. With one, the line
// panels take the button colour and the notification rows that of their header, falling back to
// the line colour when there is no header.
void TFDevice::ColourInputRow(int I) {
    const bool two = !IsSinglePartition();
    const QColor line =
        two ? PartitionColour(GetLinePartition(I)) : palette().color(QPalette::Button);
    auto paint = [](QWidget* W, const QColor& C) {
        QPalette p = W->palette();
        p.setColor(QPalette::Window, C);
        W->setPalette(p);
        // A child widget doesn't paint its palette's window colour by itself, so without this the
        // new colour would not show.
        W->setAutoFillBackground(true);
    };
    paint(Member("paWejscie1", I), line);
    paint(Member("paWejscie2", I), line);
    for (auto [row, header] :
         {std::pair{"paWejscieMon", "paWejsciaMon"}, std::pair{"paWejscieCln", "paWejsciaCln"}}) {
        QWidget* head = Control(QLatin1String(header));
        paint(Member(row, I), two ? line : head ? head->palette().color(QPalette::Window) : line);
    }
}

// Index 0 is the monitoring sheet. Checking the switches from code emits no clicked signal, so the
// handlers connected to them are not called back from here.
void TFDevice::ShowMonitoringSheet(bool Monitoring) {
    auto* sheets = qobject_cast<QTabWidget*>(Control(QStringLiteral("pgWePowiadomienia")));
    sheets->setCurrentIndex(Monitoring ? 0 : 1);
    for (const char* name : SheetSwitches)
        if (auto* button = qobject_cast<QToolButton*>(Control(QLatin1String(name))))
            button->setChecked(IsMonitoringSwitch(name) == Monitoring);
    if (Hooks.OutputSheet) Hooks.OutputSheet(Monitoring);
}

// Meant to run once per form, since a second call would connect each handler twice. Most handlers
// return while updates are locked, because loading settles the pages itself at the end.
void TFDevice::ConnectInputHandlers() {
    ShowMonitoringSheet(true);
    // The switches of both pages move the input and output sheets together.
    for (const char* name : SheetSwitches) {
        const bool monitoring = IsMonitoringSwitch(name);
        connect(qobject_cast<QToolButton*>(Control(QLatin1String(name))), &QToolButton::clicked,
                this, [this, monitoring] {
                    // The sheet may be left only when the notifications pass the check; a locked
                    // update or an absent hook counts as passed.
                    const bool allowed =
                        IsUpdateLocked() || !Hooks.CheckNotifications || Hooks.CheckNotifications();
                    const bool shown =
                        qobject_cast<QTabWidget*>(Control(QStringLiteral("pgWePowiadomienia")))
                            ->currentIndex() == 0;
                    // Also called on refusal, because the click has already changed the state of
                    // the button and the switches must match the sheet that is still shown.
                    ShowMonitoringSheet(allowed ? monitoring : shown);
                });
    }
    for (int i = 0; i < Inputs; ++i) {
        // Serves the description too, because the arming summary contains its text. The line's own
        // notifications come first, then the arming rule over both partitions, which can change
        // other lines, then the keypad options that depend on it.
        auto onFunction = [this, i] {
            if (IsUpdateLocked() || InputGuard) return;
            UpdateInputNotifications(i);
            UpdateArmingSummary();
            if (Hooks.KeypadArmingOptions) Hooks.KeypadArmingOptions();
            ReportChange(Member("cmWeRo", i));
        };
        connect(qobject_cast<QComboBox*>(Member("cmWeRo", i)), &QComboBox::currentIndexChanged,
                this, onFunction);
        auto* description = qobject_cast<QLineEdit*>(Member("edWeOpis", i));
        connect(description, &QLineEdit::textChanged, this, onFunction);
        new TKeyGate(description, IsSmsTextKey);
        for (const char* key : {"edSBLongWeA", "edSBLongWeP"}) {
            auto* code = qobject_cast<QLineEdit*>(Member(key, i));
            new TKeyGate(code, IsSmsTextKey);
            connect(code, &QLineEdit::editingFinished, code,
                    [code] { code->setCursorPosition(0); });
        }
        connect(qobject_cast<QComboBox*>(Member("cmWeRRMonA", i)), &QComboBox::currentIndexChanged,
                this, [this, i] {
                    if (IsUpdateLocked() || InputGuard) return;
                    UpdateInputMonitoring(i);
                    ReportChange(Member("cmWeRRMonA", i));
                });
        connect(qobject_cast<QComboBox*>(Member("cmWeRRClnA", i)), &QComboBox::currentIndexChanged,
                this, [this, i] {
                    if (IsUpdateLocked() || InputGuard) return;
                    UpdateInputUser(i);
                    ReportChange(Member("cmWeRRClnA", i));
                });
        // Direction pairs: a row with a kind keeps one direction.
        struct TPair {
            const char* Box;
            const char* Partner;
            const char* Kind;
            bool User;
        };
        for (const TPair& p : {TPair{"cbWeA", "cbWeP", "cmWeRRMonA", false},
                               TPair{"cbWeP", "cbWeA", "cmWeRRMonA", false},
                               TPair{"cbClnWeA", "cbClnWeP", "cmWeRRClnA", true},
                               TPair{"cbClnWeP", "cbClnWeA", "cmWeRRClnA", true}}) {
            auto* box = qobject_cast<QCheckBox*>(Member(p.Box, i));
            // Reacts to clicked and not to toggled, so boxes set by the rules don't come back
            // here. The pair is captured by value because the loop's list is gone when the click
            // arrives.
            connect(box, &QCheckBox::clicked, this, [this, i, p, box] {
                if (IsUpdateLocked() || InputGuard) return;
                // If only cbWeA is checked and the user clears it, both directions would be off,
                // so it is checked again while the row has a kind. With kind 0 both may stay
                // clear.
                if (!box->isChecked() && !IsChecked(Member(p.Partner, i)) &&
                    GetKind(qobject_cast<QComboBox*>(Member(p.Kind, i))) != 0)
                    box->setChecked(true);
                if (p.User)
                    UpdateInputUser(i);
                else
                    UpdateInputMonitoring(i);
                ReportChange(box);
            });
        }
        connect(qobject_cast<QComboBox*>(Member("cmWeGlownaPart", i)),
                &QComboBox::currentIndexChanged, this, [this, i] {
                    if (IsUpdateLocked()) return;
                    UpdateInputLine(i);
                    // Both partitions are worked out again: the one left may now be free for
                    // another arming input, and the one joined may already have one, in which case
                    // the later line loses its function.
                    UpdateArmingSummary();
                    if (Hooks.OutputPartitions) Hooks.OutputPartitions();
                    ColourInputRow(i);
                    ReportChange(Member("cmWeGlownaPart", i));
                });
        for (const char* key : {"cbWeDodPart", "vWeN", "cbWeR"}) {
            auto* box = qobject_cast<QCheckBox*>(Member(key, i));
            // The interlocks may clear vWeN and so enter this handler again. That ends after one
            // more pass, because the second pass finds nothing left to clear.
            connect(box, &QCheckBox::toggled, this, [this, i, box] {
                if (IsUpdateLocked()) return;
                DeriveInputInterlocks(i);
                ReportChange(box);
            });
        }
        // Repeats the window rule of UpdateInputLine for a single click. It has no lock test, so
        // the two fields follow the box while a configuration is loading as well.
        connect(qobject_cast<QCheckBox*>(Member("vWeL", i)), &QCheckBox::toggled, this, [this, i] {
            QWidget* counting = Member("vWeL", i);
            const bool window = !counting->isHidden() && IsChecked(counting);
            Member("vLLCzas", i)->setVisible(window);
            Member("vLLNaruszenie", i)->setVisible(window);
        });
        auto* activation = qobject_cast<TSpinEdit*>(Member("edWePob", i));
        connect(activation, &TSpinEdit::Changed, this, [this, activation] {
            // The control counts in tenths of a second: 5 is shown as 0.5 and 300 as 30, with the
            // decimal sign of the locale.
            activation->setToolTip(
                QLocale().toString(activation->Value() / 10.0) +
                QStringLiteral("s. Czas pobudzenia - określa minimalny czas potrzebny do "
                               "pobudzenia wejścia (od 0,1 do 30 s)"));
            // The tip pops up below the control only when that is on screen, so a value set on a
            // page behind doesn't raise one.
            if (activation->isVisible())
                QToolTip::showText(activation->mapToGlobal(QPoint(0, activation->height())),
                                   activation->toolTip(), activation);
            ReportChange(activation);
        });
        for (auto [button, edit, set] :
             {std::tuple{"bbWeA", "edSBNumA", 0}, std::tuple{"bbWeP", "edSBNumP", 0},
              std::tuple{"bbClnWeA", "edSBClnNumA", 1}, std::tuple{"bbClnWeP", "edSBClnNumP", 1}}) {
            auto* b = qobject_cast<QPushButton*>(Member(button, i));
            auto* e = qobject_cast<QLineEdit*>(Member(edit, i));
            // Copied to a plain variable because lambdas could not capture structured bindings
            // before C++20. Set 0 goes with the monitoring numbers and set 1 with the user
            // numbers.
            const int listSet = set;
            connect(b, &QPushButton::clicked, this,
                    [this, b, e, listSet] { EditListPhones(listSet, e, nullptr, b); });
        }
    }
}
