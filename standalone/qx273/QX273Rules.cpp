// The QX273 rules: what the medium, the reactions, the report switches and the test settings
// enable, hide and fill, and the checks made when a page is left or a file saved.
#include "standalone/qx273/QX273Form.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "platform/Components.h"
#include "platform/ExitHandler.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/DefsBuilder.h"
#include "standalone/common/EditorKeyFilters.h"
#include "standalone/common/ListNumbers.h"
#include "standalone/common/PageLayout.h"
#include "standalone/common/ReportRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Control names are put together at run time, Nm("edWePob", 8) giving "edWePob8", so the compiler
// does not notice a renamed control.
QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

// Clearing the combo loses its selection, so the caller has to select again afterwards. Each item
// carries its option value, which identifies the choice whatever its position in the list.
void FillOptions(QComboBox* Combo, const TDeviceOptions& Options) {
    Combo->clear();
    for (const TDeviceOption& o : Options)
        AddComboItem(Combo, QString::fromUtf8(o.Text), o.Value);
}

// Help text for GPRS mode, handed to ApplyModeHints together with TestHintGsm. Both texts spell
// out the same limits, 0 - 999 hours, 0 - 59 minutes and CLIP lengths of 30, 60 and 90 s, so a
// changed limit has to be corrected in both.
const char* const TestHintGprs =
    "Konfiguracja testów urządzenia polega na ustaleniu:\r\r· w jaki sposób ma być wysłany test. "
    "Ustalenia następują osobno dla transmisji GPRS i  osobno dla CLIP/SMS. Pozostawienie "
    "reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu "
    "oraz uniemożliwia ich konfigurację. Sposób zadziałania kombinacji GPRS/ CLIP/SMS  jest "
    "analogiczny jak dla linii wejściowych. W przypadku wyboru reakcji powiązanej z wysłaniem "
    "wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie.\r\r· "
    "interwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do "
    "stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 "
    "godz. i 0 - 59 min i osobno definiuje się go dla trybu GPRS i CLIP/SMS.\r\r· długości "
    "\"CLIPa\", czyli czasu próby dodzwonienia się do stacji monitorującej:\r\r - krótki: maks. "
    "czas trwania próby dodzwonienia się = 30 s\r\r - średni: maks. czas trwania próby "
    "dodzwonienia się = 60 s\r\r - długi: maks czas trwania próby dodzwonienia się = 90 s";
// The text for the other mode, which describes a single test interval where TestHintGprs describes
// one for GPRS and one for CLIP/SMS.
const char* const TestHintGsm =
    "Konfiguracja testów urządzenia polega na ustaleniu:\r\r·\tw jaki sposób ma być wysłany "
    "test. Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie "
    "dla danego trybu oraz uniemożliwia ich konfigurację.W przypadku wyboru reakcji powiązanej z "
    "wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to "
    "zdarzenie.\r\r·\tinterwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle "
    "informację o do stacji monitorującej o swojej sprawności. Interwał może być ustawiony w "
    "przedziale, 0 - 999 godz. i 0 - 59 min\r\r·\tdługości \"CLIPa\", czyli czasu próby "
    "dodzwonienia się do stacji monitorującej:\r\r- krótki: max czas trwania próby dodzwonienia "
    "się = 30 s\r\r- średni: max czas trwania próby dodzwonienia się = 60 s\r\r- długi: max czas "
    "trwania próby dodzwonienia się = 90 s";

} // namespace

// ---- values ---------------------------------------------------------------------------------

bool TFDevice::IsGprsMode() const {
    // The mode is read from the radio group at each call and not cached, so a rule run right after
    // a click already sees the new choice.
    return GprsModeChosen(Radio(QStringLiteral("rgTrybKom")));
}

// Decodes the value stored with the selected item and not its index, because the position of a
// reaction depends on which option list RefillReactionCombos has loaded. A combo with no selection
// is decoded as value 0.
TReaction TFDevice::InputReaction(int I) const {
    const QComboBox* c = Combo(Nm("cmWeRR", I));
    return DecodeReaction(
        c->currentIndex() < 0 ? 0 : static_cast<int>(ComboObject(c, c->currentIndex())));
}

// Supplies the DefaultValues table to the free function of the same name. The leading :: is
// required, since the member hides that function inside the class.
void TFDevice::ApplyDefaultText(QLineEdit* Edit) {
    ::ApplyDefaultText(Edit, DefaultValues);
}

