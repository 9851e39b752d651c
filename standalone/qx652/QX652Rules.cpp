// The QX652 and QX658 rules: what the medium, the reactions, the report boxes, the test, the
// protections and the remote access enable and fill, the load's refresh and the page checks.
// "Enabled" and "visible" are the controls' own flags: the rules also run before the window
// is shown, under the update lock.
#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/EditorKeyFilters.h"
#include "standalone/common/ReportRules.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Builds the name of a numbered control: Nm("cmWeRR", 3) gives "cmWeRR3".
QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

// A number field's text "0" stands for 0.0.0.0 too.
bool EmptyNumberAddress(const QLineEdit* Edit) {
    return EmptyAddress(Edit) || Edit->text().trimmed() == u"0";
}

const char* const TestHintGprs =
    "Konfiguracja testów urządzenia polega na ustaleniu:\n\n· w jaki sposób ma być wysłany test. "
    "Ustalenia następują osobno dla transmisji GPRS i  osobno dla CLIP/SMS. Pozostawienie reakcji "
    "\"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla danego trybu oraz "
    "uniemożliwia ich konfigurację. Sposób zadziałania kombinacji GPRS/ CLIP/SMS  jest analogiczny "
    "jak dla linii wejściowych. W przypadku wyboru reakcji powiązanej z wysłaniem wiadomości SMS "
    "uaktywnia się pole do wpisania kodu określającego to zdarzenie.\n\n· interwału wysyłania "
    "testów, czyli co jaki okres czasu urządzenie wyśle informację o do stacji monitorującej o "
    "swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 godz. i 0 - 59 min i "
    "osobno definiuje się go dla trybu GPRS i CLIP/SMS.\n\n· długości \"CLIPa\", czyli czasu próby "
    "dodzwonienia się do stacji monitorującej (zakres od 15 do 255 sekund).";
const char* const TestHintGsm =
    "Konfiguracja testów urządzenia polega na ustaleniu:\n\n·\tw jaki sposób ma być wysłany test. "
    "Pozostawienie reakcji \"brak\" oznacza rezygnację z wysyłania testów przez urządzenie dla "
    "danego trybu oraz uniemożliwia ich konfigurację.W przypadku wyboru reakcji powiązanej z "
    "wysłaniem wiadomości SMS uaktywnia się pole do wpisania kodu określającego to zdarzenie."
    "\n\n·\tinterwału wysyłania testów, czyli co jaki okres czasu urządzenie wyśle informację o do "
    "stacji monitorującej o swojej sprawności. Interwał może być ustawiony w przedziale, 0 - 999 "
    "godz. i 0 - 59 min\n\n· długości \"CLIPa\", czyli czasu próby dodzwonienia się do stacji "
    "monitorującej (zakres od 15 do 255 sekund).";

} // namespace

// ---- look-ups -------------------------------------------------------------------------------

const TFDevice::TReportList* TFDevice::ReportListOf(const QString& Numbers) const {
    // A list is identified by the name of its numbers field. An unknown name gives nullptr, which
    // EnableNumbersButton tolerates; the other callers use the result directly and must pass names
    // that are in the table.
    for (const TReportList& l : m_reportLists)
        if (l.Numbers == Numbers) return &l;
    return nullptr;
}

// ---- values ---------------------------------------------------------------------------------

int TFDevice::ComboObject(const QComboBox* Combo) const {
    // No combo and no selection both count as value 0, so callers can test bits without checking
    // the index first.
    return Combo && Combo->currentIndex() >= 0
               ? static_cast<int>(::ComboObject(Combo, Combo->currentIndex()))
               : 0;
}

