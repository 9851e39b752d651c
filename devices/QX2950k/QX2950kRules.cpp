// The rules between the controls of the QX2950 editor: input rows and arming inputs, the
// output kinds and the bindings matrix, the GSM pages, receiver rows and their events, the
// activity test.
#include "QX2950kDefs.h"
#include "QX2950kForm.h"

#include "devlib/InputKinds.h"
#include "devlib/LibEngine.h"
#include "devlib/StationRows.h"
#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "foundation/mSimples.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace QX2950kDefs;

namespace {

// Indices into the input kind and output kind combos, so they must match the order of the entries
// there. OutputRule compares them as ranges: below OutputOptical are the bindable kinds, from
// OutputOptical up the signalling ones.
constexpr int KindDay = 0;
constexpr int OutputByTime = 1;
constexpr int OutputUntilOff = 2;
constexpr int OutputOptical = 3;
constexpr int OutputAcoustic = 4;

// "CLIP+SMS", "CLIP/SMS" or "SMS".
bool IsSmsReaction(int Index) {
    // Used for several combos that share this ordering: input reactions, the arming reaction, GSM
    // pages and the activity test. An empty selection (-1) gives false.
    return Index >= 2 && Index <= 4;
}

// A row without an attached code yields 0, the same code that BuildStationEvents gives to the
// "none" entry.
int SelectedCode(const QComboBox* Combo) {
    int64_t code = 0;
    return GetComboObject(Combo, code) ? static_cast<int>(code) : 0;
}

// Disabling also clears the tick, so a locked box cannot keep a binding. Enabling again does not
// bring the old tick back.
void SetEnabledUnchecked(QCheckBox* Box, bool Enabled) {
    Box->setEnabled(Enabled);
    if (!Enabled) Box->setChecked(false);
}

// A name absent from the factory values, or a value that is not a number, gives 0.
int FactoryIndex(const QString& Name) {
    return GetValueStr(::FactoryValues, Name, QStringLiteral("0")).toInt();
}

} // namespace

// Brings the controls in line with each other after their values were set as a whole. Outside an
// update UpdateInputRow sets the reaction of a non-arming input to 0, so loaded reactions survive
// only while IsUpdating() is true. The handlers skip their own event rebuild in that state, hence
// the explicit one at the start.
void TQX2950kForm::RefreshDependentControls() {
    BuildStationEvents(false);
    // Counted once the events are those the settings offer (a row whose event went and whose
    // number is blank is no row in use).
    SetStationCount(UsedStationRows({laSB, cbDelete, edStacja, cmSBOpis}));
    ApplyTestRule();
    for (int i = 0; i < InputCount; ++i)
        UpdateInputRow(i);
    FilterInputKinds(ArmingInputMode());
    for (int o = 0; o < OutputCount; ++o)
        OutputRule(o);
    cbAutoUzbrajanieClick();
    cbUzbReactionChange();
    for (int g = 0; g < GsmCount; ++g)
        cbReakcjaGSMChange(g);
}

// ---- inputs -----------------------------------------------------------------------------------

int TQX2950kForm::InputKind(int Input) const {
    return SelectedInputKind(cmWeRo[Input]);
}

bool TQX2950kForm::IsArmingInput(int Input) const {
    return IsArmingKind(InputKind(Input));
}

// Applies the kind of one input to its reaction, its bindings and its counter. An arming input has
// no reaction of its own: the combo is locked and follows cbUzbReaction.
void TQX2950kForm::UpdateInputRow(int Input) {
    QComboBox* reaction = cmWeRR[Input];
    const bool enabled = !IsArmingInput(Input);
    reaction->setEnabled(enabled);
    if (!IsUpdating()) {
        // A user's change of kind puts a non-arming input back to reaction 0, even when the old
        // kind was not an arming one either. While updating, the loaded reaction stays.
        if (enabled)
            reaction->setCurrentIndex(0);
        else
            cbUzbReactionChange();
    }
    for (int o = 0; o < OutputCount; ++o) {
        // Bit 0 of a lock means the input arms the panel, bit 1 (set in OutputRule) that the
        // output signals. The two are kept apart so that lifting one reason leaves the other: a
        // lock of 3 becomes 2 here and the box stays disabled.
        uint8_t& lock = BindingLocks[static_cast<size_t>(Input)][static_cast<size_t>(o)];
        lock = static_cast<uint8_t>(enabled ? lock & ~1u : lock | 1u);
    }
    RefreshBindingBoxes();
    TSpinEdit* counter = edWeLicz[Input];
    // Only KindDay uses the counter; for another kind it returns to its factory value rather than
    // keeping a number that can't be edited.
    counter->setEnabled(InputKind(Input) == KindDay);
    if (!counter->isEnabled()) counter->SetValue(FactoryIndex(counter->objectName()));
}