// ---- inputs ---------------------------------------------------------------------------------

void TFDevice::RefillReactionCombos(bool Full) {
    // Each combo's value is remembered, the list replaced and the value looked up again. Full
    // forces the GPRS list whatever the mode.
    for (int n = 1; n <= 8; ++n) {
        QComboBox* c = Combo(Nm("cmWeRR", n));
        // -1 stands for no selection, which keeps it apart from an option whose value is 0.
        const int value =
            c->currentIndex() < 0 ? -1 : static_cast<int>(ComboObject(c, c->currentIndex()));
        FillOptions(c, Full || IsGprsMode() ? GprsReportModes : GsmReportModes);
        // A value that the new list does not offer leaves the combo unselected, and InputReaction
        // then reads 0. Without this reset the combo could show a reaction that nobody chose.
        if (value < 0 || !SelectComboObject(c, value)) c->setCurrentIndex(-1);
        // The reaction may just have been lost, so the switches, codes and numbers of the line
        // have to be brought into step with it.
        UpdateInputLine(n);
    }
}

// The alarm button of input 6 is named "V6" and not "bbAlarm6", so code that needs an alarm button
// has to come through here and not build the name itself.
QPushButton* TFDevice::AlarmButton(int I) const {
    return Button(I == 6 ? QStringLiteral("V6") : Nm("bbAlarm", I));
}

// Applies the reaction to one report, alarm or restore. The code is needed for GPRS and SMS, the
// numbers for CLIP and SMS. With the switch on, a reaction of CLIP alone therefore enables the
// numbers and leaves the code disabled, while SMS enables both.
void TFDevice::UpdateReport(const TReaction& R, bool Active, QCheckBox* Switch, QLineEdit* Code,
                            QPushButton* Numbers, QLineEdit* NumbersEdit) {
    Switch->setEnabled(Active);
    // The switch is settled first because the lines below read isChecked(). Clearing it later
    // would leave the code and the numbers enabled for an inactive input.
    if (!Active) Switch->setChecked(false);
    Code->setEnabled((R.Gprs || R.Sms) && Switch->isChecked());
    ApplyDefaultText(Code);
    Numbers->setEnabled((R.Clip || R.Sms) && Switch->isChecked());
    NumbersEdit->setEnabled(Numbers->isEnabled());
    // Numbers that the reaction or the switch no longer allows are dropped, not just greyed out.
    // isEnabled() gives the effective state, so a disabled parent counts as well.
    if (!Numbers->isEnabled()) Lists().ClearNumbers(NumbersEdit, Numbers);
}

void TFDevice::UpdateInputLine(int I) {
    const TReaction r = InputReaction(I);
    const bool active = r.Gprs || r.Clip || r.Sms;
    QPushButton* alarm = AlarmButton(I);
    QPushButton* restore = Button(Nm("bbPowrot", I));
    UpdateReport(r, active, Check(Nm("cbAlarm", I)), Edit(Nm("edSBLongWeA", I)), alarm,
                 Edit(Nm("edSBNumA", I)));
    UpdateReport(r, active, Check(Nm("cbPowrot", I)), Edit(Nm("edSBLongWeP", I)), restore,
                 Edit(Nm("edSBNumP", I)));
    // Has to follow both UpdateReport calls, which set the button states that are passed on here.
    Lists().SetUsed(TListNumbers::KeyOf(Edit(Nm("edSBNumA", I))), alarm->isEnabled());
    Lists().SetUsed(TListNumbers::KeyOf(Edit(Nm("edSBNumP", I))), restore->isEnabled());
    for (const char* f : {"edWeOpis", "cmWeTyp", "edWePob"})
        W(Nm(f, I))->setEnabled(active);
    // The trigger count has a second condition: cbBezZabezp locks it even on an active input. That
    // is why cbBezZabezpClick runs this method for the eight inputs.
    W(Nm("edWeWyz", I))->setEnabled(active && !Check(QStringLiteral("cbBezZabezp"))->isChecked());
    // The CLIP length in the test settings depends on the inputs' reactions, so a change on one
    // line can enable or disable it. During an update this is skipped, and
    // RefreshDependentControls makes the call itself.
    if (!IsUpdating()) UpdateTestSettings();
}

