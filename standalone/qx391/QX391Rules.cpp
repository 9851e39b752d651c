// The QX391 rules: what the chosen mode, medium, input kinds, output functions and reports
// enable, hide and fill, the defaults a chosen mode brings, the handlers and the page checks.
// "Visible" and "enabled" are the controls' own flags: the rules also run before the window
// is shown, under the update lock.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/ListNumbers.h"
#include "standalone/common/ReportRules.h"
#include "standalone/qx391/QX391Defs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Keeps the form's dependent controls in step with the chosen mode, medium, input kinds and output
// functions. Controls are found by name, a family such as cmWeRo plus the row number. A row update
// settles the option list, then what is visible, then which switches, codes and phone numbers the
// decoded reaction allows; the handlers do this for one row and report through OnControlChange.
// ResetDependentLists opens the lists and spin ranges fully, and RefreshDependentControls narrows
// them again around the values held. InLineUpdate keeps the input handlers from re-entering, and
// the page checks rely on the flags these rules leave behind.
QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

// isVisible() would also be false while the window or a parent page is not shown, and ComboObject
// would then read 0 for those rows.
bool OwnVisible(const QWidget* W) {
    return !W->isHidden();
}

// Clearing loses the selection, and Qt may select the first item added to an empty combo, so the
// callers read the old value before the refill and select it again afterwards.
void FillOptions(QComboBox* Combo, const TQX391Options& Options) {
    Combo->clear();
    for (const TQX391Option& o : Options)
        AddComboItem(Combo, QString::fromUtf8(o.Text), o.Value);
}

// The value of the selected item, or -1 when nothing is selected.
int SelectedValue(const QComboBox* Combo) {
    // The -1 stays distinct from 0, which is a real option value here. The member ComboObject
    // below returns 0 in this case instead.
    return Combo->currentIndex() < 0
               ? -1
               : static_cast<int>(::ComboObject(Combo, Combo->currentIndex()));
}

// A value that is no longer on the list leaves the combo with nothing selected, not with some
// neighbouring item.
void SelectValue(QComboBox* Combo, int Value) {
    if (!SelectComboObject(Combo, Value)) Combo->setCurrentIndex(-1);
}

const char* const TestHintGprs =
    "Test aktywności - reakcje testu ustawiane osobno dla GPRS i dla CLIP/SMS. Odstęp testów: "
    "0 - 999 godzin i 0 - 59 minut dla każdego z nich. Długość CLIP: 15 - 63 s.";
const char* const TestHintGsm =
    "Test aktywności - reakcja testu CLIP/SMS. Odstęp testów: 0 - 999 godzin i 0 - 59 minut. "
    "Długość CLIP: 15 - 63 s.";

} // namespace

// ---- values ---------------------------------------------------------------------------------

bool TFDevice::IsGprsMode() const {
    return GprsModeChosen(Radio(QStringLiteral("rgTrybKom")));
}

bool TFDevice::IsPanelMode() const {
    return Radio(QStringLiteral("rgMode"))->ItemIndex() == 1;
}

// Hidden counts as 0 even if an item is still selected, so a row whose reaction combo is hidden
// has reaction 0. The global function of the same name needs the :: because this member hides it.
int TFDevice::ComboObject(const QComboBox* Combo) const {
    if (!OwnVisible(Combo) || Combo->currentIndex() < 0) return 0;
    return static_cast<int>(::ComboObject(Combo, Combo->currentIndex()));
}

int TFDevice::InputReaction(int I) const {
    return ComboObject(Combo(Nm("cmWeRR", I)));
}

int TFDevice::OutputReaction(int I) const {
    return ComboObject(Combo(Nm("cmWyRR", I)));
}

// ---- option lists ---------------------------------------------------------------------------

void TFDevice::RefillReactionCombo(QComboBox* Combo, bool Full) {
    // The selection is carried over by value, not by index, because the GPRS and GSM lists differ.
    const int value = SelectedValue(Combo);
    // Full takes the GPRS list whatever the mode; ResetDependentLists uses it before the mode has
    // settled.
    FillOptions(Combo, Full || IsGprsMode() ? GprsReportModes : GsmReportModes);
    if (value >= 0) SelectValue(Combo, value);
}

