// Rules of the output lines: which controls a function offers, the function, partition and
// followed-line lists, the notification rows and the row colours.
#include "QX417Form.h"

#include "QX417Defs.h"
#include "QX417PageBuilder.h"
#include "QX417Rules.h"
#include "foundation/KeyGate.h"
#include "foundation/Misc.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QTabWidget>

using namespace qx417rules;

namespace {

constexpr int Outputs = 4;
constexpr int Inputs = 14;

// Both fire resets, 10 and 11, are in this set, so the reset option boxes have no influence on the
// lists in transmitter mode.
constexpr int TransmitterRemoved[] = {1, 3, 4, 5, 6, 7, 10, 11, 16, 17, 18, 19};
constexpr int AutoFireReset = 10;
constexpr int ManualFireReset = 11;

// The controls of both notification groups of an output.
const char* const NotificationGroups[] = {
    "cbWyA",       "edSBLongWyA",   "bbWyA",    "edSBNWyA",   "cbWyP",
    "edSBLongWyP", "bbWyP",         "edSBNWyP", "cmWyRRClnA", "cbClnWyA",
    "bbClnWyA",    "edSBClnNumWyA", "cbClnWyP", "bbClnWyP",   "edSBClnNumWyP"};

template <std::size_t N> bool In(int F, const int (&Set)[N]) {
    for (int v : Set)
        if (v == F) return true;
    return false;
}

// The sets overlap without being equal, and each opens different controls. Function 12 can latch
// and report but has no time field; 4 and 19 can latch and have a time but do not report.
constexpr int AlarmLike[] = {1, 2, 3, 4, 19};
constexpr int Latching[] = {1, 2, 3, 4, 12, 19};
constexpr int Timed[] = {1, 2, 3, 4, 13, 14, 15, 19};
constexpr int Reported[] = {1, 2, 3, 6, 12, 13, 14, 15};
constexpr int PhoneControlled[] = {13, 14, 15};

// A missing widget is accepted. Without autoFillBackground a child widget would not paint the new
// Window colour and would show its parent through.
void Paint(QWidget* W, const QColor& C) {
    if (!W) return;
    QPalette p = W->palette();
    p.setColor(QPalette::Window, C);
    W->setPalette(p);
    W->setAutoFillBackground(true);
}

} // namespace

int TFDevice::OutputFunction(int I) const {
    return Value(Member("cmWyRo", I));
}

// The number comes from the position in the list, not from the value attached to the item: index 0
// is partition 1, index 1 is 2. Without a combo or a selection the answer is 1.
int TFDevice::GetOutputPartition(int I) const {
    auto* combo = qobject_cast<QComboBox*>(Member("cmWyPart", I));
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() + 1 : 1;
}

bool TFDevice::AnyPhoneControlledOutput() const {
    for (int i = 0; i < Outputs; ++i)
        if (In(OutputFunction(i), PhoneControlled)) return true;
    return false;
}

// A negative Output refills all four lists, otherwise just that one: Output 2 runs the loop for i
// = 2 alone. The transmitter filter is shared by the outputs, while the filter for the automatic
// reset depends on each output's partition. KeepAll turns both off.
void TFDevice::FillOutputFunctions(bool KeepAll, int Output) {
    // 1, 2.
    const bool transmitter = IsTransmitterMode();
    TChoiceList list;
    for (const TChoiceItem& item : OutputFunctionChoices)
        if (KeepAll || !transmitter || !In(item.Value, TransmitterRemoved)) list.push_back(item);
    const bool reset1 = Checked(Control(QStringLiteral("cbResetPPoz1")));
    const bool reset2 = Checked(Control(QStringLiteral("cbResetPPoz2")));
    // 3.
    for (int i = Output < 0 ? 0 : Output; i < (Output < 0 ? Outputs : Output + 1); ++i) {
        auto* combo = qobject_cast<QComboBox*>(Member("cmWyRo", i));
        int64_t value = 0;
        const bool had = GetComboObject(combo, value);
        const bool reset = GetOutputPartition(i) == 1 ? reset1 : reset2;
        {
            // Clearing and refilling would fire currentIndexChanged and run UpdateOutputLine on a
            // half-filled list, so signals stay blocked until the old function is selected again
            // or replaced by 0.
            const QSignalBlocker block(combo);
            combo->clear();
            for (const TChoiceItem& item : list)
                if (KeepAll || transmitter || reset || item.Value != AutoFireReset)
                    AddComboItem(combo, QString::fromUtf8(item.Text), item.Value);
            if (!had || !SelectComboObject(combo, value)) SelectComboObject(combo, 0);
        }
        // The blocked signals hid a forced change of function, so its effects are applied by hand.
        // UpdateOutputLine leads back here through FillOutputPartitions; that second pass finds
        // the replacement still in the list and stops the recursion. Under an update lock the
        // packet is not marked, but the line is still refreshed.
        if (had && Value(combo) != value) {
            if (!IsUpdateLocked()) MarkPacketChanged(GetTag(combo) & tfAddressMask);
            UpdateOutputLine(i);
        }
    }
}

