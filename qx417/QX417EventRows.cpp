// Rules of the event rows: their monitoring and user rows, the phone lists applied per panel,
// the mirrors of the arming message options and the arrangement of the partition panels.
#include "QX417Form.h"

#include "QX417Rules.h"
#include "foundation/Misc.h"

#include <QTabWidget>

using namespace qx417rules;

namespace {

// The event families have 31 members and are addressed from 0 here, so index 0 is the control
// ending in _1 and index 30 the one ending in _31. The number must match the family size
// registered by BuildFamilies.
constexpr int Events = 31;

// The mirror next to "Rozbrojenie" and the box it mirrors.
const std::pair<const char*, const char*> Mirrors[] = {
    {"cbDodajNrLinii1_bis", "cbDodajNrLinii1"},
    {"cbDodajNrKodu1_bis", "cbDodajNrKodu1"},
    {"cbDodajNrLinii2_bis", "cbDodajNrLinii2"},
    {"cbDodajNrKodu2_bis", "cbDodajNrKodu2"},
};

} // namespace

// The hidden last event has no phone lists of its own: its buttons stay off.
void TFDevice::UpdateEventMonitoringRow(QComboBox* Combo, QPushButton* Button,
                                        QLineEdit* PhonesEdit, QLineEdit* CodeEdit) {
    // The first argument tells the shared rule which half of the row it gets: false for
    // monitoring, true for the user half. CodeEdit is null for event 31, whose SMS text has no
    // control.
    UpdateNotificationRow(false, GetKind(Combo), PhonesEdit, Button, CodeEdit, nullptr);
    // This has to follow the shared update, which works on the same button; in the other order the
    // button of event 31 could end up enabled.
    if (Button == Member("bbEvMon", Events - 1)) Button->setEnabled(false);
}

void TFDevice::UpdateEventUserRow(QComboBox* Combo, QPushButton* Button, QLineEdit* PhonesEdit) {
    UpdateNotificationRow(true, GetKind(Combo), PhonesEdit, Button, nullptr, nullptr);
    if (Button == Member("bbEvCln", Events - 1)) Button->setEnabled(false);
}

// Refreshes both halves of all rows by direct calls from the present combo choices, without the
// page check that the combo handlers add.
void TFDevice::UpdateEventRows() {
    for (int i = 0; i < Events; ++i) {
        UpdateEventMonitoringRow(qobject_cast<QComboBox*>(Member("cmEvRRMon", i)),
                                 qobject_cast<QPushButton*>(Member("bbEvMon", i)),
                                 qobject_cast<QLineEdit*>(Member("edEvSBMon", i)),
                                 qobject_cast<QLineEdit*>(Member("edEvSMS", i)));
        UpdateEventUserRow(qobject_cast<QComboBox*>(Member("cmEvRRCln", i)),
                           qobject_cast<QPushButton*>(Member("bbEvCln", i)),
                           qobject_cast<QLineEdit*>(Member("edEvSBCLn", i)));
    }
}

// Copies all four source boxes whichever of them was toggled, so the mirrors agree after each
// call.
void TFDevice::cbResetPPozClick() {
    for (auto [mirror, source] : Mirrors)
        if (auto* box = qobject_cast<QCheckBox*>(Control(QLatin1String(mirror))))
            box->setChecked(Checked(Control(QLatin1String(source))));
    if (!IsUpdateLocked()) FillOutputFunctions(false, -1);
}