void TFDevice::RefillReactionCombos(bool Full) {
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        // The row is updated right after its own refill, because a reaction that dropped off the
        // list changes which switches, codes and numbers the row may use.
        RefillReactionCombo(Combo(Nm("cmWeRR", n)), Full);
        UpdateInputLine(n);
    }
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        RefillReactionCombo(Combo(Nm("cmWyRR", n)), Full);
        UpdateOutputLine(n);
    }
    RefillReactionCombo(Combo(QStringLiteral("cmTestAction")), Full);
}

void TFDevice::FillInputTypeCombos() {
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        QComboBox* c = Combo(Nm("cmWeTyp", n));
        // These items are plain texts without values, so the index is what gets restored.
        const int index = c->currentIndex();
        c->clear();
        c->addItems(InputTypes);
        c->setCurrentIndex(index);
    }
}

void TFDevice::FillInputKindCombos(QChar Ch) {
    const bool limits = DeviceCounts.FeatureFlags & 0x40;
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        QComboBox* c = Combo(Nm("cmWeRo", n));
        const int value = SelectedValue(c);
        FillOptions(c, InputKinds);
        // Outside panel mode these six kinds are not offered, and a row that held one of them ends
        // with nothing selected.
        if (!IsPanelMode() && Ch != u'*')
            for (int v : {1, 2, 3, 4, 6, 7})
                DeleteObjectItem(c, v);
        // The limits depend on what the other rows hold, so they apply only when some input
        // already arms the system.
        if (limits && Ch != u' ' && Ch != u'*') {
            if ((value != 4 && value != 6 && value != 7) || Ch == u'2' || Ch == u'4')
                if (value != 7) DeleteObjectItem(c, 7);
            // With four impulse inputs or a level input, kind 6 stays only on the rows that
            // already have it.
            if ((Ch == u'4' || Ch == u'P') && value != 6) DeleteObjectItem(c, 6);
        }
        if (value >= 0) SelectValue(c, value);
    }
}

// Reads the kinds of all rows before any list is refilled, since one row's choice limits the
// others. A single kind 7 outranks any number of kind 6, so the scan stops at the first one found.
void TFDevice::RefreshArmingKinds() {
    int impulse = 0;
    QChar ch = QLatin1Char(' ');
    bool level = false;
    for (int n = 1; n <= DeviceCounts.Inputs && !level; ++n) {
        const int v = SelectedValue(Combo(Nm("cmWeRo", n)));
        if (v == 7) level = true;
        if (v == 6) ++impulse;
    }
    // Three inputs of kind 6 give 2, and four or more give 4, which is why the larger count is
    // tested first.
    if (level)
        ch = QLatin1Char('P');
    else if (impulse == 1)
        ch = QLatin1Char('I');
    else if (impulse >= 4)
        ch = QLatin1Char('4');
    else if (impulse >= 2)
        ch = QLatin1Char('2');
    FillInputKindCombos(ch);
}

void TFDevice::FillOutputFunctionCombos(bool Full) {
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        QComboBox* c = Combo(Nm("cmWyRo", n));
        const int value = SelectedValue(c);
        FillOptions(c, OutputFunctions);
        // Functions 1 to 4 belong to panel mode. Full keeps them in either mode, so a value can be
        // selected before the mode is known.
        if (!Full && !IsPanelMode())
            for (int v : {1, 2, 3, 4})
                DeleteObjectItem(c, v);
        if (value >= 0) SelectValue(c, value);
    }
}

// ---- reports --------------------------------------------------------------------------------

void TFDevice::ApplyDefaultText(QLineEdit* Edit) {
    ::ApplyDefaultText(Edit, DefaultValues);
}