// While the form is being updated the dependent controls are left alone, but the change is still
// passed on to OnControlChange.
void TFDevice::cmWeRRChange(int I) {
    if (!IsUpdating()) UpdateInputLine(I);
    OnControlChange(W(Nm("cmWeRR", I)));
}

// Both switches of a line lead to the same recalculation. Alarm just decides which of the two is
// reported as changed.
void TFDevice::cbReportClick(int I, bool Alarm) {
    if (!IsUpdating()) UpdateInputLine(I);
    OnControlChange(W(Nm(Alarm ? "cbAlarm" : "cbPowrot", I)));
}

// ---- tests ----------------------------------------------------------------------------------

void TFDevice::UpdateTestSettings() {
    // The states are worked out from the top down: mode, GPRS test, phone test, then the fields
    // that depend on them. UpdateInputLine, the mode click and the test controls all lead here.
    const bool gprs = IsGprsMode();
    QComboBox* gprsTest = Combo(QStringLiteral("cmRodzPowGPRS"));
    // Outside GPRS mode the choice is put back to the first entry, not merely disabled, so no GPRS
    // test stays selected unseen.
    if (!gprs) gprsTest->setCurrentIndex(0);
    gprsTest->setEnabled(gprs);
    const bool gprsOn = gprs && gprsTest->currentIndex() > 0;
    W(QStringLiteral("gbTestGPRS"))->setEnabled(gprsOn);
    const int path = Combo(QStringLiteral("cmRodzPow"))->currentIndex();
    // The index of cmRodzPow covers the combinations: 1 is CLIP alone, 2 and 3 are CLIP with SMS,
    // 4 and above are SMS alone. Index 0 or no selection turns both off.
    const bool smsOn = path >= 2;
    const bool clipOn = path >= 1 && path <= 3;
    const bool phoneOn = smsOn || clipOn;
    const bool ring = Check(QStringLiteral("cbTestOnRing"))->isChecked();
    W(QStringLiteral("edHBGodz"))->setEnabled(phoneOn);
    W(QStringLiteral("edHBMin"))->setEnabled(phoneOn);
    QPushButton* test = Button(QStringLiteral("bbTest"));
    // The test numbers are needed for a test on ringing too, so cbTestOnRing keeps the button
    // enabled even when no periodic phone test is chosen. With neither, the numbers are cleared.
    test->setEnabled(phoneOn || ring);
    if (!test->isEnabled()) Lists().ClearNumbers(Edit(QStringLiteral("edSBNumTest")), test);
    TSpinEdit* minutes = Spin(QStringLiteral("edHBMin"));
    // edHBGodzChange raises the minimum to 1 when the hours are 0, and a value below it is lifted
    // here, so 0 h 0 min becomes 0 h 1 min.
    if (minutes->Value() < SpinRangeMin(minutes)) minutes->SetValue(SpinRangeMin(minutes));
    W(QStringLiteral("gbTest"))->setEnabled(phoneOn || ring);
    W(QStringLiteral("edHBGodzGPRS"))->setEnabled(gprsOn);
    W(QStringLiteral("edHBMinGPRS"))->setEnabled(gprsOn);
    W(QStringLiteral("edSBKod8"))->setEnabled(smsOn);
    // The CLIP length matters for a CLIP test, for a test on ringing when no other test is chosen,
    // or when some input reacts with CLIP. With an SMS test (index 4) and ringing ticked, the
    // first two fail and the inputs decide. The loop ends at the first input that has CLIP.
    bool clipLength = clipOn || (!gprsOn && !phoneOn && ring);
    for (int n = 1; n <= 8 && !clipLength; ++n)
        clipLength = InputReaction(n).Clip;
    W(QStringLiteral("cmDlugoscCLIP"))->setEnabled(clipLength);
    ApplyDefaultText(Edit(QStringLiteral("edSBKod8")));
}

