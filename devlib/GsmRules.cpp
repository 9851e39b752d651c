// The rules between the controls of the GSM editor: input kinds and arming inputs, working and
// communication modes, base-station rows and their events, SMS texts and activity tests.
#include "GsmEditor.h"

#include "devlib/InputKinds.h"
#include "devlib/LibEngine.h"
#include "devlib/StationRows.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "foundation/mSimples.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// 0x80 lies above the input codes 0x40 + i and 0x60 + i that BuildStationEvents gives, so with up
// to 32 inputs no two of these events share a code.
constexpr int EventTest = 128;

// An SMS reaction: "CLIP+SMS", "CLIP/SMS" or "SMS".
bool IsSmsReaction(const QComboBox* Reaction) {
    // Index 1 is a reaction that reports to stations without an SMS: BuildStationEvents offers
    // events for 1 to 4, but only 2 to 4 need a text.
    const int i = Reaction->currentIndex();
    return i >= 2 && i <= 4;
}

// Gives 0 when the combo has no object to read, which is also the object of the "no event" item,
// so callers can treat both alike.
int SelectedCode(const QComboBox* Combo) {
    int64_t code = 0;
    return GetComboObject(Combo, code) ? static_cast<int>(code) : 0;
}

} // namespace

// The mode decides which reaction lists are open: 0 opens cmWeRR, 1 opens cmWeRG and 2 opens both.
// A form without rgTrybKom works as mode 0.
int TGsmEditor::Mode() const {
    if (!rgTrybKom) return 0;
    // Here the first choice means both ways and any other means mode 0, so mode 1 does not occur
    // for such a variant.
    if (variant_.PerConnectionGprs) return rgTrybKom->ItemIndex() == 0 ? 2 : 0;
    return rgTrybKom->ItemIndex();
}

int TGsmEditor::InputKind(int Input) const {
    return SelectedInputKind(cmWeRo[Input]);
}

// The first item does not count as arming whatever its kind, so resetting a list to index 0 is
// enough to take the input out of arming.
bool TGsmEditor::IsArmingInput(int Input) const {
    return cmWeRo[Input]->currentIndex() > 0 && IsArmingKind(InputKind(Input));
}

// Brings every dependent control in line after values were loaded. The load holds the update lock,
// so the handlers called here set controls but skip their own event rebuild; that is why
// BuildStationEvents is called explicitly, after the mode has settled the reaction lists.
void TGsmEditor::RefreshDependentControls() {
    if (rgTrybKom) rgTrybKomClick();
    BuildStationEvents(false);
    // Counted once the events are those the settings offer: a row whose event went and whose
    // number is blank is no row in use (and would not be one when the saved list loads again).
    SetStationCount(UsedStationRows({laSB, cbDelete, edStacja, cmSBOpis}));
    // Also applies the communication mode to the test controls, a step rgTrybKomClick leaves out
    // while updating.
    cmRodzPowChange();
    for (int i = 0; i < cmWeRo.size(); ++i)
        UpdateInputRow(i);
    // Runs once all kinds are loaded, because the arming mode depends on all the inputs together.
    FilterInputKinds(ArmingInputMode());
    // Without a working mode the output rows are refreshed here; otherwise rgInOutModeClick
    // refreshes them itself.
    if (!rgInOutMode) {
        for (int i = 0; i < cmWyMonoBi.size(); ++i)
            cmWyMonoBiChange(i);
        return;
    }
    rgInOutModeClick();
    cbUzbReactionLongChange();
    if (cbUzbReactionGPRS) cbUzbReactionGPRSChange();
}

// ---- inputs -----------------------------------------------------------------------------------

void TGsmEditor::SetInputKindsEnabled(bool Enabled) {
    for (QComboBox* c : cmWeRo) {
        c->setEnabled(Enabled);
        // The reset also ends arming for the input, since IsArmingInput needs an index above 0.
        if (!Enabled) c->setCurrentIndex(0);
    }
}

// An arming input has no reaction of its own: both its lists are locked and UpdateSmsFields copies
// the shared arming reactions into them.
void TGsmEditor::UpdateInputRow(int Input) {
    const int m = Mode();
    const bool arming = IsArmingInput(Input);
    cmWeRR[Input]->setEnabled(!arming && (m == 0 || m == 2));
    // A row that has just been locked must take over the shared reaction and lose its own station
    // events; the shared handlers do both. During a load RefreshDependentControls covers this.
    if (!cmWeRR[Input]->isEnabled() && !IsUpdating() && cbUzbReactionLong) {
        cbUzbReactionLongChange();
        if (cbUzbReactionGPRS) cbUzbReactionGPRSChange();
    }
    // The counter field applies to kind 0 alone.
    if (variant_.CounterRule) edWeLicz[Input]->setVisible(InputKind(Input) == 0);
    if (!cmWeRG.isEmpty()) cmWeRG[Input]->setEnabled(!arming && (m == 1 || m == 2));
    UpdateSmsFields();
}