// Works out which parts of one report are usable. A code goes with GPRS or SMS, phone numbers with
// CLIP or SMS: a reaction with GPRS alone leaves the code active and the numbers off, one with
// CLIP alone does the opposite, and SMS uses both. Both also need the switch to be on.
void TFDevice::ApplyReaction(int K, QCheckBox* Check, QLineEdit* NumbersEdit,
                             QPushButton* NumbersButton, QLineEdit* CodeEdit) {
    const TReaction r = DecodeReaction(K);
    Check->setEnabled(r.Gprs || r.Clip || r.Sms);
    // The switch is cleared before the code and numbers are worked out, because both conditions
    // read isChecked().
    if (!OwnEnabled(Check)) Check->setChecked(false);
    const bool code = (r.Gprs || r.Sms) && Check->isChecked();
    SetEditActive(CodeEdit, code);
    ApplyDefaultText(CodeEdit);
    NumbersButton->setEnabled((r.Clip || r.Sms) && Check->isChecked());
    // Turning a report off discards its phone numbers as well as disabling them; turning it on
    // again does not bring them back here.
    if (!OwnEnabled(NumbersButton)) Lists().ClearNumbers(NumbersEdit, NumbersButton);
    const bool numbers = OwnEnabled(NumbersButton);
    NumbersEdit->setEnabled(numbers);
    // Without a focus policy the unused field can be reached neither by Tab nor by a click.
    NumbersEdit->setFocusPolicy(numbers ? Qt::StrongFocus : Qt::NoFocus);
    Lists().SetUsed(TListNumbers::KeyOf(NumbersEdit), numbers);
}

void TFDevice::UpdateInputLine(int I) {
    // One reaction combo governs both reports of the row, the A fields and the P fields.
    const int k = InputReaction(I);
    ApplyReaction(k, Check(Nm("cbWeA", I)), Edit(Nm("edSBNumA", I)), Button(Nm("bbWeA", I)),
                  Edit(Nm("edSBLongWeA", I)));
    ApplyReaction(k, Check(Nm("cbWeP", I)), Edit(Nm("edSBNumP", I)), Button(Nm("bbWeP", I)),
                  Edit(Nm("edSBLongWeP", I)));
}

void TFDevice::UpdateOutputLine(int I) {
    const int k = OutputReaction(I);
    ApplyReaction(k, Check(Nm("cbWyA", I)), Edit(Nm("edSBNWyA", I)), Button(Nm("bbWyA", I)),
                  Edit(Nm("edSBLongWyA", I)));
    ApplyReaction(k, Check(Nm("cbWyP", I)), Edit(Nm("edSBNWyP", I)), Button(Nm("bbWyP", I)),
                  Edit(Nm("edSBLongWyP", I)));
}

// ---- input and output rows ------------------------------------------------------------------

void TFDevice::ApplyInputKind(int I) {
    // Nothing selected gives -1, which max turns into 0, so such a row is laid out like kind 0.
    const int kind = std::max(0, SelectedValue(Combo(Nm("cmWeRo", I))));
    const bool active = kind != 5;
    W(Nm("cmWeTyp", I))->setVisible(active);
    W(Nm("edWePob", I))->setVisible(active);
    W(Nm("edWeLicz", I))->setVisible(kind == 0);
    // Kinds 6 and 7 keep their type and time controls but have no reports; kind 5 loses both
    // groups.
    const bool reports = kind != 5 && kind != 6 && kind != 7;
    for (const char* f : {"cbWeA", "cbWeP", "edSBLongWeA", "edSBLongWeP", "bbWeA", "bbWeP",
                          "edSBNumA", "edSBNumP", "edWeWyz", "cmWeRR"})
        W(Nm(f, I))->setVisible(reports);
    // The hidden reaction is set back to 0 so that no old choice returns when the reports are
    // shown again.
    if (!reports) SelectComboObject(Combo(Nm("cmWeRR", I)), 0);
}

void TFDevice::UpdateInputControls(int I) {
    // The change handlers leave quietly while the flag is set; a direct nested call ends up here
    // and shows the loop message instead of recursing.
    if (InLineUpdate) {
        ShowError(QStringLiteral("Zapętlenie programu"));
        return;
    }
    InLineUpdate = true;
    // Clears the flag on every way out of the method. Left set, it would block the input handlers
    // for good.
    struct TClear {
        bool& Flag;
        ~TClear() { Flag = false; }
    } clear{InLineUpdate};
    // Outside panel mode the reaction list depends on the kind: an inactive input (kind 5) gets 0,
    // while for other kinds 0 is taken off the list.
    if (!IsPanelMode()) {
        QComboBox* rr = Combo(Nm("cmWeRR", I));
        const int value = SelectedValue(rr);
        FillOptions(rr, IsGprsMode() ? GprsReportModes : GsmReportModes);
        QComboBox* kind = Combo(Nm("cmWeRo", I));
        if (kind->currentIndex() >= 0) {
            if (SelectedValue(kind) == 5) {
                SelectValue(rr, 0);
            } else {
                DeleteObjectItem(rr, 0);
                // The old reaction survives if it is above 0 and still on the list. Otherwise a
                // default steps in: an input with reaction 0 that becomes active in GPRS mode gets
                // 20, in GSM mode 3.
                if (value <= 0 || !SelectComboObject(rr, value))
                    SelectValue(rr, IsGprsMode() ? 20 : 3);
            }
        } else if (value >= 0) {
            SelectValue(rr, value);
        }
    }
    // Visibility has to be settled first, because UpdateInputLine reads the reaction through
    // ComboObject, which gives 0 for a hidden combo.
    ApplyInputKind(I);
    UpdateInputLine(I);
    QCheckBox* a = Check(Nm("cbWeA", I));
    QCheckBox* p = Check(Nm("cbWeP", I));
    // A row whose reports are usable must have at least one switch on. The alarm switch is chosen,
    // and the second UpdateInputLine activates the code and numbers that depend on it.
    if (OwnVisible(a) && OwnVisible(p) && OwnEnabled(a) && OwnEnabled(p) && !a->isChecked() &&
        !p->isChecked()) {
        a->setChecked(true);
        UpdateInputLine(I);
    }
}