// Runs on a click and also from RefreshDependentControls, so it sets up everything from the
// current mode and does not rely on the previous one.
void TFDevice::rgTrybKomClick() {
    const bool gprs = IsGprsMode();
    RefillReactionCombos(false);
    ApplyModeHints(this, gprs,
                   {"gbSBTestAkt",
                    TestHintGprs,
                    TestHintGsm,
                    8,
                    {"gbTestGPRS", "gbDownloading", "gbGPRS", "paGPRS"}});
    PageLayout::ShowWithLabel(W(QStringLiteral("cmRodzPowGPRS")), gprs);
    // PrintPowerReportsTable takes its column heading from this label, so the text set here also
    // appears in the printout.
    findChild<QLabel*>(QStringLiteral("laSBNumV"))
        ->setText(gprs ? QStringLiteral("GPRS/SMS") : QStringLiteral("SMS"));
    TRadioGroup* mode = Radio(QStringLiteral("rgTrybKom"));
    laTrybKomDesc->setText(ChosenText(mode));
    // During an update the captions and lists above are still adjusted, but no change is reported.
    // RefreshDependentControls calls UpdateTestSettings itself right afterwards.
    if (IsUpdating()) return;
    UpdateTestSettings();
    OnControlChange(mode);
}

// Shared by cmRodzPow, cmRodzPowGPRS and cbTestOnRing, with Sender telling OnControlChange which
// of them was used.
void TFDevice::cbTestChange(QWidget* Sender) {
    UpdateTestSettings();
    OnControlChange(Sender);
}

// Keeps the interval from being zero: at 0 hours the minutes start at 1, and from 1 hour upwards 0
// minutes is allowed. The GPRS and the phone interval follow the same rule with their own pair of
// fields.
void TFDevice::edHBGodzChange(bool Gprs) {
    const TSpinEdit* hours =
        Spin(Gprs ? QStringLiteral("edHBGodzGPRS") : QStringLiteral("edHBGodz"));
    SetSpinMinimum(Spin(Gprs ? QStringLiteral("edHBMinGPRS") : QStringLiteral("edHBMin")),
                   hours->Value() == 0 ? 1 : 0);
}

// edMaxSMS may not be lower than the largest trigger count. With counts of 3, 10 and otherwise 0
// its minimum becomes 10, and a value of 5 is raised to 10. When all counts are 0 the minimum is
// still 1.
void TFDevice::edWeWyzChange() {
    int most = 0;
    for (int n = 1; n <= 8; ++n)
        most = std::max(most, static_cast<int>(Spin(Nm("edWeWyz", n))->Value()));
    TSpinEdit* max = Spin(QStringLiteral("edMaxSMS"));
    SetSpinMinimum(max, std::max(most, 1));
    if (max->Value() < most) max->SetValue(most);
}

// ---- other settings -------------------------------------------------------------------------

void TFDevice::cbBezZabezpClick() {
    // Ticking sets the eight trigger counts to 0, and unticking brings back the factory numbers,
    // not the values that were there before the tick.
    const bool on = Check(QStringLiteral("cbBezZabezp"))->isChecked();
    ApplyProtections(this, on, FactoryNumber);
    for (int n = 1; n <= 8; ++n) {
        TSpinEdit* s = Spin(Nm("edWeWyz", n));
        s->SetValue(on ? 0 : FactoryNumber(s->objectName()));
        // Enables or locks edWeWyz again, since that state depends on the switch just read.
        UpdateInputLine(n);
    }
}

void TFDevice::cbUzyjAPN2Click() {
    W(QStringLiteral("paAPN2"))->setVisible(Check(QStringLiteral("cbUzyjAPN2"))->isChecked());
}

void TFDevice::OnDownloadChange() {
    // The port is needed as soon as either choice is above 0, the two addresses when cln is above
    // 0 or srv is 2. With cln 0 and srv 1 the port is therefore enabled while both addresses stay
    // disabled.
    const int cln = Radio(QStringLiteral("rbAccessCln"))->ItemIndex();
    const int srv = Radio(QStringLiteral("rbAccessSrv"))->ItemIndex();
    const bool users = cln > 0 || srv == 2;
    W(QStringLiteral("edUser1IP"))->setEnabled(users);
    W(QStringLiteral("edUser2IP"))->setEnabled(users);
    W(QStringLiteral("edUser1Port"))->setEnabled(cln > 0 || srv > 0);
    UpdateMandatoryMarks();
}

void TFDevice::PowerReportClick(bool Alarm) {
    // Alarm and restore follow the same switch rule, each with its own switch, button, numbers and
    // code.
    if (Alarm)
        Lists().ApplySwitch(Check(QStringLiteral("cbAlarmV")), Button(QStringLiteral("bbAlarmV")),
                            Edit(QStringLiteral("edSBNumVA")),
                            Edit(QStringLiteral("edSBKodLong4")));
    else
        Lists().ApplySwitch(Check(QStringLiteral("cbPowrotV")), Button(QStringLiteral("bbPowrotV")),
                            Edit(QStringLiteral("edSBNumVP")),
                            Edit(QStringLiteral("edSBKodLong5")));
}