QChar TQX2950kForm::ArmingInputMode() const {
    return ::ArmingInputMode(cmWeRo);
}

void TQX2950kForm::FilterInputKinds(QChar Mode) {
    ::FilterInputKinds(cmWeRo, DeviceOptions, Mode);
}

// The row is settled first, then the kinds offered in the input combos are filtered by the arming
// mode that results from the new choice.
void TQX2950kForm::cmWeRoChange(int Input) {
    UpdateInputRow(Input);
    FilterInputKinds(ArmingInputMode());
    OnControlChange(cmWeRo[Input]);
}

// The event list shows the reaction in its texts and offers input events only for reactions 1 to
// 4, so a change here means a new list.
void TQX2950kForm::cmWeRRChange(QObject* Sender) {
    if (!IsUpdating()) BuildStationEvents(false);
    OnControlChange(Sender);
}

// Input descriptions are part of the event texts. The rebuild waits until the field is left
// instead of running at each keystroke.
void TQX2950kForm::edWeOpisExit() {
    if (IsUpdating()) return;
    SetDataChanged(true);
    BuildStationEvents(false);
}

// Copies the common arming reaction to the arming inputs, then rebuilds the events, whose arming
// and disarming texts carry it in brackets.
void TQX2950kForm::cbUzbReactionChange() {
    if (!IsUpdating()) {
        for (int i = 0; i < InputCount; ++i)
            if (IsArmingInput(i)) cmWeRR[i]->setCurrentIndex(cbUzbReaction->currentIndex());
        BuildStationEvents(false);
    }
    OnControlChange(cbUzbReaction);
}

// ---- outputs and bindings ---------------------------------------------------------------------

void TQX2950kForm::cmWyAktChange(int Output) {
    OutputRule(Output);
    OnControlChange(cmWyAkt[Output]);
}

// Keeps at most one optical and one acoustic output, as far as the factory kinds allow, then sets
// the time field, locks and boxes that depend on the kind. If outputs 0 and 2 are both acoustic
// and the rule runs for 2, output 0 returns to its factory kind and gets the rule applied in turn.
void TQX2950kForm::OutputRule(int Output) {
    // A second signalling output goes back to its factory kind; a depth guard ends the chain
    // should the factory kinds themselves collide.
    if (outputRuleDepth_ > OutputCount) return;
    ++outputRuleDepth_;
    int kind = cmWyAkt[Output]->currentIndex();
    if (kind == OutputOptical || kind == OutputAcoustic) {
        for (int o = 0; o < OutputCount; ++o) {
            if (o == Output || cmWyAkt[o]->currentIndex() != kind) continue;
            cmWyAkt[o]->setCurrentIndex(FactoryIndex(cmWyAkt[o]->objectName()));
            OutputRule(o);
            Beep();
            // The nested call may have sent this very output back to its factory kind, so the kind
            // is read again before the steps below rely on it.
            kind = cmWyAkt[Output]->currentIndex();
        }
    }
    edWyCzas[Output]->setVisible(kind == OutputByTime || kind == OutputAcoustic);
    // Bit 1 locks the input bindings of a signalling output for all inputs; bit 0 belongs to
    // UpdateInputRow and is left as it is.
    for (auto& row : BindingLocks) {
        uint8_t& lock = row[static_cast<size_t>(Output)];
        lock = static_cast<uint8_t>(kind >= OutputOptical ? lock | 2u : lock & ~2u);
    }
    // SMS control needs a timed or an until-off output, while the boxes below also accept kind 0.
    // With no kind selected (-1) both groups are disabled and cleared.
    for (QCheckBox* box : cbPowSMS[Output])
        SetEnabledUnchecked(box, kind == OutputByTime || kind == OutputUntilOff);
    for (QCheckBox* box : cbPowAT[Output])
        SetEnabledUnchecked(box, kind >= 0 && kind < OutputOptical);
    RefreshBindingBoxes();
    --outputRuleDepth_;
}