// Example: function 6 with the second type selected shows the allowed numbers, the type and the
// reports, but not the time. With the first type the time appears too, and functions 3 and 4 show
// the time without a type.
void TFDevice::ApplyOutputFunction(int I) {
    const int f = SelectedValue(Combo(Nm("cmWyRo", I)));
    const bool clip = f == 6 || f == 7;
    W(Nm("bbWyNum", I))->setVisible(clip);
    W(Nm("edWyNum", I))->setVisible(clip);
    // Leaving functions 6 and 7 drops the allowed numbers, not just their display.
    if (!clip) Lists().ClearNumbers(Edit(Nm("edWyNum", I)), Button(Nm("bbWyNum", I)));
    QComboBox* type = Combo(Nm("cmWyTyp", I));
    type->setVisible(f >= 5 && f <= 7);
    if (!OwnVisible(type)) type->setCurrentIndex(0);
    W(Nm("edWyCzas", I))
        ->setVisible((OwnVisible(type) && type->currentIndex() == 0) || f == 3 || f == 4);
    // Functions 0 and 1 have no reports, nor does an empty selection, which reads as -1.
    const bool reports = f > 1;
    for (const char* n : {"cbWyA", "cbWyP", "edSBLongWyA", "edSBLongWyP", "bbWyA", "bbWyP",
                          "edSBNWyA", "edSBNWyP", "cmWyRR"})
        W(Nm(n, I))->setVisible(reports);
    if (!reports) SelectComboObject(Combo(Nm("cmWyRR", I)), 0);
    // Comes after the visibility changes because OutputReaction counts a hidden combo as 0.
    UpdateOutputLine(I);
    OnControlChange(W(Nm("cmWyRR", I)));
}

// ---- other settings -------------------------------------------------------------------------

void TFDevice::UpdateTestSettings() {
    const TReaction r = DecodeReaction(ComboObject(Combo(QStringLiteral("cmTestAction"))));
    const bool gsm = r.Clip || r.Sms;
    W(QStringLiteral("edHBGodz"))->setEnabled(gsm);
    W(QStringLiteral("edHBMin"))->setEnabled(gsm);
    W(QStringLiteral("gbTest"))->setEnabled(gsm);
    QPushButton* test = Button(QStringLiteral("bbTest"));
    // The test numbers stay available with cbTestOnRing ticked, even if the test reaction itself
    // uses neither CLIP nor SMS.
    test->setEnabled(gsm || Check(QStringLiteral("cbTestOnRing"))->isChecked());
    if (!OwnEnabled(test)) Lists().ClearNumbers(Edit(QStringLiteral("edSBNumTest")), test);
    TSpinEdit* hours = Spin(QStringLiteral("edHBGodzGPRS"));
    TSpinEdit* minutes = Spin(QStringLiteral("edHBMinGPRS"));
    // A disabled pair at 0:0 is what the branch without GPRS below leaves behind. Loading the
    // defaults now gives a usable interval if GPRS has just come back; if it has not, the pair is
    // zeroed again further down.
    if (!OwnEnabled(hours) && hours->Value() == 0 && minutes->Value() == 0) {
        hours->SetValue(GetDefaultValue(hours->objectName(), QStringLiteral("0")).toDouble());
        minutes->SetValue(GetDefaultValue(minutes->objectName(), QStringLiteral("0")).toDouble());
    }
    hours->setEnabled(r.Gprs);
    minutes->setEnabled(r.Gprs);
    if (!r.Gprs) {
        // The minimum may still be 5 from TestMinimumRules, so it is lowered before the minutes
        // are set to 0.
        SetSpinMinimum(minutes, 0);
        hours->SetValue(0);
        minutes->SetValue(0);
    }
    W(QStringLiteral("edSBKod8"))->setEnabled(r.Sms);
    W(QStringLiteral("edDlugoscCLIP"))->setEnabled(r.Clip);
    ApplyDefaultText(Edit(QStringLiteral("edSBKod8")));
    // Runs last because the GPRS minimum depends on the hours' final value and enabled flag.
    TestMinimumRules();
}