void TFDevice::cmWyMonoBiChange(int I) {
    const QComboBox* kind = Combo(Nm("cmWyMonoBi", I));
    // The time is shown for index 0 alone, so a bistable output and an empty selection both hide
    // it. A hidden combo hides its time as well.
    W(Nm("edWyCzas", I))->setVisible(!kind->isHidden() && kind->currentIndex() == 0);
}

void TFDevice::UpdateMandatoryMarks() {
    ShowMandatoryMarks(this, "mk", {"edUser1IP"});
}

void TFDevice::ResetDependentLists() {
    UpdateMandatoryMarks();
    // setChecked() does not emit clicked, so cbBezZabezpClick does not run and the trigger counts
    // keep their values.
    Check(QStringLiteral("cbBezZabezp"))->setChecked(false);
    // true loads the GPRS list whatever the mode. The list that fits the mode comes with
    // rgTrybKomClick, which RefreshDependentControls calls.
    RefillReactionCombos(true);
}

void TFDevice::RefreshDependentControls() {
    // Setting values from code does not fire the click handlers, so the rules are applied here one
    // after another. The number lists come first, because the rules after them may clear numbers.
    // An entry without a switch name passes a null switch.
    for (const TReportList& l : m_reportLists)
        Lists().Refresh(Edit(l.Numbers), Edit(l.Code), l.Check.isEmpty() ? nullptr : Check(l.Check),
                        Button(l.Button));
    rgTrybKomClick();
    cbUzyjAPN2Click();
    // Needed although rgTrybKomClick has just run, because that method returns before this step
    // while the form is updating.
    UpdateTestSettings();
    for (int n = 1; n <= 4; ++n)
        cmWyMonoBiChange(n);
    PowerReportClick(true);
    PowerReportClick(false);
    edWeWyzChange();
    edHBGodzChange(true);
    edHBGodzChange(false);
    OnDownloadChange();
}

// ---- page checks ----------------------------------------------------------------------------

bool TFDevice::ComplainAt(bool Failed, QWidget* Control, const QString& Message) {
    // A passed check returns false without touching the form, so callers can chain checks and stop
    // at the first one that returns true.
    if (!Failed) return false;
    // The check runs from any page (a save): the control's page comes to the front.
    for (QWidget* w = Control; w; w = w->parentWidget())
        if (w->parentWidget() == PageControl) {
            if (PageControl->currentWidget() != w) SelectPage(w);
            break;
        }
    return ShowInvalidControl(true, Control, Message);
}

bool TFDevice::CheckMandatoryFields() {
    // Gives just a yes or no and shows no message. The address, the APN name, a non-zero local
    // port and the account are demanded in GPRS mode, the PIN in both modes.
    const bool gprs = IsGprsMode();
    bool ok = true;
    if (gprs) {
        ok = !EmptyAddress(Edit(QStringLiteral("edRemoteIP1"))) &&
             !Blank(Edit(QStringLiteral("edNazwaAPN1"))) &&
             Spin(QStringLiteral("edLocalPort"))->Value() != 0;
        // The second APN counts when its switch is on, and it is looked at once the first has
        // passed.
        if (ok && Check(QStringLiteral("cbUzyjAPN2"))->isChecked())
            ok = !EmptyAddress(Edit(QStringLiteral("edRemoteIP2"))) &&
                 !Blank(Edit(QStringLiteral("edNazwaAPN2")));
    }
    const QString pin = Edit(QStringLiteral("edPIN"))->text();
    // A PIN with a space anywhere is refused, so "12 4" fails just like an empty one.
    return ok && !pin.isEmpty() && !pin.contains(QLatin1Char(' ')) &&
           (!gprs || !Blank(Edit(QStringLiteral("edKonto"))));
}