// Keeps the selection by its value, not its position, because the GPRS and GSM lists differ.
// Signals stay blocked, so the rules don't run on the half-filled list; the caller has to run them
// afterwards.
void TFDevice::RefillReactionCombo(QComboBox* Combo, const TDeviceOptions& Options) {
    const int index = Combo->currentIndex();
    const int64_t value = index >= 0 ? ::ComboObject(Combo, index) : -1;
    Combo->blockSignals(true);
    Combo->clear();
    for (const TDeviceOption& o : Options)
        AddComboItem(Combo, QString::fromUtf8(o.Text), o.Value);
    // A value that the new list lacks leaves the combo with nothing selected, which ComboObject
    // then reads as 0.
    if (value < 0 || !SelectComboObject(Combo, value)) Combo->setCurrentIndex(-1);
    Combo->blockSignals(false);
}

// Full gives the GPRS lists whatever the mode is. The refill sends no change signal, so each input
// line is updated here by hand; the test and dialler rules are left to the caller, as
// rgTrybKomClick does.
void TFDevice::RefillReactionCombos(bool Full) {
    const bool gprs = Full || IsGprsMode();
    for (int n = 1; n <= 4; ++n) {
        RefillReactionCombo(Combo(Nm("cmWeRR", n)), gprs ? GprsReportModes : GsmReportModes);
        UpdateInputLine(n - 1);
    }
    RefillReactionCombo(Combo(QStringLiteral("cmTestAction")),
                        gprs ? GprsReportModes : GsmReportModes);
    RefillReactionCombo(Combo(QStringLiteral("cmKomutR")),
                        gprs ? QX652::DiallerReportModesGprs : QX652::DiallerReportModesGsm);
}

void TFDevice::ApplyDefaultText(QLineEdit* Edit) {
    ::ApplyDefaultText(Edit, DefaultValues);
}

// ---- number lists switched off --------------------------------------------------------------

void TFDevice::ClearEventNumbers(const TReportList& List) {
    // A number's membership in a list is one bit of its phone book entry. With Bit 0x0004 a mask
    // of 0x0005 becomes 0x0001 and the entry is flagged as changed; entries without the bit stay
    // untouched. The text field is emptied to match.
    for (TPhoneEntry& e : PhoneBook)
        if (e.Mask & List.Bit) {
            e.Mask = static_cast<uint16_t>(e.Mask & ~List.Bit);
            e.EventsChanged = true;
        }
    if (auto* edit = qobject_cast<QLineEdit*>(Ctl(List.Numbers))) edit->clear();
}

// Switching a list off also erases it: its bit leaves every phone book entry, and enabling the
// list again does not bring the numbers back. Unknown names are ignored.
void TFDevice::EnableNumbersButton(const QString& Numbers, bool Enabled) {
    const TReportList* list = ReportListOf(Numbers);
    if (!list) return;
    Button(list->Button)->setEnabled(Enabled);
    Edit(list->Numbers)->setEnabled(Enabled);
    if (!Enabled) ClearEventNumbers(*list);
}

void TFDevice::MarkEventEntries(uint16_t Bit) {
    for (TPhoneEntry& e : PhoneBook)
        if (e.Mask & Bit) e.EventsChanged = true;
}

// ---- rules ----------------------------------------------------------------------------------

void TFDevice::UpdateInputLine(int I) {
    const int n = I + 1;
    const TReaction r = DecodeReaction(ComboObject(Combo(Nm("cmWeRR", n))));
    for (const char* part : {"A", "P"}) {
        const TReportList* list = ReportListOf(Nm((QByteArray("edSBNum") + part).constData(), n));
        QCheckBox* box = Check(list->Check);
        box->setEnabled(r.Gprs || r.Clip || r.Sms);
        // The box is cleared before its state is read below, so a line without a reaction also
        // loses its code and its numbers in the same pass.
        if (!OwnEnabled(box)) box->setChecked(false);
        QLineEdit* code = Edit(list->Code);
        // The code goes with GPRS or SMS, the numbers with CLIP or SMS. With a ticked box and a
        // reaction of CLIP alone, the code is inactive while the numbers can be edited.
        SetEditActive(code, (r.Gprs || r.Sms) && box->isChecked());
        ApplyDefaultText(code);
        EnableNumbersButton(list->Numbers, (r.Clip || r.Sms) && box->isChecked());
        // This comes after the possible clearing, which flags the entries it strips; here the
        // entries that still carry the bit are flagged too, even if their numbers are the same as
        // before.
        MarkEventEntries(list->Bit);
    }
}