// Shows the panels that fit the device's mode, then refreshes events 29 and 30, whose choice may
// no longer apply in that mode.
void TFDevice::ArrangePartitionEventPanels() {
    const bool panel = !IsTransmitterMode();
    for (int p = 1; p <= 2; ++p) {
        const QString n = QString::number(p);
        for (const char* name : {"paZdarzeniaCentralki", "paZdarzeniaUzb", "paBlokLiniiWe"})
            ShowNamed(QLatin1String(name) + n, panel);
    }
    // Tab 1 is the second tab, the one for partition 2.
    if (auto* sheets = qobject_cast<QTabWidget*>(Control(QStringLiteral("pgPartitionEvents"))))
        sheets->setTabVisible(1, !IsSinglePartition());
    // N counts events from 1, so the family index is N - 1. With ToFirst the combo falls back to
    // its first choice; otherwise the choice stays and only the row is refreshed.
    auto reset = [this](int N, bool ToFirst) {
        auto* combo = qobject_cast<QComboBox*>(Member("cmEvRRMon", N - 1));
        if (ToFirst) {
            // With signals blocked the reset neither counts as a user's edit nor starts a page
            // check. The row handler stays silent too, hence the direct row update below.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(0);
        }
        UpdateEventMonitoringRow(combo, qobject_cast<QPushButton*>(Member("bbEvMon", N - 1)),
                                 qobject_cast<QLineEdit*>(Member("edEvSBMon", N - 1)),
                                 qobject_cast<QLineEdit*>(Member("edEvSMS", N - 1)));
    };
    reset(29, !panel);
    // Event 30 also needs a second partition: outside transmitter mode with a single partition,
    // event 29 keeps its choice and event 30 is reset.
    reset(30, !panel || IsSinglePartition());
}

void TFDevice::ConnectEventHandlers() {
    Hooks.ArrangeEventPanels = [this] { ArrangePartitionEventPanels(); };
    QWidget* common = Control(QStringLiteral("paCommonEvents"));
    QWidget* part2 = Control(QStringLiteral("paPart2"));
    QWidget* part1 = Control(QStringLiteral("paPart1"));
    for (int i = 0; i < Events; ++i) {
        auto* monitoring = qobject_cast<QComboBox*>(Member("cmEvRRMon", i));
        auto* monitoringButton = qobject_cast<QPushButton*>(Member("bbEvMon", i));
        auto* monitoringPhones = qobject_cast<QLineEdit*>(Member("edEvSBMon", i));
        auto* code = qobject_cast<QLineEdit*>(Member("edEvSMS", i));
        auto* user = qobject_cast<QComboBox*>(Member("cmEvRRCln", i));
        auto* userButton = qobject_cast<QPushButton*>(Member("bbEvCln", i));
        auto* userPhones = qobject_cast<QLineEdit*>(Member("edEvSBCLn", i));
        connect(monitoring, &QComboBox::currentIndexChanged, this, [=, this] {
            UpdateEventMonitoringRow(monitoring, monitoringButton, monitoringPhones, code);
            // The row follows its combo even during a bulk update, but the page check waits until
            // updates are unlocked.
            if (!IsUpdateLocked()) ValidateActivePage(true);
        });
        connect(user, &QComboBox::currentIndexChanged, this, [=, this] {
            UpdateEventUserRow(user, userButton, userPhones);
            if (!IsUpdateLocked()) ValidateActivePage(true);
        });
        // Applying a selection to all rows reaches only the rows of the same panel.
        QWidget* panel = IsInside(monitoringButton, common)  ? common
                         : IsInside(monitoringButton, part2) ? part2
                                                             : part1;
        // The number is the phone book set: 0 for monitoring lists, 1 for user lists.
        for (auto [b, p, s] : {std::tuple{monitoringButton, monitoringPhones, 0},
                               std::tuple{userButton, userPhones, 1}}) {
            // The click handler runs long after this loop, so it takes copies of these pointers.
            auto* button = b;
            auto* phones = p;
            const int set = s;
            connect(button, &QPushButton::clicked, this, [=, this] {
                EditListPhones(set, phones, panel, button);
                if (!IsUpdateLocked()) ValidateActivePage(true);
            });
        }
        // Event 31 has no SMS text edit. For the others the cursor returns to the start, so a long
        // text shows its beginning again.
        if (code)
            connect(code, &QLineEdit::editingFinished, code,
                    [code] { code->setCursorPosition(0); });
    }
    for (auto [mirror, source] : Mirrors) {
        // A mirror only displays its source, so the user must not be able to toggle it.
        Control(QLatin1String(mirror))->setEnabled(false);
        connect(qobject_cast<QCheckBox*>(Control(QLatin1String(source))), &QCheckBox::toggled, this,
                [this] { cbResetPPozClick(); });
    }
}