void TFDevice::TestMinimumRules() {
    // Zero hours require at least 5 minutes, so the interval cannot be 0:00; from 1 hour on, the
    // minutes may be 0. The GPRS pair follows this only while enabled, which lets a disabled pair
    // rest at 0:0.
    SetSpinMinimum(Spin(QStringLiteral("edHBMin")),
                   Spin(QStringLiteral("edHBGodz"))->Value() == 0 ? 5 : 0);
    const TSpinEdit* hours = Spin(QStringLiteral("edHBGodzGPRS"));
    SetSpinMinimum(Spin(QStringLiteral("edHBMinGPRS")),
                   hours->Value() == 0 && OwnEnabled(hours) ? 5 : 0);
}

// Either direction overwrites the edWeWyz values: ticking sets them to 0, clearing loads the
// defaults, not the numbers typed before.
void TFDevice::cbBezZabezpClick() {
    const bool on = Check(QStringLiteral("cbBezZabezp"))->isChecked();
    const auto fieldDefault = [](const QString& Name) {
        return GetDefaultValue(Name, QStringLiteral("0")).toDouble();
    };
    ApplyProtections(this, on, fieldDefault);
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        TSpinEdit* s = Spin(Nm("edWeWyz", n));
        s->SetValue(on ? 0 : fieldDefault(s->objectName()));
        UpdateInputLine(n);
    }
    OnControlChange(W(QStringLiteral("cbBezZabezp")));
}

void TFDevice::cbUzyjAPN2Click() {
    W(QStringLiteral("paAPN2"))->setVisible(Check(QStringLiteral("cbUzyjAPN2"))->isChecked());
    UpdateMandatoryMarks();
    OnControlChange(W(QStringLiteral("cbUzyjAPN2")));
}

void TFDevice::OnDownloadChange() {
    const int cln = Radio(QStringLiteral("rbAccessCln"))->ItemIndex();
    const int srv = Radio(QStringLiteral("rbAccessSrv"))->ItemIndex();
    // Example: rbAccessCln at 0 with rbAccessSrv at 1 enables the port but no address. rbAccessSrv
    // at 2, or any rbAccessCln choice above 0, enables both.
    const bool addresses = cln > 0 || srv == 2;
    for (const char* n : {"edUser1IP", "mkUser1IP", "edUser2IP"})
        W(QLatin1String(n))->setEnabled(addresses);
    W(QStringLiteral("edUser1Port"))->setEnabled(cln > 0 || srv > 0);
}

// Updates the description and gbCzasy but refills no option list itself; ApplyMediumLayout does
// that.
void TFDevice::rgModeClick() {
    TRadioGroup* g = Radio(QStringLiteral("rgMode"));
    laModeDesc->setText(ChosenText(g));
    W(QStringLiteral("gbCzasy"))->setVisible(IsPanelMode());
    OnControlChange(g);
}

void TFDevice::rgTrybKomClick() {
    TRadioGroup* g = Radio(QStringLiteral("rgTrybKom"));
    laTrybKomDesc->setText(ChosenText(g));
    OnControlChange(g);
}

// ---- layouts and defaults -------------------------------------------------------------------