void TFDevice::UpdateTestSettings() {
    const TReaction r = DecodeReaction(ComboObject(Combo(QStringLiteral("cmTestAction"))));
    const bool tel = r.Clip || r.Sms;
    for (const char* n : {"edHBGodz", "edHBMin", "gbTest"})
        W(QLatin1String(n))->setEnabled(tel);
    // Ticking cbTestOnRing keeps the test numbers even when the reaction uses neither CLIP nor
    // SMS; only when both conditions fail is the list erased.
    EnableNumbersButton(QStringLiteral("edSBNumTest"),
                        tel || Check(QStringLiteral("cbTestOnRing"))->isChecked());
    TSpinEdit* hours = Spin(QStringLiteral("edHBGodzGPRS"));
    TSpinEdit* minutes = Spin(QStringLiteral("edHBMinGPRS"));
    // Disabled hours with 0:00 is the state the non-GPRS branch below leaves behind, so the
    // factory interval is put back for a return to GPRS. The test needs the old enabled flag and
    // must stay ahead of setEnabled; if GPRS is still off, the zeros are written again below.
    if (!OwnEnabled(hours) && hours->Value() == 0 && minutes->Value() == 0) {
        hours->SetValue(FactoryNumber(hours->objectName()));
        minutes->SetValue(FactoryNumber(minutes->objectName()));
    }
    hours->setEnabled(r.Gprs);
    // The minimum of the minutes depends on the enabled flag just set. With the hours disabled it
    // drops to 0, so the zero written below is within range.
    edHBGodzGPRSChange();
    if (!r.Gprs) {
        edHBGodzGPRSChange();
        hours->SetValue(0);
        minutes->SetValue(0);
    }
    minutes->setEnabled(r.Gprs);
    // Unlike the input lines, the test code is active for SMS only; GPRS alone does not open it.
    SetEditActive(Edit(QStringLiteral("edSBKod8")), r.Sms);
    Ctl(QStringLiteral("edDlugoscCLIP"))->setEnabled(r.Clip);
    ApplyDefaultText(Edit(QStringLiteral("edSBKod8")));
}

void TFDevice::UpdatePowerReport(const QString& Numbers) {
    // There is no reaction to consult here: the report's box alone decides on both the code and
    // the numbers, and unticking it erases the list.
    const TReportList* list = ReportListOf(Numbers);
    const bool on = Check(list->Check)->isChecked();
    QLineEdit* code = Edit(list->Code);
    SetEditActive(code, on);
    ApplyDefaultText(code);
    EnableNumbersButton(list->Numbers, on);
}

QStringList TFDevice::PowerReportLists() const {
    // The one place where the mains switch picks the reports: two lists without it, four with it.
    // Printout, signal connections, refresh and page checks all go through this list.
    QStringList lists{QStringLiteral("edSBNumVA"), QStringLiteral("edSBNumVP")};
    if (Switches.MainsReports)
        lists << QStringLiteral("edSBNumA230") << QStringLiteral("edSBNumP230");
    return lists;
}

// Power reports come first, then test and dialler, then the activation and return lists of each
// input in turn: 14 names with mains reports, 12 without.
QStringList TFDevice::RebuildOrder() const {
    QStringList lists = PowerReportLists();
    lists << QStringLiteral("edSBNumTest") << QStringLiteral("edSBNumMonit");
    for (int n = 1; n <= 4; ++n)
        lists << Nm("edSBNumA", n) << Nm("edSBNumP", n);
    return lists;
}