// Applies the function of one output to its controls. Visibility comes first because the later
// steps read it. Refilling the partitions near the end may replace the function itself;
// FillOutputFunctions then calls this method again, so the controls end up matching the new
// function.
void TFDevice::UpdateOutputLine(int I) {
    const int f = OutputFunction(I);
    const bool panel = !IsTransmitterMode();
    auto m = [this, I](const char* Key) { return Member(Key, I); };
    // 1.
    const bool allowed = f == 14 || f == 15;
    // Function 13 shares the behaviour list with 14 and 15 but has no number list. Hiding the list
    // also clears its flags in set 2, so no numbers linger behind a function that cannot show
    // them.
    m("bbWyNum")->setVisible(allowed);
    m("edWyNum")->setVisible(allowed);
    if (!allowed)
        ClearListPhones(2, qobject_cast<QLineEdit*>(m("edWyNum")),
                        qobject_cast<QPushButton*>(m("bbWyNum")));
    // 2.
    QWidget* behaviour = m("cmWyZach");
    behaviour->setVisible(In(f, PhoneControlled));
    // 3, 4.
    Show(m("cbWyZatrzask"), panel && In(f, Latching));
    Show(m("cbWyPuls"), f == 2 || f == 19);
    // 5.
    const bool bistable =
        !behaviour->isHidden() && qobject_cast<QComboBox*>(behaviour)->currentIndex() == 1;
    // Reads the latch box and the behaviour list, so both must be settled before. A latched output
    // or one with behaviour index 1 has no time: function 13 shows the field at index 0 and hides
    // it at index 1.
    m("edWyczas")->setVisible(In(f, Timed) && !Checked(m("cbWyZatrzask")) && !bistable);
    // 6.
    const bool reported = In(f, Reported);
    for (const char* key : NotificationGroups)
        m(key)->setVisible(reported);
    // An output that does not report gets kind 0 in both groups. The signals are blocked because
    // the two update calls below carry the change to the rows anyway.
    for (const char* key : {"cmWyRRMonA", "cmWyRRClnA"}) {
        auto* combo = qobject_cast<QComboBox*>(m(key));
        combo->setVisible(reported);
        if (!reported) {
            const QSignalBlocker block(combo);
            SelectComboObject(combo, 0);
        }
    }
    UpdateOutputNotifications(I);
    UpdateOutputUser(I);
    // 7.
    const bool silent = panel && (f == 1 || f == 2);
    Show(m("cbWyC"), silent);
    Show(m("cbWyS"), silent);
    // The two boxes exclude each other in one direction: ticking cbWyC disables cbWyS. The toggled
    // handler in ConnectOutputHandlers repeats this rule and must stay in step with it.
    if (silent) Enable(m("cbWyS"), !Checked(m("cbWyC")));
    // 8.
    m("cmWyLSledzona")->setVisible(f == 12);
    // 9.
    FillOutputPartitions(I, false);
    // 10.
    if (!IsUpdateLocked() && !panel) UpdateCodesEnabled();
}