// The row is settled first, then the new kind narrows what all the inputs offer: choosing a second
// impulse input, for example, turns the mode to '2' and removes the level kind from every list.
void TGsmEditor::cmWeRoChange(int Input) {
    UpdateInputRow(Input);
    FilterInputKinds(ArmingInputMode());
    OnControlChange(cmWeRo[Input]);
}

QChar TGsmEditor::ArmingInputMode() const {
    // The leading :: is needed, as the bare name would find this member, which takes no argument.
    return ::ArmingInputMode(cmWeRo);
}

void TGsmEditor::FilterInputKinds(QChar Mode) {
    ::FilterInputKinds(cmWeRo, variant_.DeviceOptions, Mode);
}

// Input counts from 1, so loops over the lists pass i + 1. A number outside the descriptions gives
// an empty name; the return event is the same description with "p/ " before it.
QString TGsmEditor::InputEventName(int Input, bool Return) const {
    if (Input < 1 || Input > edWeOpis.size()) return {};
    return (Return ? QStringLiteral("p/ ") : QString()) + edWeOpis[Input - 1]->text();
}

void TGsmEditor::cmWeRRChange(QObject* Sender) {
    // The reaction's text is part of the event names and its index decides whether the events are
    // offered, so the station lists are rebuilt.
    if (!IsUpdating()) BuildStationEvents(false);
    OnControlChange(Sender);
}

void TGsmEditor::edWeOpisExit() {
    if (IsUpdating()) return;
    SetDataChanged(true);
    // The description is part of both event names of its input, so the lists must show the new
    // wording.
    BuildStationEvents(false);
}

// ---- outputs and working mode -----------------------------------------------------------------

void TGsmEditor::cmWyMonoBiChange(int Output) {
    QComboBox* combo = cmWyMonoBi[Output];
    txWyMonoBi[Output]->setText(combo->currentText());
    // The time applies only to the first output type. isHidden tells whether the combo itself was
    // hidden; isVisible would also be false while its page is not the one shown.
    edWyCzas[Output]->setVisible(!combo->isHidden() && combo->currentIndex() == 0);
    OnControlChange(combo);
}

// Item 1 fixes the outputs and frees the input kinds; otherwise the inputs are reset and locked
// and the outputs can be chosen.
void TGsmEditor::rgInOutModeClick() {
    const bool panel = rgInOutMode->ItemIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(edWeOp), static_cast<QWidget*>(edCzasWyj),
                       static_cast<QWidget*>(laWeOp), static_cast<QWidget*>(laCzasWyj)})
        w->setVisible(panel);
    if (panel) {
        SetInputKindsEnabled(true);
        for (int i = 0; i < 4; ++i) {
            // Hidden before cmWyMonoBiChange runs, since that handler hides the time edit of a
            // hidden combo.
            cmWyMonoBi[i]->hide();
            cmWyMonoBi[i]->setEnabled(false);
            cmWyMonoBi[i]->setCurrentIndex(0);
            cmWyMonoBiChange(i);
            txWyMonoBi[i]->show();
        }
        // Must follow the loop, where cmWyMonoBiChange put the combo's own text into these labels.
        txWyMonoBi[2]->setText(QString::fromUtf8("Sygnalizacja optyczna"));
        txWyMonoBi[3]->setText(QString::fromUtf8("Sygnalizacja akustyczna"));
        // The loop hid all four time edits; outputs 1 and 2 still need theirs in this mode.
        edWyCzas[0]->show();
        edWyCzas[1]->show();
    } else {
        if (variant_.TransmitterSelectsKindZero)
            for (int i = 0; i < cmWeRo.size(); ++i) {
                cmWeRo[i]->setCurrentIndex(IndexOfObjectOr(cmWeRo[i], 0, -1));
                UpdateInputRow(i);
            }
        SetInputKindsEnabled(false);
        for (int i = 0; i < 4; ++i) {
            txWyMonoBi[i]->hide();
            // Shown before the handler runs, so that an output at index 0 gets its time edit back.
            cmWyMonoBi[i]->show();
            cmWyMonoBi[i]->setEnabled(true);
            cmWyMonoBiChange(i);
        }
    }
    if (!IsUpdating()) {
        BuildStationEvents(false);
        OnControlChange(rgInOutMode);
    }
}