// Bit 4 of the reaction value opens the dialler numbers. Both defaults set by LeavePage have it: 4
// itself, and 20, which is 16 + 4. No selection reads as 0 and erases the list.
void TFDevice::UpdateDiallerLine() {
    EnableNumbersButton(QStringLiteral("edSBNumMonit"),
                        (ComboObject(Combo(QStringLiteral("cmKomutR"))) & 4) != 0);
}

void TFDevice::cbBezZabezpClick() {
    // Ticking sets the four trigger counts to 0. Unticking gives them their factory values, so
    // counts the user had entered before are not restored.
    const bool on = Check(QStringLiteral("cbBezZabezp"))->isChecked();
    ApplyProtections(this, on, FactoryNumber);
    for (int n = 1; n <= 4; ++n) {
        TSpinEdit* s = Spin(Nm("edWeWyz", n));
        s->SetValue(on ? 0 : FactoryNumber(s->objectName()));
    }
    for (int i = 0; i < 4; ++i)
        UpdateInputLine(i);
}

void TFDevice::OnDownloadChange() {
    const int cln = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rbAccessCln")))->ItemIndex();
    const int srv = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rbAccessSrv")))->ItemIndex();
    // The addresses need cln above 0 or srv at 2, while the port opens with either above 0. With
    // cln 0 and srv 1 the port can be edited, but the addresses are disabled and their mark is
    // hidden.
    const bool addresses = cln > 0 || srv == 2;
    Ctl(QStringLiteral("edUser1IP"))->setEnabled(addresses);
    Ctl(QStringLiteral("edUser2IP"))->setEnabled(addresses);
    W(QStringLiteral("shUser1IP"))->setVisible(addresses);
    Ctl(QStringLiteral("edUser1Port"))->setEnabled(cln > 0 || srv > 0);
}

void TFDevice::UpdateMandatoryMarks() {
    ShowMandatoryMarks(this, "sh");
}

void TFDevice::cbUzyjAPN2Click() {
    Ctl(QStringLiteral("paAPN2"))->setVisible(Check(QStringLiteral("cbUzyjAPN2"))->isChecked());
}

void TFDevice::rgTrybKomClick() {
    const bool gprs = IsGprsMode();
    // The refill comes first, because UpdateTestSettings and UpdateDiallerLine below read the
    // combos it may have changed. A reaction missing from the new mode's list is dropped here, and
    // the lists depending on it are erased by those rules.
    RefillReactionCombos(false);
    ApplyModeHints(
        this, gprs,
        {"gbSBTestAkt", TestHintGprs, TestHintGsm, 4, {"paGPRS", "gbDownloading", "gbTestGPRS"}});
    const QString numbersTitle = gprs ? QStringLiteral("GPRS/SMS") : QStringLiteral("SMS");
    if (auto* label = findChild<QLabel*>(QStringLiteral("laSBNumV"))) label->setText(numbersTitle);
    auto* mode = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rgTrybKom")));
    laTrybKomDesc->setText(ChosenText(mode));
    UpdateTestSettings();
    UpdateDiallerLine();
}

// The shortest interval is five minutes: 0 hours raises the minimum of the minutes to 5, and 1
// hour or more lowers it to 0.
void TFDevice::edHBGodzChange() {
    SetSpinMinimum(Spin(QStringLiteral("edHBMin")),
                   Spin(QStringLiteral("edHBGodz"))->Value() != 0 ? 0 : 5);
}

// The same five-minute floor, but only while the hours are enabled, so that a switched-off GPRS
// test can hold 0:00.
void TFDevice::edHBGodzGPRSChange() {
    const TSpinEdit* hours = Spin(QStringLiteral("edHBGodzGPRS"));
    SetSpinMinimum(Spin(QStringLiteral("edHBMinGPRS")),
                   hours->Value() == 0 && OwnEnabled(hours) ? 5 : 0);
}

// The limit in edMaxSMS may not be below the largest trigger count: counts of 2, 0, 5 and 1 give a
// minimum of 5.
void TFDevice::edWeWyzChange() {
    int most = 0;
    for (int n = 1; n <= 4; ++n)
        most = std::max(most, static_cast<int>(Spin(Nm("edWeWyz", n))->Value()));
    SetSpinMinimum(Spin(QStringLiteral("edMaxSMS")), most);
}