// The guard makes a nested call return quietly while the rows are being changed. It is one flag
// for all outputs, so it also holds back a call for a different output.
void TFDevice::UpdateOutputNotifications(int I) {
    if (OutputGuard) return;
    OutputGuard = true;
    auto edit = [this, I](const char* Key) { return qobject_cast<QLineEdit*>(Member(Key, I)); };
    auto button = [this, I](const char* Key) { return qobject_cast<QPushButton*>(Member(Key, I)); };
    auto box = [this, I](const char* Key) { return qobject_cast<QCheckBox*>(Member(Key, I)); };
    // Each kind combo governs two rows, A and P. GetKind gives 0 for a hidden combo, so an output
    // without reporting has all four rows switched off and their phone lists emptied.
    const int monitoring = GetKind(qobject_cast<QComboBox*>(Member("cmWyRRMonA", I)));
    const int user = GetKind(qobject_cast<QComboBox*>(Member("cmWyRRClnA", I)));
    UpdateNotificationRow(false, monitoring, edit("edSBNWyA"), button("bbWyA"), edit("edSBLongWyA"),
                          box("cbWyA"));
    UpdateNotificationRow(false, monitoring, edit("edSBNWyP"), button("bbWyP"), edit("edSBLongWyP"),
                          box("cbWyP"));
    UpdateNotificationRow(true, user, edit("edSBClnNumWyA"), button("bbClnWyA"), nullptr,
                          box("cbClnWyA"));
    UpdateNotificationRow(true, user, edit("edSBClnNumWyP"), button("bbClnWyP"), nullptr,
                          box("cbClnWyP"));
    OutputGuard = false;
}

// Wraps UpdateOutputNotifications with the choice of a default direction for the user group.
// Unlike OutputGuard, its own guard reports a nested call with a message.
void TFDevice::UpdateOutputUser(int I) {
    if (OutputUserGuard) {
        ShowError(QStringLiteral("Zapętlenie programu"));
        return;
    }
    OutputUserGuard = true;
    // Runs before the test below, because it sets the enabled state of the boxes from the current
    // kind.
    UpdateOutputNotifications(I);
    // A row with a kind and neither direction reports the switching on.
    QWidget* on = Member("cbClnWyA", I);
    QWidget* off = Member("cbClnWyP", I);
    auto open = [](QWidget* W) { return !W->isHidden() && W->isEnabled() && !Checked(W); };
    // With user kind 1 and both boxes unticked, cbClnWyA gets ticked; with kind 0 both are
    // disabled and nothing happens. The second update is needed because the first one saw an
    // unticked box and left the phone list off.
    if (open(on) && open(off)) {
        qobject_cast<QCheckBox*>(on)->setChecked(true);
        UpdateOutputNotifications(I);
    }
    OutputUserGuard = false;
}

// KeepAll offers every partition choice. Otherwise a single-partition device gets value 1 alone,
// and value 3 needs two partitions, panel mode and an alarm-like function. A choice that is no
// longer offered falls back to the first item.
void TFDevice::FillOutputPartitions(int I, bool KeepAll) {
    auto* combo = qobject_cast<QComboBox*>(Member("cmWyPart", I));
    const bool two = !IsSinglePartition();
    const int f = OutputFunction(I);
    {
        const QSignalBlocker block(combo);
        int64_t value = 0;
        const bool had = GetComboObject(combo, value);
        combo->clear();
        for (const TChoiceItem& item : PartitionChoices) {
            if (!KeepAll && !two && item.Value != 1) continue;
            if (!KeepAll && two && item.Value == 3 && (IsTransmitterMode() || !In(f, AlarmLike)))
                continue;
            AddComboItem(combo, QString::fromUtf8(item.Text), item.Value);
        }
        combo->setEnabled(two);
        if (!had || !SelectComboObject(combo, value)) combo->setCurrentIndex(0);
    }
    // Before a load every list stays full: the partition's lists are narrowed afterwards.
    if (KeepAll) return;
    // These lists depend on the partition just selected, so they come after the refill. The
    // combo's signals were blocked, so its handler did not run and its three steps are repeated
    // here.
    FillFollowedLines(I);
    FillOutputFunctions(false, I);
    ColourOutputRow(I);
}

void TFDevice::FillAllOutputPartitions(bool KeepAll) {
    for (int i = 0; i < Outputs; ++i)
        FillOutputPartitions(i, KeepAll);
}

