// Rules of the keypads and user codes: the keypads' partitions and the arming inputs exclude
// each other, the partitions' keypad functions, the tamper boxes, the quick-arming note and
// the codes that exist only for phone-controlled outputs in transmitter mode.
#include "QX417Form.h"

#include "QX417Rules.h"

#include <QLabel>

using namespace qx417rules;

namespace {

constexpr int Inputs = 14;
constexpr int Users = 20;
constexpr int Keypads = 3;
constexpr int UsersWithBypass = 15;

// Base names without the partition: Numbered turns "edCzasBlok" and 2 into "edCzasBlok2".
const char* const KeypadFunctions[] = {"cbKodAktPozar",   "cbKodAktResetPP", "cbKodAktNapad",
                                       "cbKodAktPrzymus", "cmKodPrzymusu",   "cb3BledneKody",
                                       "edCzasBlok",      "cbKodAktSzybUzb"};

QString Numbered(const char* Key, int N) {
    return QLatin1String(Key) + QString::number(N);
}

// Switching off puts the Button colour back and stops filling the background. The "Highlighted"
// property carries the state apart from the palette. A missing widget is ignored.
void Highlight(QWidget* W, bool On) {
    if (!W) return;
    QPalette p = W->palette();
    p.setColor(QPalette::Window, On ? QColor(0xFFFF00) : p.color(QPalette::Button));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    W->setPalette(p);
    W->setAutoFillBackground(On);
    W->setProperty("Highlighted", On);
}

} // namespace

// Keypad counts from 1, so keypad 3 reads index 2. Either box is enough: a keypad whose membership
// box is cleared still belongs to the partition while its arming state box is ticked.
bool TFDevice::KeypadBelongsTo(int Partition, int Keypad) const {
    const int k = Keypad - 1;
    return Partition == 1 ? Checked(Member("cbPart1Kb", k)) || Checked(Member("cbStanUzbP1Kb", k))
                          : Checked(Member("cbPart2Kb", k)) || Checked(Member("cbStanUzbP2Kb", k));
}

// Works from the line functions to the keypads and then to the users, and has to run again
// whenever a line function or a keypad box changes. Other units reach it through
// Hooks.KeypadArmingOptions.
void TFDevice::UpdateKeypadArmingOptions() {
    // 1.
    int arming = 0;
    for (int i = 0; i < Inputs && !arming; ++i)
        if (const int f = InputFunction(i); f == 8 || f == 9) arming = f;
    // Both values shut the keypad boxes, but only 9 shuts the users' boxes as well: 8 gives false
    // and true here, 9 gives false twice, and no arming line gives true twice.
    const bool noArmingInput = arming == 0;
    const bool confirmAllowed = arming == 0 || arming == 8;
    // 2.
    for (int k = 1; k <= Keypads; ++k) {
        const bool belongs = KeypadBelongsTo(1, k) || KeypadBelongsTo(2, k);
        if (k <= 2)
            Enable(Control(k == 1 ? QStringLiteral("cbWe13Act") : QStringLiteral("cbWe14Act")),
                   belongs && noArmingInput);
        for (const char* key : {"cbPart1Kb", "cbPart2Kb", "cbStanUzbP1Kb", "cbStanUzbP2Kb"})
            Enable(Member(key, k - 1), noArmingInput);
    }
    // 3.
    for (int n = 0; n < Users; ++n) {
        Enable(Member("cbKbW", n), confirmAllowed);
        Enable(Member("cbKbP", n), confirmAllowed);
        // User 1 (index 0) is left out because DeriveKeypads keeps that box disabled, and users 16
        // to 20 because ConnectKeypadHandlers hides theirs.
        if (n >= 1 && n < UsersWithBypass) Enable(Member("cbKbB", n), confirmAllowed);
    }
    // 4.
    cbKbWClick();
    UpdateArmingSummary();
}

void TFDevice::UpdateCodesEnabled() {
    const bool enabled = !IsTransmitterMode() || AnyPhoneControlledOutput();
    const bool two = !IsSinglePartition();
    for (int n = 0; n < Users; ++n) {
        Member("edKbKod", n)->setEnabled(enabled);
        Member("edKodOpis", n)->setEnabled(enabled);
        // The first user gets only the code and its description here; the remaining boxes of that
        // row stay disabled by DeriveKeypads.
        if (n == 0) continue;
        Enable(Member("cbKbZ", n), enabled);
        auto* partition = qobject_cast<QComboBox*>(Member("cmKbPart", n));
        partition->setEnabled(enabled && two);
        // A partition picked earlier falls back to the first entry once the box is shut, and it
        // does not come back when the box opens again.
        if (!(enabled && two)) partition->setCurrentIndex(0);
    }
    cbKbWClick();
}