void TFDevice::cmWyTypChange(int N) {
    // A bistable output has no activation time.
    Ctl(Nm("edWyCzas", N))->setVisible(Combo(Nm("cmWyTyp", N))->currentIndex() == 0);
}

void TFDevice::ResetDependentLists() {
    UpdateMandatoryMarks();
    Check(QStringLiteral("cbBezZabezp"))->setChecked(false);
    // The combos get the GPRS lists regardless of mode; RefreshDependentControls later cuts them
    // down to the current mode through rgTrybKomClick.
    RefillReactionCombos(true);
    SetConfigValid(false);
}

void TFDevice::RefreshDependentControls() {
    // "/SUN" anywhere on the command line shows the extended report.
    bool sun = false;
    for (const QString& p : Params)
        sun = sun || p.compare(QLatin1String("/SUN"), Qt::CaseInsensitive) == 0;
    QCheckBox* sn = Check(QStringLiteral("cbSN"));
    sn->setVisible(sun);
    // A hidden box must not stay ticked, so without the switch a loaded value is dropped.
    if (!sun) sn->setChecked(false);
    cbUzyjAPN2Click();
    UpdateTestSettings();
    // Only the enabled flags follow the box here. Calling cbBezZabezpClick instead would overwrite
    // the loaded trigger counts with 0 or the factory values.
    const bool unprotected = Check(QStringLiteral("cbBezZabezp"))->isChecked();
    for (const char* n : {"edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"})
        Ctl(QLatin1String(n))->setEnabled(!unprotected);
    // The power, dialler and input lists are refreshed ahead of the rules that can erase them:
    // UpdatePowerReport, UpdateDiallerLine and, through rgTrybKomClick, UpdateInputLine.
    for (const QString& l : PowerReportLists())
        RefreshNumberList(*ReportListOf(l), true);
    RefreshNumberList(*ReportListOf(QStringLiteral("edSBNumTest")), false);
    RefreshNumberList(*ReportListOf(QStringLiteral("edSBNumMonit")), false);
    for (const QString& l : PowerReportLists())
        UpdatePowerReport(l);
    UpdateDiallerLine();
    for (int n = 1; n <= 4; ++n) {
        RefreshNumberList(*ReportListOf(Nm("edSBNumA", n)), true);
        RefreshNumberList(*ReportListOf(Nm("edSBNumP", n)), true);
    }
    cmWyTypChange(1);
    cmWyTypChange(2);
    // Refills the combos for the loaded mode and then runs the input, test and dialler rules again
    // on what is left selected.
    rgTrybKomClick();
    OnDownloadChange();
    edWeWyzChange();
    edHBGodzGPRSChange();
    edHBGodzChange();
}

// ---- handlers -------------------------------------------------------------------------------