bool TFDevice::CheckInputsOutputs() {
    const QString emptyCode = QStringLiteral("Puste pole kodu!");
    const QString noNumbers = QStringLiteral("Brak przypisanych numerów telefonów!");
    QLineEdit* testCode = Edit(QStringLiteral("edSBKod8"));
    // The OwnEnabled test lets a field that the rules have switched off stay blank. The checks
    // below use it in the same way.
    if (ComplainAt(OwnEnabled(testCode) && Blank(testCode), testCode, emptyCode)) return false;
    QPushButton* test = Button(QStringLiteral("bbTest"));
    if (ComplainAt(OwnEnabled(test) && Blank(Edit(QStringLiteral("edSBNumTest"))), test, noNumbers))
        return false;
    for (const char* n : {"edSBKodLong4", "edSBKodLong5"}) {
        QLineEdit* code = Edit(QLatin1String(n));
        if (ComplainAt(OwnEnabled(code) && Blank(code), code, emptyCode)) return false;
    }
    // In GPRS mode the power reports may go without phone numbers. Their codes are demanded in
    // both modes by the loop above.
    if (!IsGprsMode()) {
        for (const auto& p :
             {std::pair{"bbAlarmV", "edSBNumVA"}, std::pair{"bbPowrotV", "edSBNumVP"}}) {
            QPushButton* b = Button(QLatin1String(p.first));
            if (ComplainAt(OwnEnabled(b) && Edit(QLatin1String(p.second))->text().isEmpty(), b,
                           noNumbers))
                return false;
        }
    }
    // Mirrors UpdateReport: code for GPRS or SMS, numbers for SMS or CLIP. A report that is
    // switched off passes. Missing numbers are shown at the button that edits them. Inside the
    // lambda, Button is the parameter and not the method of that name.
    const auto reportFails = [&](const TReaction& R, const QCheckBox* Switch, QLineEdit* Code,
                                 const QLineEdit* Numbers, QPushButton* Button) {
        if (!Switch->isChecked()) return false;
        // Returns at once, so a report that lacks both its code and its numbers brings up one
        // message, not two.
        if ((R.Gprs || R.Sms) && ComplainAt(Blank(Code), Code, emptyCode)) return true;
        return (R.Sms || R.Clip) && ComplainAt(Blank(Numbers), Button, noNumbers);
    };
    for (int n = 1; n <= 8; ++n) {
        const TReaction r = InputReaction(n);
        QCheckBox* alarm = Check(Nm("cbAlarm", n));
        QCheckBox* restore = Check(Nm("cbPowrot", n));
        // An input with a reaction has to report something, so at least one of its two switches
        // must be on. This comes before reportFails, which lets a report with its switch off pass.
        if (ComplainAt((r.Gprs || r.Clip || r.Sms) && !alarm->isChecked() && !restore->isChecked(),
                       W(Nm("cmWeRR", n)),
                       QStringLiteral("Brak określenia konfiguracji wyzwolenia i/lub powrotu dla "
                                      "aktywnego wejścia.")))
            return false;
        if (reportFails(r, alarm, Edit(Nm("edSBLongWeA", n)), Edit(Nm("edSBNumA", n)),
                        AlarmButton(n)) ||
            reportFails(r, restore, Edit(Nm("edSBLongWeP", n)), Edit(Nm("edSBNumP", n)),
                        Button(Nm("bbPowrot", n))))
            return false;
    }
    return true;
}

// ---- the handlers ---------------------------------------------------------------------------