// ---- communication mode and activity tests ----------------------------------------------------

void TGsmEditor::rgTrybKomClick() {
    const int m = Mode();
    for (QComboBox* c : cmWeRR) {
        c->setEnabled(m == 0 || m == 2);
        // A closed list falls back to index 0, so its input yields no station event and no SMS
        // text.
        if (!c->isEnabled()) c->setCurrentIndex(0);
    }
    for (QComboBox* c : cmWeRG) {
        c->setEnabled(m == 1 || m == 2);
        if (!c->isEnabled()) c->setCurrentIndex(0);
    }
    // While updating, RefreshDependentControls does the remaining steps in its own order.
    if (IsUpdating()) return;
    BuildStationEvents(false);
    UpdateTestControls();
    OnControlChange(rgTrybKom);
}

// Closes the test that the mode cannot carry, then opens the interval, CLIP length and text fields
// for the tests still chosen. The resets come before the indexes are read, so a closed test counts
// as none.
void TGsmEditor::UpdateTestControls() {
    const int m = Mode();
    bool gprsTest = false;
    if (cmRodzPowGPRS) {
        if (m == 0) cmRodzPowGPRS->setCurrentIndex(0);
        cmRodzPowGPRS->setEnabled(m != 0);
        gprsTest = cmRodzPowGPRS->currentIndex() > 0 && m != 0;
        for (QWidget* w : {static_cast<QWidget*>(gbTestGPRS), static_cast<QWidget*>(edHBGodzGPRS),
                           static_cast<QWidget*>(edHBMinGPRS)})
            w->setEnabled(gprsTest);
    }
    if (m == 1) cmRodzPow->setCurrentIndex(0);
    cmRodzPow->setEnabled(m != 1);
    const int gsm = cmRodzPow->currentIndex();
    // The two ranges overlap: index 1 is a CLIP test only, 2 and 3 are both CLIP and SMS, and 4 or
    // more is SMS only.
    const bool smsTest = gsm > 1;
    const bool clipTest = gsm >= 1 && gsm <= 3;
    const bool gsmTest = (smsTest || clipTest) && m != 1;
    for (QWidget* w : {static_cast<QWidget*>(gbTest), static_cast<QWidget*>(edHBGodz),
                       static_cast<QWidget*>(edHBMin)})
        if (w) w->setEnabled(gsmTest);
    // A minute value left below the current minimum is lifted, so with 0 hours a test interval of
    // 0:00 becomes 0:01.
    if (edHBMin->Value() < SpinRangeMin(edHBMin)) edHBMin->SetValue(SpinRangeMin(edHBMin));
    cmDlugoscCLIP->setEnabled(clipTest);
    // The GSM and GPRS tests share one text, so the field stays open while either needs it.
    const bool message = smsTest || gprsTest;
    edSBKod8->setEnabled(message);
    // The two blanks written for a closed field count as empty once trimmed, so reopening it fills
    // in the default, while a text the user gave is kept.
    if (!message)
        edSBKod8->setText(QStringLiteral("  "));
    else if (edSBKod8->text().trimmed().isEmpty())
        edSBKod8->setText(variant_.TestTextDefault
                              ? QString::fromUtf8(variant_.TestTextDefault)
                              : GetDefaultValue(QStringLiteral("edSBKod8"), QStringLiteral("00")));
    // The test event is offered only while a GSM test is chosen.
    if (!IsUpdating()) BuildStationEvents(false);
}

void TGsmEditor::cmRodzPowChange() {
    UpdateTestControls();
    OnControlChange(cmRodzPow);
}

void TGsmEditor::edHBGodzChange() {
    // With 0 hours the minutes start at 1, which rules out an interval of zero; with 1 hour or
    // more, 0 minutes is allowed.
    SetSpinMinimum(edHBMin, edHBGodz->Value() != 0 ? 0 : 1);
    OnControlChange(edHBGodz);
}

void TGsmEditor::edHBGodzGPRSChange() {
    SetSpinMinimum(edHBMinGPRS, edHBGodzGPRS->Value() != 0 ? 0 : 1);
    OnControlChange(edHBGodzGPRS);
}

// ---- base stations and their events -----------------------------------------------------------