void TFDevice::ConnectRules() {
    // Combos and boxes follow the user; a load's refresh brings them in line afterwards.
    const auto user = [this](auto Rule) {
        // The lock is tested when the signal arrives, not when it is connected, so one connection
        // serves both normal editing and updates.
        return [this, Rule] {
            if (!IsUpdating()) Rule();
        };
    };
    connect(qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rgTrybKom"))), &TRadioGroup::Clicked,
            this, user([this] { rgTrybKomClick(); }));
    for (int n = 1; n <= 4; ++n) {
        connect(Combo(Nm("cmWeRR", n)), &QComboBox::currentIndexChanged, this,
                user([this, n] { UpdateInputLine(n - 1); }));
        for (const char* box : {"cbWeA", "cbWeP"}) {
            QCheckBox* b = Check(Nm(box, n));
            // clicked comes only from the user, not from setChecked, so the unticking inside
            // UpdateInputLine does not call this handler again. The rule runs before
            // OnControlChange.
            connect(b, &QCheckBox::clicked, this, user([this, n, b] {
                        UpdateInputLine(n - 1);
                        OnControlChange(b);
                    }));
        }
        // Connected without the lock test, so the minimum also follows changes made during an
        // update.
        connect(Spin(Nm("edWeWyz", n)), &TSpinEdit::Changed, this, [this] { edWeWyzChange(); });
    }
    for (const QString& l : PowerReportLists()) {
        QCheckBox* b = Check(ReportListOf(l)->Check);
        connect(b, &QCheckBox::clicked, this, user([this, l, b] {
                    UpdatePowerReport(l);
                    OnControlChange(b);
                }));
    }
    connect(Combo(QStringLiteral("cmTestAction")), &QComboBox::currentIndexChanged, this,
            user([this] { UpdateTestSettings(); }));
    connect(Check(QStringLiteral("cbTestOnRing")), &QCheckBox::toggled, this,
            user([this] { UpdateTestSettings(); }));
    connect(Combo(QStringLiteral("cmKomutR")), &QComboBox::currentIndexChanged, this,
            user([this] { UpdateDiallerLine(); }));
    // toggled also fires on setChecked, so the lock test is what keeps a box set during an update
    // from rewriting the trigger counts.
    connect(Check(QStringLiteral("cbBezZabezp")), &QCheckBox::toggled, this,
            user([this] { cbBezZabezpClick(); }));
    connect(Check(QStringLiteral("cbUzyjAPN2")), &QCheckBox::toggled, this,
            [this] { cbUzyjAPN2Click(); });
    for (const char* n : {"rbAccessCln", "rbAccessSrv"})
        connect(qobject_cast<TRadioGroup*>(Ctl(QLatin1String(n))), &TRadioGroup::Clicked, this,
                [this] { OnDownloadChange(); });
    connect(Spin(QStringLiteral("edHBGodz")), &TSpinEdit::Changed, this,
            [this] { edHBGodzChange(); });
    connect(Spin(QStringLiteral("edHBGodzGPRS")), &TSpinEdit::Changed, this,
            [this] { edHBGodzGPRSChange(); });
    for (int n = 1; n <= 2; ++n)
        connect(Combo(Nm("cmWyTyp", n)), &QComboBox::currentIndexChanged, this,
                [this, n] { cmWyTypChange(n); });
}

void TFDevice::ConnectKeyFilters() {
    TEditorKeyFilters filters;
    filters.Pin = Edit(QStringLiteral("edPIN"));
    filters.CipherKey = Edit(QStringLiteral("edCipherKey"));
    filters.PhoneNumbers = {Edit(QStringLiteral("edSMSCenter")),
                            Edit(QStringLiteral("edSBNumKomut"))};
    filters.Account = Edit(QStringLiteral("edKonto"));
    // The account accepts the digits 0 to 9 only; letters are refused.
    filters.AccountKey = [](QChar Key) { return Key >= u'0' && Key <= u'9'; };
    // Not every list has a code or a box, so the empty names are skipped before the controls are
    // looked up.
    for (const TReportList& l : m_reportLists)
        if (!l.Code.isEmpty()) filters.Codes << Edit(l.Code);
    for (const TReportList& l : m_reportLists)
        if (!l.Check.isEmpty()) filters.FocusColoured << Check(l.Check);
    filters.FocusColoured << Check(QStringLiteral("cbUseCipher1"))
                          << Check(QStringLiteral("cbUseCipher2"));
    ConnectEditorKeyFilters(*this, filters);
}

// ---- page checks ----------------------------------------------------------------------------

bool TFDevice::CheckMandatoryFields() {
    // EmptyNumberAddress makes a field holding just "0" count as empty as well.
    QWidget* failed = FirstEmptyMandatoryField(IsGprsMode(), EmptyNumberAddress);
    // Leaving the page: the frame shows the message, the field takes the focus.
    if (failed && PageControl->currentWidget() == tsParams) failed->setFocus();
    return !failed;
}