void TFDevice::FillFollowedLines(int I) {
    auto* combo = qobject_cast<QComboBox*>(Member("cmWyLSledzona", I));
    const QSignalBlocker block(combo);
    int64_t value = 0;
    const bool had = GetComboObject(combo, value);
    const int partition = GetOutputPartition(I);
    combo->clear();
    for (int j = 1; j <= Inputs; ++j)
        if (GetLinePartition(j - 1) == partition) AddComboItem(combo, QString::number(j), j - 1);
    // When the followed line no longer belongs to the partition, the combo is left without a
    // selection instead of moving silently to another line.
    if (!had || !SelectComboObject(combo, value)) combo->setCurrentIndex(-1);
}

void TFDevice::FillAllFollowedLines() {
    for (int i = 0; i < Outputs; ++i)
        FillFollowedLines(i);
}

// Differs from FillFollowedLines in that the list ignores partitions and a lost selection falls
// back to the first item, not to none.
void TFDevice::FillAllFollowedLinesPlain() {
    for (int i = 0; i < Outputs; ++i) {
        auto* combo = qobject_cast<QComboBox*>(Member("cmWyLSledzona", i));
        const QSignalBlocker block(combo);
        int64_t value = 0;
        const bool had = GetComboObject(combo, value);
        combo->clear();
        FillChoice(combo, TItems::TrackedLines);
        if (!had || !SelectComboObject(combo, value)) combo->setCurrentIndex(0);
    }
}

void TFDevice::ColourOutputRow(int I) {
    const bool two = !IsSinglePartition();
    const auto* combo = qobject_cast<QComboBox*>(Member("cmWyPart", I));
    // With two partitions the colour tells the first from any other choice; with one, the row
    // takes the form's button colour.
    const QColor line = two ? (combo->currentIndex() == 0 ? QColor(0xFFC0FF) : QColor(0xC0FFFF))
                            : palette().color(QPalette::Button);
    for (const char* key : {"paWyjscie1", "paWyjscie2", "paWyDesc"})
        Paint(Member(key, I), line);
    for (auto [row, header] :
         {std::pair{"paWyjscieMon", "paWyjsciaMon"}, std::pair{"paWyjscieCln", "paWyjsciaCln"}}) {
        QWidget* head = Control(QLatin1String(header));
        // In single-partition mode the notification rows copy the background of their header, if
        // there is one, instead of the line colour.
        Paint(Member(row, I), two || !head ? line : head->palette().color(QPalette::Window));
    }
}

void TFDevice::ShowOutputSheet(bool Monitoring) {
    if (auto* sheets = qobject_cast<QTabWidget*>(Control(QStringLiteral("pgWyPowiadomienia"))))
        sheets->setCurrentIndex(Monitoring ? 0 : 1);
}