void TFDevice::ApplyMediumLayout() {
    const bool gprs = IsGprsMode();
    // The lists are refilled for the mode and medium now chosen, so values that no longer fit drop
    // out here and in the two refills below.
    RefillReactionCombos(false);
    ApplyModeHints(this, gprs,
                   {"gbTestAktywnosci",
                    TestHintGprs,
                    TestHintGsm,
                    DeviceCounts.Inputs,
                    {"gbTestGPRS", "paParams3", "paDownloading"}});
    qobject_cast<QGroupBox*>(W(QStringLiteral("gbZasilanie")))
        ->setTitle(gprs ? QStringLiteral("Raporty o zasilaniu (GPRS/SMS)")
                        : QStringLiteral("Raporty o zasilaniu (SMS)"));
    FillOutputFunctionCombos(false);
    RefreshArmingKinds();
    W(QStringLiteral("gbCzasy"))->setVisible(IsPanelMode());
    UpdateMandatoryMarks();
}

void TFDevice::ApplyModeDefaults() {
    const bool panel = IsPanelMode();
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        int kind = 0;
        // In panel mode input 1 gets kind 2, input 2 kind 1, inputs 3 to 11 kind 3, inputs 12 and
        // 13 kind 0, and the rest kind 6. Otherwise all inputs get kind 0.
        if (panel) kind = n == 1 ? 2 : n == 2 ? 1 : n <= 11 ? 3 : n <= 13 ? 0 : 6;
        SelectComboObject(Combo(Nm("cmWeRo", n)), kind);
        if (panel && n == 14) Combo(Nm("cmWeTyp", n))->setCurrentIndex(0);
        cmWeRoChange(n);
        // The reaction follows the kind, whose handler may refill this list. Outside panel mode
        // UpdateInputControls does not accept 0 for an active input and puts 20 or 3 in its place.
        SelectComboObject(Combo(Nm("cmWeRR", n)), 0);
        cmWeRRChange(n);
    }
    const int panelOutputs[] = {4, 2, 1, 5};
    const int transmitterOutputs[] = {6, 6, 5, 5};
    // The tables hold four functions, so the second limit keeps the index inside them; further
    // outputs would keep their function.
    for (int n = 1; n <= DeviceCounts.Outputs && n <= 4; ++n) {
        SelectComboObject(Combo(Nm("cmWyRo", n)),
                          panel ? panelOutputs[n - 1] : transmitterOutputs[n - 1]);
        ApplyOutputFunction(n);
        OnControlChange(W(Nm("cmWyRo", n)));
    }
}

void TFDevice::ResetDependentLists() {
    QCheckBox* safety = Check(QStringLiteral("cbBezZabezp"));
    safety->setChecked(false);
    // setChecked() does not emit clicked(), so the handler is called directly.
    cbBezZabezpClick();
    // With full lists any stored value finds its item, whatever mode is set at this moment.
    // RefreshDependentControls narrows them again.
    RefillReactionCombos(true);
    FillInputKindCombos(QLatin1Char('*'));
    FillOutputFunctionCombos(true);
    SetConfigValid(false);
    LooseSpinRanges(LooseRangeSpins());
}