void TFDevice::ConnectRules() {
    // activated and clicked come from the user and not from setCurrentIndex() or setChecked(), so
    // values set by code do not start these handlers. The lambdas take n by value because they run
    // long after the loop has ended.
    for (int n = 1; n <= 8; ++n) {
        connect(Combo(Nm("cmWeRR", n)), &QComboBox::activated, this,
                [this, n] { cmWeRRChange(n); });
        connect(Check(Nm("cbAlarm", n)), &QCheckBox::clicked, this,
                [this, n] { cbReportClick(n, true); });
        connect(Check(Nm("cbPowrot", n)), &QCheckBox::clicked, this,
                [this, n] { cbReportClick(n, false); });
        connect(AlarmButton(n), &QPushButton::clicked, this, [this, n] {
            EditEventNumbers(Edit(Nm("edSBNumA", n)), Check(Nm("cbAlarm", n))->isChecked(),
                             AlarmButton(n));
        });
        connect(Button(Nm("bbPowrot", n)), &QPushButton::clicked, this, [this, n] {
            QPushButton* b = Button(Nm("bbPowrot", n));
            EditEventNumbers(Edit(Nm("edSBNumP", n)), b->isEnabled(), b);
        });
        // A change in one count recalculates the largest of all eight, so the handler does not
        // need to know which input it came from.
        connect(Spin(Nm("edWeWyz", n)), &TSpinEdit::Changed, this, [this] { edWeWyzChange(); });
    }
    for (int n = 1; n <= 4; ++n)
        connect(Combo(Nm("cmWyMonoBi", n)), &QComboBox::activated, this,
                [this, n] { cmWyMonoBiChange(n); });
    const std::pair<const char*, const char*> power[] = {
        {"bbAlarmV", "edSBNumVA"}, {"bbPowrotV", "edSBNumVP"}, {"bbTest", "edSBNumTest"}};
    for (const auto& p : power) {
        QPushButton* b = Button(QLatin1String(p.first));
        QLineEdit* e = Edit(QLatin1String(p.second));
        // The two pointers are copied into the lambda, since b, e and the power array are gone
        // once this method returns.
        connect(b, &QPushButton::clicked, this, [this, b, e] { EditEventNumbers(e, true, b); });
    }
    connect(Check(QStringLiteral("cbAlarmV")), &QCheckBox::clicked, this,
            [this] { PowerReportClick(true); });
    connect(Check(QStringLiteral("cbPowrotV")), &QCheckBox::clicked, this,
            [this] { PowerReportClick(false); });
    for (const char* n : {"cmRodzPow", "cmRodzPowGPRS"}) {
        QComboBox* c = Combo(QLatin1String(n));
        connect(c, &QComboBox::activated, this, [this, c] { cbTestChange(c); });
    }
    QCheckBox* ring = Check(QStringLiteral("cbTestOnRing"));
    connect(ring, &QCheckBox::clicked, this, [this, ring] { cbTestChange(ring); });
    connect(Spin(QStringLiteral("edHBGodz")), &TSpinEdit::Changed, this,
            [this] { edHBGodzChange(false); });
    connect(Spin(QStringLiteral("edHBGodzGPRS")), &TSpinEdit::Changed, this,
            [this] { edHBGodzChange(true); });
    connect(Check(QStringLiteral("cbBezZabezp")), &QCheckBox::clicked, this,
            [this] { cbBezZabezpClick(); });
    // cbRoaming shares this handler, which reads cbUzyjAPN2 itself. A click on roaming therefore
    // applies the same panel state again.
    for (const char* n : {"cbUzyjAPN2", "cbRoaming"})
        connect(Check(QLatin1String(n)), &QCheckBox::clicked, this, [this] { cbUzyjAPN2Click(); });
    for (const char* n : {"rbAccessCln", "rbAccessSrv"})
        connect(Radio(QLatin1String(n)), &TRadioGroup::Clicked, this,
                [this] { OnDownloadChange(); });
    connect(Radio(QStringLiteral("rgTrybKom")), &TRadioGroup::Clicked, this,
            [this] { rgTrybKomClick(); });
    // The description is reported when the field is left, not at each key, and not while the form
    // is being updated.
    for (int n = 1; n <= 8; ++n)
        SetOnExit(W(Nm("edWeOpis", n)), [this](QWidget* Sender) {
            if (!IsUpdating()) OnControlChange(Sender);
        });
    TEditorKeyFilters filters;
    filters.Pin = Edit(QStringLiteral("edPIN"));
    filters.CipherKey = Edit(QStringLiteral("edCipherKey"));
    filters.PhoneNumbers = {Edit(QStringLiteral("edSMSCenter")), Edit(QStringLiteral("edNrTech"))};
    filters.Account = Edit(QStringLiteral("edKonto"));
    // The account of this device takes decimal digits alone, so a letter such as "A" is refused.
    filters.AccountKey = [](QChar Key) { return Key.isDigit(); };
    // Collects the 16 alarm and restore codes of the inputs. The three codes of the power reports
    // and the test are added below.
    for (int n = 1; n <= 8; ++n)
        filters.Codes << Edit(Nm("edSBLongWeA", n)) << Edit(Nm("edSBLongWeP", n));
    filters.Codes << Edit(QStringLiteral("edSBKodLong4")) << Edit(QStringLiteral("edSBKodLong5"))
                  << Edit(QStringLiteral("edSBKod8"));
    for (QWidget* w : FormComponents(this))
        if (auto* box = qobject_cast<QCheckBox*>(w)) filters.FocusColoured << box;
    // The filter set has to be complete by now. A field added to it after this call may go without
    // its key filter.
    ConnectEditorKeyFilters(*this, filters);
}