// A binding is open only when neither lock bit is set. Mind the index order: the boxes are stored
// by output and then input, the locks by input and then output.
void TQX2950kForm::RefreshBindingBoxes() {
    for (int o = 0; o < OutputCount; ++o)
        for (int n = 0; n < InputCount; ++n)
            SetEnabledUnchecked(cbPowWe[o][n],
                                BindingLocks[static_cast<size_t>(n)][static_cast<size_t>(o)] == 0);
}

// Input bindings and SMS control exclude each other on one output, so ticking an input clears the
// SMS boxes. Unticking clears nothing.
void TQX2950kForm::cbPowWeClick(int Output, QCheckBox* Box) {
    if (Box->isChecked())
        for (QCheckBox* c : cbPowSMS[Output])
            c->setChecked(false);
    OnControlChange(Box);
}

// The counterpart of cbPowWeClick, but wider: SMS control also drops the cbPowAT boxes, which an
// input binding leaves alone.
void TQX2950kForm::cbPowSMSClick(int Output, QCheckBox* Box) {
    if (Box->isChecked())
        for (QCheckBox* c : cbPowWe[Output] + cbPowAT[Output])
            c->setChecked(false);
    OnControlChange(Box);
}

void TQX2950kForm::cbAutoUzbrajanieClick() {
    edCzasAU->setEnabled(cbAutoUzbrajanie->isChecked());
    OnControlChange(cbAutoUzbrajanie);
}

// ---- GSM pages --------------------------------------------------------------------------------

void TQX2950kForm::cbReakcjaGSMChange(int Page) {
    const bool texts = IsSmsReaction(cbReakcjaGSM[Page]->currentIndex());
    for (int k = 0; k < GsmTextCount; ++k) {
        edMobilSMS[static_cast<size_t>(Page)][k]->setVisible(texts);
        laMobilSMS[static_cast<size_t>(Page)][k]->setVisible(texts);
    }
    OnControlChange(cbReakcjaGSM[Page]);
}

// ---- activity test ----------------------------------------------------------------------------

void TQX2950kForm::ApplyTestRule() {
    const int test = cmRodzPow->currentIndex();
    edHBGodz->setEnabled(test > 0);
    edHBMin->setEnabled(test > 0);
    cmDlugoscCLIP->setEnabled(test >= 1 && test <= 3);
    edSBKod8->setEnabled(IsSmsReaction(test));
    // An unused code is held as two blanks. When a test that sends it is chosen, blanks give way
    // to the factory code, but a code already typed in is kept.
    if (!edSBKod8->isEnabled())
        edSBKod8->setText(QStringLiteral("  "));
    else if (edSBKod8->text().trimmed().isEmpty())
        edSBKod8->setText(GetValueStr(::FactoryValues, QStringLiteral("edSBKod8"), {}));
    if (!IsUpdating()) BuildStationEvents(false);
    // With 0 hours the minutes start at 1, so the period can't be 0:00; with 2 hours, 0 minutes is
    // allowed.
    SetSpinMinimum(edHBMin, edHBGodz->Value() != 0 ? 0 : 1);
}

void TQX2950kForm::cmRodzPowChange() {
    ApplyTestRule();
    OnControlChange(cmRodzPow);
}

void TQX2950kForm::edHBGodzChange() {
    SetSpinMinimum(edHBMin, edHBGodz->Value() != 0 ? 0 : 1);
    OnControlChange(edHBGodz);
}

// ---- receiver rows and their events -----------------------------------------------------------

void TQX2950kForm::BuildStationEvents(bool All) {
    // Builds the events a receiver row can choose from and hands them to the row combos. All lifts
    // the conditions on the test and on the input reactions, but the events tied to DeviceOptions
    // still depend on their bits.
    const auto& codes = SpecialEventCodes;
    TObjectStrings items;
    items.append({sEvNone, 0});
    if (All || cmRodzPow->currentIndex() > 0) items.append({sEvTest, TestEventCode});
    const QString suffix = cbUzbReaction->currentIndex() > 0
                               ? QStringLiteral(" (") + cbUzbReaction->currentText() + u')'
                               : QStringLiteral(" (-)");
    items.append({sEvArming + suffix, codes[0]});
    items.append({sEvDisarming + suffix, codes[1]});
    const QString sms = QStringLiteral(" (SMS)");
    if (DeviceOptions & 0x10) {
        items.append({sEvMainsLost + sms, codes[2]});
        items.append({sEvMainsBack + sms, codes[3]});
    }
    items.append({sEvBatteryFault + sms, codes[4]});
    items.append({sEvBatteryOk + sms, codes[5]});
    if (DeviceOptions & 0x20) items.append({sEvNotArmedInTime + sms, codes[6]});
    for (int i = 0; i < InputCount; ++i) {
        const int reaction = cmWeRR[i]->currentIndex();
        // Arming inputs are left out because the arming and disarming entries above stand for
        // them.
        if (!All && !(reaction >= 1 && reaction <= 4 && !IsArmingInput(i))) continue;
        const QString text = cmWeRR[i]->currentText();
        const QString name = edWeOpis[i]->text();
        items.append({FormatAt(QStringLiteral("@ (@)"), {name, text}), InputAlarmCode + i});
        items.append({FormatAt(QStringLiteral("@ (@)"), {QStringLiteral("p/ ") + name, text}),
                      InputReturnCode + i});
    }
    AssignStationEvents(cmSBOpis, items);
    // The new list may change what the rows have selected, and the SMS fields follow those
    // selections.
    UpdateSmsFields();
}