void TFDevice::RefreshDependentControls() {
    QCheckBox* sn = Check(QStringLiteral("cbSN"));
    sn->setVisible(ExtendedReport);
    if (!ExtendedReport) sn->setChecked(false);
    cbUzyjAPN2Click();
    UpdateTestSettings();
    const struct {
        const char *Numbers, *Code, *Check, *Button;
    } power[] = {{"edSBNumVA", "edSBKodLong4", "cbAV", "bbAV"},
                 {"edSBNumVP", "edSBKodLong5", "cbPV", "bbPV"},
                 {"edSBNum230A", "edSBKodLong2", "cbA230", "bbA230"},
                 {"edSBNum230P", "edSBKodLong3", "cbP230", "bbP230"}};
    for (const auto& p : power)
        Lists().Refresh(Edit(QLatin1String(p.Numbers)), Edit(QLatin1String(p.Code)),
                        Check(QLatin1String(p.Check)), Button(QLatin1String(p.Button)));
    Lists().Refresh(Edit(QStringLiteral("edSBNumTest")), nullptr, nullptr,
                    Button(QStringLiteral("bbTest")));
    for (const auto& p : power)
        Lists().ApplySwitch(Check(QLatin1String(p.Check)), Button(QLatin1String(p.Button)),
                            Edit(QLatin1String(p.Numbers)), Edit(QLatin1String(p.Code)));
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        // The number lists are refreshed before the row rules run, since those rules can untick
        // the switches and clear the numbers.
        Lists().Refresh(Edit(Nm("edSBNumA", n)), Edit(Nm("edSBLongWeA", n)), Check(Nm("cbWeA", n)),
                        Button(Nm("bbWeA", n)));
        Lists().Refresh(Edit(Nm("edSBNumP", n)), Edit(Nm("edSBLongWeP", n)), Check(Nm("cbWeP", n)),
                        Button(Nm("bbWeP", n)));
        UpdateInputControls(n);
    }
    // Waits until all input rows are done, as it counts the kinds across them.
    RefreshArmingKinds();
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        Lists().Refresh(Edit(Nm("edSBNWyA", n)), Edit(Nm("edSBLongWyA", n)), Check(Nm("cbWyA", n)),
                        Button(Nm("bbWyA", n)));
        Lists().Refresh(Edit(Nm("edSBNWyP", n)), Edit(Nm("edSBLongWyP", n)), Check(Nm("cbWyP", n)),
                        Button(Nm("bbWyP", n)));
        Lists().Refresh(Edit(Nm("edWyNum", n)), nullptr, nullptr, Button(Nm("bbWyNum", n)));
        ApplyOutputFunction(n);
    }
    ApplyMediumLayout();
    TestMinimumRules();
    rgModeClick();
    rgTrybKomClick();
    OnDownloadChange();
    UpdateMandatoryMarks();
    // Counterpart of LooseSpinRanges in ResetDependentLists. It stands at the end because the
    // rules above can still change spin values and minimums; the callback tells whether the data
    // holds the value now in the spin.
    RestoreSpinRanges(LooseRangeSpins(), [](const TSpinEdit* Spin) {
        return DataRecHolds(Spin->objectName(), static_cast<int64_t>(Spin->Value()));
    });
}

void TFDevice::UpdateMandatoryMarks() {
    ShowMandatoryMarks(this, "mk");
    // Has to follow ShowMandatoryMarks: the account and PIN fields with their marks stay shown and
    // enabled whatever that call decided.
    for (const char* n : {"edKonto", "mkKonto", "edPIN", "mkPIN"}) {
        W(QLatin1String(n))->setEnabled(true);
        W(QLatin1String(n))->setVisible(true);
    }
}

// ---- change handlers ------------------------------------------------------------------------

void TFDevice::cmWeRoChange(int I) {
    // UpdateInputControls changes combos itself, and the signals from those changes stop here.
    if (IsUpdating() || InLineUpdate) return;
    UpdateInputControls(I);
    // A new kind on one row can add or remove arming kinds on the others; a new reaction cannot,
    // so cmWeRRChange has no such step.
    RefreshArmingKinds();
    OnControlChange(W(Nm("cmWeRo", I)));
}

void TFDevice::cmWeRRChange(int I) {
    if (IsUpdating() || InLineUpdate) return;
    UpdateInputControls(I);
    OnControlChange(W(Nm("cmWeRR", I)));
}

void TFDevice::cbWeReportClick(int I, bool Alarm) {
    if (IsUpdating() || InLineUpdate) return;
    QCheckBox* box = Check(Nm(Alarm ? "cbWeA" : "cbWeP", I));
    QCheckBox* other = Check(Nm(Alarm ? "cbWeP" : "cbWeA", I));
    // The last switch of a row with a reaction cannot be turned off. The box just clicked is
    // ticked again; without this, UpdateInputControls would tick the alarm switch even when the
    // other one was clicked.
    if (!box->isChecked() && !other->isChecked() && ComboObject(Combo(Nm("cmWeRR", I))) != 0)
        box->setChecked(true);
    UpdateInputControls(I);
    OnControlChange(box);
}

// ---- page checks ----------------------------------------------------------------------------

bool TFDevice::CheckMandatoryFields() {
    QWidget* failed = FirstEmptyMandatoryField(IsGprsMode(), EmptyAddress);
    // Leaving the page: the frame shows the message, the field takes the focus.
    if (failed && PageControl->currentWidget() == tsParams) failed->setFocus();
    return !failed;
}