void TGsmEditor::BuildStationEvents(bool All) {
    // All offers the test, arming and input events whatever the current settings, while the device
    // options still apply. The order of codes is fixed: 0 and 1 arming and disarming, 2 and 3
    // mains, 4 and 5 battery, 6 not armed in time. UpdateSmsFields relies on the same positions.
    const auto& codes = variant_.SpecialEventCodes;
    TObjectStrings items;
    items.append({sEvNone, 0});
    if (All || cmRodzPow->currentIndex() > 0) items.append({sEvTest, EventTest});
    if (rgInOutMode && (All || rgInOutMode->ItemIndex() == 1)) {
        // The arming events carry the shared reaction in their names, or "(-)" at index 0. A form
        // with rgInOutMode must therefore have cbUzbReactionLong too.
        const QString s = cbUzbReactionLong->currentIndex() > 0
                              ? QStringLiteral(" (") + cbUzbReactionLong->currentText() + u')'
                              : QStringLiteral(" (-)");
        items.append({sEvArming + s, codes[0]});
        items.append({sEvDisarming + s, codes[1]});
    }
    const QString sms = QStringLiteral(" (SMS)");
    if (variant_.DeviceOptions & doMainsEvents) {
        items.append({sEvMainsLost + sms, codes[2]});
        items.append({sEvMainsBack + sms, codes[3]});
    }
    items.append({sEvBatteryFault + sms, codes[4]});
    items.append({sEvBatteryOk + sms, codes[5]});
    if (variant_.DeviceOptions & doNotArmedInTime)
        items.append({sEvNotArmedInTime + sms, codes[6]});
    for (int i = 0; i < cmWeRR.size(); ++i) {
        const int reaction = cmWeRR[i]->currentIndex();
        // Reaction 0 reports nothing, and an arming input is reported through the arming and
        // disarming events instead of its own.
        if (!All && !(reaction >= 1 && reaction <= 4 && !IsArmingInput(i))) continue;
        const QString text = cmWeRR[i]->currentText();
        // The code holds the zero-based input: the third input gives 0x42 for the event and 0x62
        // for its return.
        items.append(
            {FormatAt(QStringLiteral("@ (@)"), {InputEventName(i + 1, false), text}), 0x40 + i});
        items.append(
            {FormatAt(QStringLiteral("@ (@)"), {InputEventName(i + 1, true), text}), 0x60 + i});
    }
    // New items can leave a row without its event, so the SMS texts are worked out again
    // afterwards.
    AssignStationEvents(cmSBOpis, items);
    UpdateSmsFields();
}

void TGsmEditor::UpdateSmsFields() {
    // Works out from the station rows which events are reported by SMS, opens the text fields of
    // those and closes the rest. It then sets the shared arming reactions and copies them to the
    // arming inputs.
    const int inputs = static_cast<int>(cmWeRR.size());
    QList<bool> alarm(inputs, false), back(inputs, false);
    bool special[7] = {};
    for (QComboBox* row : cmSBOpis) {
        // A row without a selection asks for no event; it must not be read as code 0.
        if (row->currentIndex() < 0) continue;
        const int c = SelectedCode(row);
        for (int i = 0; i < inputs; ++i) {
            // Selecting the event is not enough: with reaction 1 the station is informed without
            // an SMS, so the text stays closed.
            if (!IsSmsReaction(cmWeRR[i])) continue;
            if (c == 0x40 + i) alarm[i] = true;
            if (c == 0x60 + i) back[i] = true;
        }
        for (int j = 0; j < 7; ++j)
            if (c == variant_.SpecialEventCodes[static_cast<size_t>(j)]) special[j] = true;
    }
    const QString disabled = QString::fromUtf8(variant_.DisabledSmsText);
    const bool always = variant_.SmsEnableAlways;
    bool anyArming = false;
    for (int i = 0; i < inputs; ++i) {
        const int kind = InputKind(i);
        // Where texts do not follow the event names, kind 4 and the arming kinds get no text on
        // account of a GPRS reaction.
        const bool kindBlocks = !variant_.SmsTextFromEventName && (kind == 4 || IsArmingKind(kind));
        // A GPRS reaction opens both texts of the input even if no station row selects its events.
        const bool g = !cmWeRG.isEmpty() && cmWeRG[i]->currentIndex() > 0 && !kindBlocks;
        // A load keeps the texts it gives (an enabled field takes no text while updating).
        if (variant_.SmsTextFromEventName && !IsUpdating()) {
            const QString a = ToSmsText(InputEventName(i + 1, false));
            const QString p = ToSmsText(InputEventName(i + 1, true));
            SetSmsFieldEnabled(alarm[i] || g, edSBLongWeA[i], &a, always, disabled);
            SetSmsFieldEnabled(back[i] || g, edSBLongWeP[i], &p, always, disabled);
        } else {
            SetSmsFieldEnabled(alarm[i] || g, edSBLongWeA[i], nullptr, always, disabled);
            SetSmsFieldEnabled(back[i] || g, edSBLongWeP[i], nullptr, always, disabled);
        }
        anyArming = anyArming || IsArmingInput(i);
    }
    const int m = Mode();
    if (cbUzbReactionGPRS) {
        cbUzbReactionGPRS->setEnabled(anyArming && (m == 1 || m == 2));
        if (!cbUzbReactionGPRS->isEnabled()) cbUzbReactionGPRS->setCurrentIndex(0);
    }
    // Positions 0 and 1 wait for the shared reaction settled below, and position 6 has no text
    // opened here. A form may lack some of these fields.
    for (int j = 2; j < 6; ++j)
        if (edSBKodLong[j])
            SetSmsFieldEnabled(special[j], edSBKodLong[j], nullptr, always, disabled);
    if (!cbUzbReactionLong) return;
    // The shared reaction matters only if some station selects arming or disarming and the mode
    // allows cmWeRR.
    cbUzbReactionLong->setEnabled((special[0] || special[1]) && (m == 0 || m == 2));
    if (!cbUzbReactionLong->isEnabled()) cbUzbReactionLong->setCurrentIndex(0);
    const bool gprsArming = cbUzbReactionGPRS && cbUzbReactionGPRS->currentIndex() > 0;
    // Read after the reset above: a closed shared reaction stands at index 0 and so opens no
    // arming text.
    for (int j = 0; j < 2; ++j)
        SetSmsFieldEnabled((special[j] && IsSmsReaction(cbUzbReactionLong)) || gprsArming,
                           edSBKodLong[j], nullptr, always, disabled);
    // Keeps the locked rows of arming inputs equal to the shared reactions. A form with cmWeRG
    // lists must also have cbUzbReactionGPRS.
    for (int i = 0; i < inputs; ++i) {
        if (!IsArmingInput(i)) continue;
        cmWeRR[i]->setCurrentIndex(cbUzbReactionLong->currentIndex());
        if (!cmWeRG.isEmpty()) cmWeRG[i]->setCurrentIndex(cbUzbReactionGPRS->currentIndex());
    }
}