// Opens an SMS text field only if a receiver row has chosen its event. It first marks the chosen
// events over the rows, then sets the fields in one pass.
void TQX2950kForm::UpdateSmsFields() {
    std::array<bool, InputCount> alarm{}, back{};
    std::array<bool, 7> special{};
    for (QComboBox* row : cmSBOpis) {
        if (row->currentIndex() < 0) continue;
        const int c = SelectedCode(row);
        for (int i = 0; i < InputCount; ++i) {
            // An input event counts only if that input's reaction includes an SMS; with another
            // reaction no text is needed.
            if (!IsSmsReaction(cmWeRR[i]->currentIndex())) continue;
            if (c == InputAlarmCode + i) alarm[static_cast<size_t>(i)] = true;
            if (c == InputReturnCode + i) back[static_cast<size_t>(i)] = true;
        }
        for (size_t j = 0; j < special.size(); ++j)
            if (c == SpecialEventCodes[j]) special[j] = true;
    }
    const QString blanks = QStringLiteral("  ");
    // The arming reaction matters only when a row listens for arming or disarming; otherwise it
    // falls back to 0. This comes before armingSms is read, so the fields below see the value
    // after the reset.
    cbUzbReaction->setEnabled(special[0] || special[1]);
    if (!cbUzbReaction->isEnabled()) cbUzbReaction->setCurrentIndex(0);
    const bool armingSms = IsSmsReaction(cbUzbReaction->currentIndex());
    // Entries 0 and 1, arming and disarming, also need an SMS reaction. The later ones need only
    // to be chosen, as their list texts are fixed to "(SMS)".
    for (size_t j = 0; j < special.size(); ++j)
        SetSmsFieldEnabled(special[j] && (j > 1 || armingSms), edSBKod[static_cast<int>(j)],
                           nullptr, true, blanks);
    edNOCGodz->setEnabled(special[6]);
    for (int i = 0; i < InputCount; ++i) {
        SetSmsFieldEnabled(alarm[static_cast<size_t>(i)], edSBWeA[i], nullptr, true, blanks);
        SetSmsFieldEnabled(back[static_cast<size_t>(i)], edSBWeP[i], nullptr, true, blanks);
    }
}

void TQX2950kForm::OnSBOpisChange(QObject* Sender) {
    if (!IsUpdating()) UpdateSmsFields();
    OnControlChange(Sender);
}

// StationCount takes what ShowStationRows returns, not the number asked for. The add button closes
// once the rows run out, which is why bbAddClick adds one without checking.
void TQX2950kForm::SetStationCount(int Count) {
    const TBusyCursor busy;
    StationCount = ShowStationRows({laSB, cbDelete, edStacja, cmSBOpis}, Count);
    UpdateSmsFields();
    bbAdd->setEnabled(StationCount < cmSBOpis.size());
}

void TQX2950kForm::bbAddClick() {
    SetStationCount(StationCount + 1);
}

void TQX2950kForm::bbDeleteClick() {
    // The callback reports the number and the event of a row it is given as changed, so the
    // deletion counts as an edit; the count that comes back then sets the visible rows.
    SetStationCount(DeleteCheckedStationRows({laSB, cbDelete, edStacja, cmSBOpis}, StationCount,
                                             [this](int Row) {
                                                 OnControlChange(edStacja[Row]);
                                                 OnSBOpisChange(cmSBOpis[Row]);
                                             }));
}