namespace {

// One checked report: its code when the path sends one, else its numbers when it calls or
// texts.
bool ReportFieldsFail(const TReaction& R, const QCheckBox* Check, QLineEdit* Code,
                      const QLineEdit* Numbers, QPushButton* Button) {
    if (!Check->isChecked()) return false;
    if (R.Gprs || R.Sms)
        if (ShowInvalidControl(Blank(Code), Code, QStringLiteral("Puste pole kodu!"))) return true;
    // The button is named as the failing control, not the numbers field.
    if (R.Sms || R.Clip)
        return ShowInvalidControl(Blank(Numbers), Button,
                                  QStringLiteral("Brak przypisanych numerów telefonów!"));
    return false;
}

} // namespace

bool TFDevice::CheckInputsOutputs() {
    // Inputs and outputs pass through the same checks, differing in control names and message. The
    // walk stops at the first failure, so one message appears at a time.
    const struct {
        const char *Reaction, *A, *P, *CodeA, *CodeP, *NumA, *NumP, *ButtonA, *ButtonP, *Message;
        int Count;
    } rows[] = {
        {"cmWeRR", "cbWeA", "cbWeP", "edSBLongWeA", "edSBLongWeP", "edSBNumA", "edSBNumP", "bbWeA",
         "bbWeP", "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia.",
         DeviceCounts.Inputs},
        {"cmWyRR", "cbWyA", "cbWyP", "edSBLongWyA", "edSBLongWyP", "edSBNWyA", "edSBNWyP", "bbWyA",
         "bbWyP", "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wyjścia.",
         DeviceCounts.Outputs}};
    for (const auto& r : rows) {
        for (int n = 1; n <= r.Count; ++n) {
            QComboBox* reaction = Combo(Nm(r.Reaction, n));
            const TReaction d = DecodeReaction(ComboObject(reaction));
            const bool a = Check(Nm(r.A, n))->isChecked(), p = Check(Nm(r.P, n))->isChecked();
            // A reaction that uses some path needs at least one of the two switches, else there
            // would be nothing to report.
            if (ShowInvalidControl((d.Gprs || d.Clip || d.Sms) && !a && !p, reaction,
                                   QString::fromUtf8(r.Message)))
                return false;
            if (ReportFieldsFail(d, Check(Nm(r.A, n)), Edit(Nm(r.CodeA, n)), Edit(Nm(r.NumA, n)),
                                 Button(Nm(r.ButtonA, n))) ||
                ReportFieldsFail(d, Check(Nm(r.P, n)), Edit(Nm(r.CodeP, n)), Edit(Nm(r.NumP, n)),
                                 Button(Nm(r.ButtonP, n))))
                return false;
            // Allowed numbers exist for outputs alone. ApplyOutputFunction shows the button for
            // functions 6 and 7, so its visibility tells whether they are required.
            if (QLatin1String(r.Reaction) == u"cmWyRR") {
                QPushButton* allowed = Button(Nm("bbWyNum", n));
                if (ShowInvalidControl(OwnVisible(allowed) && Blank(Edit(Nm("edWyNum", n))),
                                       allowed,
                                       QStringLiteral("Brak przypisanych numerów telefonów!")))
                    return false;
            }
        }
    }
    return true;
}

bool TFDevice::CheckOtherSettings() {
    const QString emptyCode = QStringLiteral("Puste pole kodu!");
    const QString noNumbers = QStringLiteral("Brak przypisanych numerów telefonów!");
    if (!CheckTestSettings(Edit(QStringLiteral("edSBKod8")), Button(QStringLiteral("bbTest")),
                           Edit(QStringLiteral("edSBNumTest"))))
        return false;
    for (const char* n : {"edSBKodLong2", "edSBKodLong3", "edSBKodLong4", "edSBKodLong5"}) {
        QLineEdit* code = Edit(QLatin1String(n));
        // The enabled flag decides whether a code is required, so a report that is switched off
        // may stay empty.
        if (ShowInvalidControl(OwnEnabled(code) && Blank(code), code, emptyCode)) return false;
    }
    const std::pair<const char*, const char*> power[] = {{"bbAV", "edSBNumVA"},
                                                         {"bbPV", "edSBNumVP"},
                                                         {"bbA230", "edSBNum230A"},
                                                         {"bbP230", "edSBNum230P"}};
    for (const auto& [button, numbers] : power) {
        QPushButton* b = Button(QLatin1String(button));
        if (ShowInvalidControl(OwnEnabled(b) && Edit(QLatin1String(numbers))->text().isEmpty(), b,
                               noNumbers))
            return false;
    }
    return true;
}
