// The QX391 report number lists: the 200-entry phone pool, each entry carrying the key of the
// report list it belongs to, shown as the read-only numbers edits beside their buttons.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "platform/Tag.h"
#include "standalone/common/ListNumbers.h"
#include "standalone/common/ReportRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

} // namespace

// ---- the pool in a configuration list -------------------------------------------------------

namespace {

// The 200, 13 and 19 repeat the size of PhoneBook and the number and name lengths of TPhoneEntry;
// change them together.
constexpr TPhonePoolVariant QX391Phones = {200, 0xFF, 13, 19};

} // namespace

void TFDevice::LoadPhoneBook(const QStringList& List) {
    LoadListPhones(PhoneBook, List, QX391Phones);
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    // Only used entries are saved; a free one as 0 with empty texts.
    SaveListPhones(PhoneBook, List);
}

// ---- the lists ------------------------------------------------------------------------------

TListNumbers TFDevice::Lists() {
    // Built anew for each use around the form's one PhoneBook. An edited list reports its change
    // with a null sender, because the pool belongs to no single control.
    return {PhoneBook, 13, StandaloneNumbers::TNumberListKind::QX391, false,
            [this](int) { OnControlChange(nullptr); }};
}

void TFDevice::EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button) {
    Lists().EditNumbers(NumbersEdit, UsedValue, Button);
}

// ---- the buttons ----------------------------------------------------------------------------

void TFDevice::ConnectNumberButtons() {
    // Ties a button to its numbers edit. UsedValue is a function and not a bool because it is
    // called at the click: the state of a check box at start-up would be out of date by then. The
    // edit's tag holds the list key set in Hooks.Prepare, so edSBNumA3 stands for list 63 + 3 =
    // 66.
    const auto bind = [this](const QString& ButtonName, const QString& EditName,
                             std::function<bool()> UsedValue) {
        QPushButton* button = Button(ButtonName);
        QLineEdit* edit = Edit(EditName);
        connect(button, &QPushButton::clicked, this,
                [this, button, edit, UsedValue] { EditEventNumbers(edit, UsedValue(), button); });
    };
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        // The alarm list takes its used state from its check box, the restore list from whether
        // its button is enabled. Whatever enables bbWeP therefore also decides what is passed to
        // the list editor.
        QCheckBox* alarm = Check(Nm("cbWeA", n));
        QPushButton* restore = Button(Nm("bbWeP", n));
        bind(Nm("bbWeA", n), Nm("edSBNumA", n), [alarm] { return alarm->isChecked(); });
        bind(Nm("bbWeP", n), Nm("edSBNumP", n), [restore] { return restore->isEnabled(); });
    }
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        QCheckBox* on = Check(Nm("cbWyA", n));
        QCheckBox* off = Check(Nm("cbWyP", n));
        bind(Nm("bbWyA", n), Nm("edSBNWyA", n), [on] { return on->isChecked(); });
        bind(Nm("bbWyP", n), Nm("edSBNWyP", n), [off] { return off->isChecked(); });
        // The phones entitled to an output have no check box of their own, so this list counts as
        // used at all times.
        bind(Nm("bbWyNum", n), Nm("edWyNum", n), [] { return true; });
    }
    // Each row must name the same controls as the power group on the other settings page. The code
    // numbers do not follow the row order: cbAV goes with edSBKodLong4, cbA230 with edSBKodLong2.
    const struct {
        const char *Button, *Numbers, *Check, *Code;
    } power[] = {{"bbAV", "edSBNumVA", "cbAV", "edSBKodLong4"},
                 {"bbPV", "edSBNumVP", "cbPV", "edSBKodLong5"},
                 {"bbA230", "edSBNum230A", "cbA230", "edSBKodLong2"},
                 {"bbP230", "edSBNum230P", "cbP230", "edSBKodLong3"}};
    for (const auto& p : power) {
        QPushButton* button = Button(QLatin1String(p.Button));
        bind(QLatin1String(p.Button), QLatin1String(p.Numbers),
             [button] { return button->isEnabled(); });
        QCheckBox* check = Check(QLatin1String(p.Check));
        QLineEdit* numbers = Edit(QLatin1String(p.Numbers));
        QLineEdit* code = Edit(QLatin1String(p.Code));
        // Hooks.Prepare marks these boxes as handled by the form, so the change has to be reported
        // here. ApplySwitch comes first, so that the button, numbers and code already match the
        // box when it is.
        connect(check, &QCheckBox::clicked, this, [this, check, button, numbers, code] {
            Lists().ApplySwitch(check, button, numbers, code);
            OnControlChange(check);
        });
    }
    bind(QStringLiteral("bbTest"), QStringLiteral("edSBNumTest"), [] { return true; });
}