bool TFDevice::CheckInputsOutputs() {
    const QString emptyCode = QStringLiteral("Puste pole kodu!");
    const QString noNumbers = QStringLiteral("Brak przypisanych numerów telefonów!");
    for (int n = 1; n <= 4; ++n) {
        QComboBox* reaction = Combo(Nm("cmWeRR", n));
        const TReaction r = DecodeReaction(ComboObject(reaction));
        // An active reaction needs at least one of its two boxes ticked; the message is attached
        // to the reaction combo.
        if (ShowInvalidControl((r.Gprs || r.Clip || r.Sms) && !Check(Nm("cbWeA", n))->isChecked() &&
                                   !Check(Nm("cbWeP", n))->isChecked(),
                               reaction,
                               QStringLiteral("Brak określenia konfiguracji wyzwolenia i/lub "
                                              "powrotu dla aktywnego wejścia.")))
            return false;
        for (const char* part : {"A", "P"}) {
            const TReportList* l = ReportListOf(Nm((QByteArray("edSBNum") + part).constData(), n));
            // An unticked part is skipped, since its code and numbers are switched off. The
            // conditions below match those in UpdateInputLine and have to change together with
            // them.
            if (!Check(l->Check)->isChecked()) continue;
            QLineEdit* code = Edit(l->Code);
            if (ShowInvalidControl((r.Gprs || r.Sms) && Blank(code), code, emptyCode)) return false;
            if (ShowInvalidControl((r.Clip || r.Sms) && Blank(Edit(l->Numbers)), Button(l->Button),
                                   noNumbers))
                return false;
        }
    }
    QPushButton* monit = Button(QStringLiteral("bbMonit"));
    // The button's own enabled flag carries the result of UpdateDiallerLine, so the reaction is
    // not decoded again.
    return !ShowInvalidControl(OwnEnabled(monit) &&
                                   Edit(QStringLiteral("edSBNumMonit"))->text().isEmpty(),
                               monit, noNumbers);
}

bool TFDevice::CheckOtherSettings() {
    const QString emptyCode = QStringLiteral("Puste pole kodu!");
    const QString noNumbers = QStringLiteral("Brak przypisanych numerów telefonów!");
    if (!CheckTestSettings(Edit(QStringLiteral("edSBKod8")), Button(QStringLiteral("bbTest")),
                           Edit(QStringLiteral("edSBNumTest"))))
        return false;
    // All codes are checked before any numbers, so a missing code in the last report is shown
    // ahead of missing numbers in the first. A disabled control is not required.
    const QStringList power = PowerReportLists();
    for (const QString& l : power) {
        QLineEdit* code = Edit(ReportListOf(l)->Code);
        if (ShowInvalidControl(OwnEnabled(code) && Blank(code), code, emptyCode)) return false;
    }
    // The dialler list is tested here as well as in CheckInputsOutputs, so leaving either page
    // catches it when empty.
    for (const QString& l : power + QStringList{QStringLiteral("edSBNumMonit")}) {
        QPushButton* b = Button(ReportListOf(l)->Button);
        if (ShowInvalidControl(OwnEnabled(b) && Edit(l)->text().isEmpty(), b, noNumbers))
            return false;
    }
    return true;
}

bool TFDevice::LeavePage(QWidget* Page) {
    if (Page == tsMode) {
        // The default dialler reaction, with no change event.
        BeginUpdate();
        // Every time the mode page is left, the dialler reaction goes back to 20 for GPRS or 4
        // otherwise, replacing an earlier choice. The lock suppresses the rule, which is why
        // UpdateDiallerLine is called directly afterwards.
        SelectComboObject(Combo(QStringLiteral("cmKomutR")), IsGprsMode() ? 20 : 4);
        EndUpdate();
        UpdateDiallerLine();
        return true;
    }
    if (Page == tsWe) return CheckInputsOutputs();
    if (Page == tsWy) return CheckOtherSettings();
    return true;
}