void TGsmEditor::OnSBOpisChange(QObject* Sender) {
    // The choice of a row changes which texts are needed but not which events are offered, so no
    // rebuild is required.
    if (!IsUpdating()) UpdateSmsFields();
    OnControlChange(Sender);
}

void TGsmEditor::cbUzbReactionLongChange() {
    // This reaction's text appears in the arming event names, hence the full rebuild; the GPRS
    // reaction appears in none and needs only the SMS fields.
    if (!IsUpdating()) BuildStationEvents(false);
    OnControlChange(cbUzbReactionLong);
}

void TGsmEditor::cbUzbReactionGPRSChange() {
    if (!IsUpdating()) UpdateSmsFields();
    OnControlChange(cbUzbReactionGPRS);
}

void TGsmEditor::SetStationCount(int Count) {
    const TBusyCursor busy;
    // The count kept is the one ShowStationRows returns, not the one asked for. The rows shown
    // affect the SMS texts, so these follow.
    StationCount = ShowStationRows({laSB, cbDelete, edStacja, cmSBOpis}, Count);
    UpdateSmsFields();
    // Adding stops when every row of the form is in use, which keeps StationCount + 1 within the
    // lists.
    bbAdd->setEnabled(StationCount < cmSBOpis.size());
}

void TGsmEditor::bbAddClick() {
    SetStationCount(StationCount + 1);
}

void TGsmEditor::bbDeleteClick() {
    // The callback reports both the number and the event of a row as changed, so their packets are
    // marked; the returned count then decides the rows shown.
    SetStationCount(DeleteCheckedStationRows({laSB, cbDelete, edStacja, cmSBOpis}, StationCount,
                                             [this](int Row) {
                                                 OnControlChange(edStacja[Row]);
                                                 OnSBOpisChange(cmSBOpis[Row]);
                                             }));
}

// ---- incoming connections ---------------------------------------------------------------------

void TGsmEditor::OnDownloadChange(QObject* Sender) {
    if (!rbAccess) return;
    // Access 0 closes all three fields, 1 opens only the port, and 2 opens the port and both
    // addresses.
    const int access = rbAccess->ItemIndex();
    edUser1IP->setEnabled(access == 2);
    edUser2IP->setEnabled(access == 2);
    edUser1Port->setEnabled(access != 0);
    OnControlChange(Sender);
}