// Ticking a membership box also ticks the arming state box. Unticking it leaves the state box
// alone, so only the arming options are worked out again.
void TFDevice::CoupleArmingState(QCheckBox* Sender, QCheckBox* StateBox) {
    if (IsUpdateLocked()) return;
    UpdateQuickArmWarning();
    if (Sender->isChecked() && !StateBox->isChecked())
        StateBox->click(); // runs the state box's own handling
    else
        UpdateKeypadArmingOptions();
}

// Only the membership boxes count here, unlike in KeypadBelongsTo; one keypad out of three is
// enough to open the partition's functions.
void TFDevice::UpdateKeypadOptions(int Partition) {
    bool any = false;
    for (int k = 0; k < Keypads; ++k)
        any = any || Checked(Member(Partition == 1 ? "cbPart1Kb" : "cbPart2Kb", k));
    for (const char* key : KeypadFunctions)
        Enable(Control(Numbered(key, Partition)), any);
}

void TFDevice::UpdateKeypadTamper(int Partition, int Keypad) {
    Enable(Member(Partition == 1 ? "cbP1SabKb" : "cbP2SabKb", Keypad - 1),
           KeypadBelongsTo(Partition, Keypad));
}

// A keypad is marked when it is in both partitions, two partitions are in use and at least one
// quick-arming box is ticked.
void TFDevice::UpdateQuickArmWarning() {
    // 1.
    QWidget* quick[2] = {Control(QStringLiteral("cbKodAktSzybUzb1")),
                         Control(QStringLiteral("cbKodAktSzybUzb2"))};
    // Cleared once before the loop, since clearing inside it would wipe the mark set for an
    // earlier keypad. The keypad boxes need no such step, as each pass sets its own pair.
    for (QWidget* q : quick)
        Highlight(q, false);
    // 2.
    QStringList marked;
    const bool two = !IsSinglePartition();
    for (int k = 0; k < Keypads; ++k) {
        QWidget* p1 = Member("cbPart1Kb", k);
        QWidget* p2 = Member("cbPart2Kb", k);
        bool mark = false;
        if (Checked(p1) && Checked(p2) && two)
            for (QWidget* q : quick)
                if (Checked(q)) {
                    mark = true;
                    Highlight(q, true);
                }
        Highlight(p1, mark);
        Highlight(p2, mark);
        if (mark) marked << QString::number(k + 1);
    }
    // 3.
    auto* note = qobject_cast<QLabel*>(Control(QStringLiteral("txtSzybUzbWrn")));
    // The boxes are already coloured at this point, so a form without the label loses only the
    // text.
    if (!note) return;
    if (marked.isEmpty()) {
        note->setVisible(false);
        return;
    }
    QString text;
    if (marked.size() == 1) {
        text = QStringLiteral("*) Nieaktywne dla klawiatury ") + marked.first();
    } else {
        // takeLast shortens the list, so the join does not repeat the last number: keypads 1, 2
        // and 3 read "1, 2 i 3".
        const QString last = marked.takeLast();
        text = QStringLiteral("*) Nieaktywne dla klawiatur: ") + marked.join(QStringLiteral(", ")) +
               QStringLiteral(" i ") + last;
    }
    note->setText(text);
    note->setVisible(true);
}

void TFDevice::SetKeypadInputActive(int Line, bool Active) {
    if (IsUpdateLocked()) return;
    auto* function = qobject_cast<QComboBox*>(Member("cmWeRo", Line - 1));
    if (!Active) function->setCurrentIndex(0); // its change handler runs the line's rules
    function->setEnabled(Active);
    Member("cmWeGlownaPart", Line - 1)->setEnabled(!IsSinglePartition());
}

// The confirmation times exist while codes do and some code needs confirming.
void TFDevice::cbKbWClick() {
    // The same condition as in UpdateCodesEnabled; the two must stay in step, or the times would
    // be open while the codes are shut.
    const bool any = !IsTransmitterMode() || AnyPhoneControlledOutput();
    bool confirming = false;
    for (int n = 0; n < Users; ++n)
        confirming = confirming || Checked(Member("cbKbW", n));
    for (const char* name : {"edCzasPotw1", "edCzasPotw2"})
        Control(QLatin1String(name))->setEnabled(any && confirming);
}