// Meant to run once, after the controls exist: a second call would connect each handler again.
// Most handlers test the update lock first, so values set during a load do not set off the rules
// one by one.
void TFDevice::ConnectOutputHandlers() {
    Hooks.OutputSheet = [this](bool Monitoring) { ShowOutputSheet(Monitoring); };
    ShowOutputSheet(true);
    for (int i = 0; i < Outputs; ++i) {
        auto combo = [this, i](const char* Key) {
            return qobject_cast<QComboBox*>(Member(Key, i));
        };
        auto box = [this, i](const char* Key) { return qobject_cast<QCheckBox*>(Member(Key, i)); };
        connect(combo("cmWyRo"), &QComboBox::currentIndexChanged, this, [this, i] {
            if (IsUpdateLocked()) return;
            UpdateOutputLine(i);
            // The function is read again because UpdateOutputLine may have replaced it. A manual
            // reset ticks the code option of its partition, index 0 or 1, if that option is
            // enabled, and beeps since a control elsewhere has changed.
            if (OutputFunction(i) == ManualFireReset) {
                const int partition =
                    qobject_cast<QComboBox*>(Member("cmWyPart", i))->currentIndex();
                QWidget* option = Control(partition == 0   ? QStringLiteral("cbKodAktResetPP1")
                                          : partition == 1 ? QStringLiteral("cbKodAktResetPP2")
                                                           : QString());
                if (option && option->isEnabled()) {
                    qobject_cast<QCheckBox*>(option)->setChecked(true);
                    QApplication::beep();
                }
            }
        });
        connect(combo("cmWyZach"), &QComboBox::currentIndexChanged, this, [this, i] {
            if (!IsUpdateLocked()) UpdateOutputLine(i);
        });
        connect(box("cbWyZatrzask"), &QCheckBox::toggled, this, [this, i] {
            if (!IsUpdateLocked()) UpdateOutputLine(i);
        });
        // There is no lock test here, so cbWyS also follows a change of cbWyC made while updates
        // are locked.
        connect(box("cbWyC"), &QCheckBox::toggled, this, [this, i] {
            const int f = OutputFunction(i);
            if (f == 1 || f == 2)
                Enable(Member("cbWyS", i), !Checked(Member("cbWyC", i)));
            else
                Member("cbWyS", i)->setEnabled(true);
        });
        connect(combo("cmWyPart"), &QComboBox::currentIndexChanged, this, [this, i] {
            if (IsUpdateLocked()) return;
            FillFollowedLines(i);
            FillOutputFunctions(false, i);
            ColourOutputRow(i);
        });
        connect(combo("cmWyRRMonA"), &QComboBox::currentIndexChanged, this, [this, i] {
            if (!IsUpdateLocked()) UpdateOutputNotifications(i);
        });
        // The user kind goes through UpdateOutputUser, not straight to the rows as the monitoring
        // kind does, because a new kind may need a default direction.
        connect(combo("cmWyRRClnA"), &QComboBox::currentIndexChanged, this, [this, i] {
            if (!IsUpdateLocked()) UpdateOutputUser(i);
        });
        // Uses clicked, which setChecked() does not emit, so the boxes changed by the row update
        // do not call back into it.
        for (const char* key : {"cbWyA", "cbWyP"})
            connect(box(key), &QCheckBox::clicked, this, [this, i] {
                if (!IsUpdateLocked()) UpdateOutputNotifications(i);
            });
        // The user pair keeps one direction while the row has a kind.
        for (auto [key, partner] :
             {std::pair{"cbClnWyA", "cbClnWyP"}, std::pair{"cbClnWyP", "cbClnWyA"}}) {
            auto* b = box(key);
            QWidget* other = Member(partner, i);
            connect(b, &QCheckBox::clicked, this, [this, i, b, other] {
                if (IsUpdateLocked() || OutputUserGuard) return;
                // Unticking the last direction is undone while a kind is set; with kind 0 both may
                // be off. A ticked partner lets the click stand.
                if (!b->isChecked() && !Checked(other) &&
                    GetKind(qobject_cast<QComboBox*>(Member("cmWyRRClnA", i))) != 0)
                    b->setChecked(true);
                UpdateOutputNotifications(i);
            });
        }
        for (const char* key : {"edSBLongWyA", "edSBLongWyP"}) {
            auto* code = qobject_cast<QLineEdit*>(Member(key, i));
            new TKeyGate(code, IsSmsTextKey);
            // Moves the cursor back so that a long text shows its beginning after editing.
            connect(code, &QLineEdit::editingFinished, code,
                    [code] { code->setCursorPosition(0); });
        }
        for (auto [button, edit, set] :
             {std::tuple{"bbWyA", "edSBNWyA", 0}, std::tuple{"bbWyP", "edSBNWyP", 0},
              std::tuple{"bbClnWyA", "edSBClnNumWyA", 1},
              std::tuple{"bbClnWyP", "edSBClnNumWyP", 1}, std::tuple{"bbWyNum", "edWyNum", 2}}) {
            auto* b = qobject_cast<QPushButton*>(Member(button, i));
            auto* e = qobject_cast<QLineEdit*>(Member(edit, i));
            // The set numbers are those SetOf expects. The value is copied into a plain variable
            // because capturing a structured binding in a lambda is not allowed before C++20.
            const int listSet = set;
            // No panel is passed, so a choice for several rows reaches every output of the family
            // whose button is enabled.
            connect(b, &QPushButton::clicked, this,
                    [this, b, e, listSet] { EditListPhones(listSet, e, nullptr, b); });
        }
    }
}