// Rebuilds the whole keypad state from the ticked boxes, without relying on any click having run.
void TFDevice::DeriveKeypads() {
    UpdateKeypadArmingOptions();
    for (int p = 1; p <= 2; ++p) {
        UpdateKeypadOptions(p);
        for (int k = 1; k <= Keypads; ++k)
            UpdateKeypadTamper(p, k);
        // UpdateKeypadOptions has just set these two fields by the partition's keypads. Their own
        // boxes decide in the end, so this must come after it.
        Control(Numbered("cmKodPrzymusu", p))
            ->setEnabled(Checked(Control(Numbered("cbKodAktPrzymus", p))));
        Control(Numbered("edCzasBlok", p))
            ->setEnabled(Checked(Control(Numbered("cb3BledneKody", p))));
    }
    UpdateQuickArmWarning();
    UpdateCodesEnabled();
    // The first code always belongs to partition 1 with every right.
    for (const char* key : {"cmKbPart", "cbKbU", "cbKbR", "cbKbB", "cbKbZ"})
        Member(key, 0)->setEnabled(false);
}

void TFDevice::ConnectKeypadHandlers() {
    Hooks.KeypadArmingOptions = [this] { UpdateKeypadArmingOptions(); };
    for (int k = 1; k <= Keypads; ++k) {
        for (int p = 1; p <= 2; ++p) {
            auto* part =
                qobject_cast<QCheckBox*>(Member(p == 1 ? "cbPart1Kb" : "cbPart2Kb", k - 1));
            auto* state =
                qobject_cast<QCheckBox*>(Member(p == 1 ? "cbStanUzbP1Kb" : "cbStanUzbP2Kb", k - 1));
            // The clicked signal comes from the user or from click(), not from setChecked, so
            // filling the boxes by program does not start the coupling. The tamper box is updated
            // here too, because the state box's handler does not run when CoupleArmingState leaves
            // that box alone.
            connect(part, &QCheckBox::clicked, this, [this, part, state, p, k] {
                CoupleArmingState(part, state);
                UpdateKeypadOptions(p);
                UpdateKeypadTamper(p, k);
            });
            // The state box's click, also bound to the tamper boxes.
            for (QWidget* w :
                 {static_cast<QWidget*>(state), Member(p == 1 ? "cbP1SabKb" : "cbP2SabKb", k - 1)})
                connect(qobject_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, p, k] {
                    if (IsUpdateLocked()) return;
                    UpdateKeypadArmingOptions();
                    UpdateKeypadTamper(p, k);
                });
        }
    }
    for (int p = 1; p <= 2; ++p) {
        for (auto [box, dependent] : {std::pair{"cbKodAktPrzymus", "cmKodPrzymusu"},
                                      std::pair{"cb3BledneKody", "edCzasBlok"}}) {
            QWidget* target = Control(Numbered(dependent, p));
            auto* source = qobject_cast<QCheckBox*>(Control(Numbered(box, p)));
            // The dependent field is the connection's context, so the connection ends when the
            // field is destroyed.
            connect(source, &QCheckBox::toggled, target,
                    [target](bool On) { target->setEnabled(On); });
        }
        connect(qobject_cast<QCheckBox*>(Control(Numbered("cbKodAktSzybUzb", p))),
                &QCheckBox::toggled, this, [this] {
                    if (!IsUpdateLocked()) UpdateQuickArmWarning();
                });
    }
    for (int n = 0; n < Users; ++n) {
        // Connected to toggled, so a change made by program also updates the confirmation times.
        connect(qobject_cast<QCheckBox*>(Member("cbKbW", n)), &QCheckBox::toggled, this,
                [this] { cbKbWClick(); });
        // Bypasses are set by users 1 to 15 only.
        if (n >= UsersWithBypass) Member("cbKbB", n)->setVisible(false);
        // The codes are secrets: shown as typed only while being edited.
        qobject_cast<QLineEdit*>(Member("edKbKod", n))->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    }
    for (auto [name, l] : {std::pair{"cbWe13Act", 13}, std::pair{"cbWe14Act", 14}}) {
        auto* box = qobject_cast<QCheckBox*>(Control(QLatin1String(name)));
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int line = l;
        connect(box, &QCheckBox::clicked, this,
                [this, box, line] { SetKeypadInputActive(line, box->isChecked()); });
    }
}
