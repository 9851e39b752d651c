// Page validation of the editor: the rules of each page with their messages, the tab icons,
// the Complete flag with the configuration identifier, the required-field marks and the key
// filters of the code and text edits.
#include "QX417Form.h"
#include "foundation/KeyGate.h"

#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString sNoNumbers = QStringLiteral("Brak przypisanych numerów telefonów!");
const QString sEmptyCode = QStringLiteral("Puste pole kodu!");

// The control's own visibility and enabled state, whatever its parents are.
bool OwnVisible(const QWidget* W) {
    // isVisible would be false for everything on a page that is not selected; isHidden reports the
    // control's own flag.
    return W && !W->isHidden();
}
bool OwnEnabled(const QWidget* W) {
    // Qt sets this attribute when the control itself is disabled. isEnabled would also be false
    // when just a parent is, for example the whole editor during a transfer.
    return W && !W->testAttribute(Qt::WA_ForceDisabled);
}
// Visible up to its editor page (stacked pages count as shown).
bool ShownOnPage(const QWidget* W) {
    // Walks up to the window, whose own state is not asked. A page hidden by its QStackedWidget is
    // merely not selected and does not count as hidden; any other hidden parent does.
    for (const QWidget* w = W; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    return W != nullptr;
}
// A sub-page of a page control is shown when it is the page its control shows.
bool SubPageShown(const QWidget* Page) {
    if (!Page) return false;
    // In a stacked widget the selected page decides; elsewhere the page's own visibility does.
    if (auto* stack = qobject_cast<const QStackedWidget*>(Page->parentWidget()))
        return stack->currentWidget() == Page;
    return OwnVisible(Page);
}

QString TextOf(const QWidget* W) {
    if (auto* mask = qobject_cast<const TMaskEdit*>(W)) return mask->EditText();
    if (auto* edit = qobject_cast<const QLineEdit*>(W)) return edit->text();
    return {};
}
bool Checked(const QWidget* W) {
    auto* box = qobject_cast<const QAbstractButton*>(W);
    return box && box->isChecked();
}
int SpinValue(const QWidget* W) {
    auto* spin = qobject_cast<const TSpinEdit*>(W);
    // A spin edit without limits may hold any number a file gave: kept inside int.
    constexpr double Low = -std::numeric_limits<int>::max(), High = std::numeric_limits<int>::max();
    // A missing control, or one of another class, reads as 0, which the port rule takes as not
    // filled in.
    return spin ? qRound(std::clamp(spin->Value(), Low, High)) : 0;
}
int ItemIndex(const QWidget* W) {
    if (auto* combo = qobject_cast<const QComboBox*>(W)) return combo->currentIndex();
    if (auto* group = qobject_cast<const TRadioGroup*>(W)) return group->ItemIndex();
    // The same -1 stands for no selection and for a missing control.
    return -1;
}
// The value of a choice: its selected item's object; 0 when hidden or without a selection.
int64_t ChoiceValue(const QWidget* W) {
    if (!OwnVisible(W)) return 0;
    if (auto* combo = qobject_cast<const QComboBox*>(W))
        return ComboObject(combo, combo->currentIndex());
    if (auto* group = qobject_cast<const TRadioGroup*>(W)) {
        const int i = group->ItemIndex();
        return i < 0 ? 0 : group->ItemObject(i);
    }
    return 0;
}
bool IsBlankIP(const QWidget* W) {
    const QString t = TextOf(W).trimmed();
    return t.isEmpty() || t == QLatin1String("0.0.0.0");
}
std::optional<int64_t> Decimal(const QString& Text) {
    bool ok = false;
    // Texts that are not whole decimal numbers, or too large for 64 bits, give no value. Leading
    // zeros vanish, so "0012" and "12" are equal here though not as texts.
    const int64_t v = Text.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(v) : std::nullopt;
}

struct TNotifyFlags {
    bool GPRS = false, CLIP = false, SMS = false;
    bool Any() const { return GPRS || CLIP || SMS; }
};
// Splits a choice value into channels: either of the bits 0x18 means GPRS, while the low three
// bits give CLIP for 1, both CLIP and SMS for 2 and 3, and SMS for 4. For 10 (binary 01010) the
// result is GPRS with CLIP and SMS; for 4 it is SMS alone.
TNotifyFlags MonitoringFlags(const QWidget* Choice) {
    const int64_t v = ChoiceValue(Choice);
    const int64_t low = v & 7;
    return {(v & 0x18) != 0, low >= 1 && low <= 3, low >= 2 && low <= 4};
}
// User notices use plain numbers, 1 for CLIP and 2 for SMS, and have no GPRS channel. Any other
// value means no notice.
TNotifyFlags UserFlags(const QWidget* Choice) {
    const int64_t v = ChoiceValue(Choice);
    return {false, v == 1, v == 2};
}

// Images of the tab icons: invalid, valid, complete.
QIcon TabIconImage(int Icon) {
    static const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 80, 200)};
    // Other values give an empty icon, which leaves the tab without a picture.
    if (Icon < 0 || Icon > 2) return {};
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours[Icon]);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

} // namespace

// ---- tab icons ------------------------------------------------------------------------------

int TFDevice::TabIcon(const QWidget* Page) const {
    // The index in PageControl is used for TabBar too, so both must hold the pages in the same
    // order. The cast is needed because indexOf takes a non-const pointer.
    const int i = PageControl->indexOf(const_cast<QWidget*>(Page));
    if (i < 0) return -1;
    const QVariant icon = TabBar->tabData(i);
    // A stored state takes precedence over the default below. The result -1 means a page without
    // an icon, which ValidatePage and ClearTabIcons leave alone.
    if (icon.isValid()) return icon.toInt();
    // Pages checked before they were ever validated start invalid.
    for (const QWidget* checked :
         {tsParams, tsWe, tsReactions, tsKeyboards, tsHarmonogram, tsSettings, tsFinish})
        if (Page == checked) return 0;
    return -1;
}

void TFDevice::SetTabIcon(const QWidget* Page, int Icon) {
    const int i = PageControl->indexOf(const_cast<QWidget*>(Page));
    if (i < 0) return;
    // The state is kept as tab data beside the picture, since TabIcon reads the data and cannot
    // tell it from the image.
    TabBar->setTabData(i, Icon);
    TabBar->setTabIcon(i, TabIconImage(Icon));
}

void TFDevice::ClearTabIcons(bool FinishToo) {
    for (int i = 0; i < PageControl->count(); ++i) {
        QWidget* page = PageControl->widget(i);
        // With FinishToo the final page becomes complete and the others valid; without it every
        // page that has an icon goes back to invalid.
        if (TabIcon(page) == -1) continue;
        SetTabIcon(page, !FinishToo ? 0 : page == tsFinish ? 2 : 1);
    }
}

// ---- the checks -----------------------------------------------------------------------------

namespace {

// Reports a failed rule of the editor: unless Quiet, the control's page is selected, then
// its tab page inside the page, the control is focused and Message shown. Returns false.
bool Invalid(TFDevice* Form, QWidget* Control, const QString& Message, bool Quiet) {
    if (!Quiet && Control) {
        // Climbs from the control to the ancestor that is a direct child of PageControl, which is
        // the page to select.
        for (QWidget* w = Control; w; w = w->parentWidget())
            if (w->parentWidget() == Form->PageControl) {
                const int i = Form->PageControl->indexOf(w);
                // A visible tab is selected through the tab bar; a page whose tab is hidden is
                // selected in PageControl directly.
                if (Form->TabBar->isTabVisible(i))
                    Form->TabBar->setCurrentIndex(i);
                else
                    Form->PageControl->setCurrentIndex(i);
                break;
            }
    }
    // Called in quiet mode too, with Quiet passed on. The fixed false result lets callers report
    // and fail in one return statement.
    ShowInvalidControl(true, Control, Message, Quiet);
    return false;
}

// Unless Quiet: focus Control and show Message. Returns false.
bool FocusAndFail(QWidget* Control, const QString& Message, bool Quiet) {
    // Unlike Invalid, this does not select the control's page. Control may be null when no single
    // field is to blame.
    if (Quiet) return false;
    if (Control) Control->setFocus();
    ShowError(Message);
    return false;
}

} // namespace

// One notification row: Numbers, Button, Code and Box are members n of their families.
static bool CheckNotificationRow(TFDevice* Form, const TNotifyFlags& Flags, bool Quiet,
                                 QWidget* Numbers, QWidget* Button, QWidget* Code, QWidget* Box) {
    // A row whose box is not ticked needs nothing and passes. A null Box means the row has no
    // switch and is checked in every case.
    if (Box && !Checked(Box)) return true;
    // SMS and GPRS send a code, so it must not be blank; a null Code means this row has none to
    // check.
    if (Code && (Flags.SMS || Flags.GPRS) && TextOf(Code).trimmed().isEmpty())
        return Invalid(Form, Code, sEmptyCode, Quiet);
    // Calls and messages need numbers, GPRS does not: with GPRS alone, a filled code and no
    // numbers, the row passes. The error is placed on the button, not on the field.
    if ((Flags.CLIP || Flags.SMS) && TextOf(Numbers).trimmed().isEmpty())
        return Invalid(Form, Button, sNoNumbers, Quiet);
    return true;
}

bool TFDevice::ValidatePage(QWidget* Page, bool Quiet, bool All) {
    // The final page has no rules of its own; its icon is set by SetComplete from the state of the
    // others.
    if (Page == tsFinish) return true;
    bool valid = true;
    if (Page == tsParams) {
        valid = ParamsValid(Quiet);
        // All but the last rule of ParamsValid fail without a message, so the general one is given
        // here.
        if (!valid && !Quiet) ShowError(QStringLiteral("Wypełnij wszystkie pola obowiązkowe!"));
    } else if (Page == tsWe) {
        // Both results are computed before they are joined. With the two calls in one &&
        // expression, failing inputs would skip the outputs and leave their error marks out of
        // date.
        const bool inputs = InputsValid(Quiet, All);
        const bool outputs = OutputsValid(Quiet, All);
        valid = inputs && outputs;
    } else if (Page == tsKeyboards) {
        valid = KeypadsValid(Quiet);
    } else if (Page == tsSettings) {
        valid = SettingsValid(Quiet);
    } else if (Page == tsReactions) {
        valid = EventsValid(Quiet);
    }
    // A page with an icon but no branch above, such as tsHarmonogram, becomes valid on its first
    // visit here.
    if (TabIcon(Page) != -1) SetTabIcon(Page, valid ? 1 : 0);
    return valid;
}

bool TFDevice::CheckPage(QWidget* Page, bool Quiet) {
    const bool valid = ValidatePage(Page, Quiet, false);
    // Completeness is worked out from the stored icons, so the other pages count with their last
    // known result and are not checked again.
    RecomputeComplete();
    return valid;
}

bool TFDevice::ValidateActivePage(bool Quiet) {
    const bool valid = ValidatePage(PageControl->currentWidget(), Quiet, false);
    RecomputeComplete();
    return valid;
}

bool TFDevice::ValidateAllPages() {
    bool valid = true;
    // The call stands before "&& valid", so every page is validated and gets its icon even after
    // one has failed. The check is quiet and includes sub-pages that are not in view.
    for (int i = 0; i < PageControl->count(); ++i)
        valid = ValidatePage(PageControl->widget(i), true, true) && valid;
    SetComplete(valid);
    return valid;
}

void TFDevice::RecomputeComplete() {
    bool complete = true;
    for (int i = 0; i < PageControl->count(); ++i) {
        QWidget* page = PageControl->widget(i);
        // A page whose tab is hidden does not hold back completion, and neither does a page
        // without an icon.
        if (page != tsFinish && TabBar->isTabVisible(i) && TabIcon(page) == 0) complete = false;
    }
    SetComplete(complete);
}

void TFDevice::SetComplete(bool Value) {
    // Leaving here when nothing changes also protects the identifier from being made anew at each
    // check.
    if (Value == Complete) return;
    Complete = Value;
    if (auto* id = qobject_cast<QLineEdit*>(Ctl(QStringLiteral("edConfigID")))) {
        // An incomplete configuration gets an identifier made with "-". A complete one gets a new
        // "+" identifier if it was modified or has none yet; an unmodified "+" identifier stays,
        // so one that came from a file or the device is kept.
        if (!Complete)
            id->setText(MakeTempConfigID(QStringLiteral("-")));
        else if (Modified || !id->text().startsWith(QLatin1Char('+')))
            id->setText(MakeTempConfigID(QStringLiteral("+")));
    }
    UpdateActions();
    SetTabIcon(tsFinish, Complete ? 2 : 0);
}

void TFDevice::UpdateRequiredMarks() {
    const char* const marks[][2] = {{"shRemoteIP1", "edRemoteIP1"},
                                    {"shRemoteIP2", "edRemoteIP2"},
                                    {"shNazwaAPN1", "edNazwaAPN1"},
                                    {"shNazwaAPN2", "edNazwaAPN2"},
                                    {"shLocalPort", "edLocalPort"}};
    // The mark follows the enabled state of its field, not its contents: it shows that a value is
    // required, even when one is already there.
    for (const auto& m : marks)
        if (QWidget* mark = Ctl(QLatin1String(m[0])))
            mark->setVisible(OwnEnabled(Ctl(QLatin1String(m[1]))));
}

bool TFDevice::ParamsValid(bool Quiet) {
    auto c = [this](const char* Name) { return Ctl(QLatin1String(Name)); };
    // A hidden or unselected choice gives 0, and then all the GPRS rules below are skipped.
    const bool gprs = ChoiceValue(c("rgTrybKom")) != 0;
    if (gprs) {
        if (IsBlankIP(c("edRemoteIP1"))) return false;
        if (OwnEnabled(c("edUser1IP")) && IsBlankIP(c("edUser1IP"))) return false;
        if (TextOf(c("edNazwaAPN1")).trimmed().isEmpty()) return false;
        if (SpinValue(c("edLocalPort")) == 0) return false;
        // The second access point needs both its address and its name, but only when its box is
        // ticked.
        if (Checked(c("cbUzyjAPN2")) &&
            (IsBlankIP(c("edRemoteIP2")) || TextOf(c("edNazwaAPN2")).trimmed().isEmpty()))
            return false;
    }
    const QString pin = TextOf(c("edPIN"));
    // A PIN with a gap, such as "12 4", fails just as an empty one does.
    if (pin.isEmpty() || pin.contains(QLatin1Char(' '))) return false;
    if (TextOf(c("edSMSCenter")).isEmpty()) return false;
    if (gprs) {
        if (TextOf(c("edKonto1")).trimmed().isEmpty()) return false;
        // The second account is required when the second entry of this choice is selected.
        if (ItemIndex(c("vLiczbaStref")) == 1 && TextOf(c("edKonto2")).trimmed().isEmpty())
            return false;
    }
    QWidget* downloading = c("bbDownloading");
    // ShownOnPage is used so that the rule also holds while another page is selected. This is the
    // one rule here that leads the user to the control itself.
    if (ShownOnPage(downloading) && OwnEnabled(downloading) &&
        TextOf(c("edSBNumDownloading")).isEmpty())
        return Invalid(this, downloading, sNoNumbers, Quiet);
    return true;
}

bool TFDevice::InputsValid(bool Quiet, bool All) {
    // Controls are found by family and number: key "cbWeA" with 3 gives "cbWeA_3".
    auto m = [this](const char* Key, int N) {
        return Ctl(QLatin1String(Key) + QLatin1Char('_') + QString::number(N));
    };
    // Describes one of the two sub-pages by control families, so that one loop can check both.
    // User selects the decoder of the choice value, and null code families mean that user notices
    // carry no code.
    struct TSide {
        const char* SubPage;
        const char* Choice;
        bool User;
        const char *BoxA, *BoxP, *NumA, *NumP, *BtnA, *BtnP, *CodeA, *CodeP;
    };
    const TSide sides[] = {
        {"tsWePowMon", "cmWeRRMonA", false, "cbWeA", "cbWeP", "edSBNumA", "edSBNumP", "bbWeA",
         "bbWeP", "edSBLongWeA", "edSBLongWeP"},
        {"tsWePowCln", "cmWeRRClnA", true, "cbClnWeA", "cbClnWeP", "edSBClnNumA", "edSBClnNumP",
         "bbClnWeA", "bbClnWeP", nullptr, nullptr},
    };
    for (const TSide& s : sides) {
        // Without All only the sub-page in view is checked, so an error is not reported for
        // something the user cannot see.
        if (!All && !SubPageShown(Ctl(QLatin1String(s.SubPage)))) continue;
        for (int n = 1; n <= 14; ++n) {
            QWidget* choice = m(s.Choice, n);
            const TNotifyFlags flags = s.User ? UserFlags(choice) : MonitoringFlags(choice);
            // A chosen notice needs at least one occasion. If input 3 has the monitoring value 2,
            // which means CLIP and SMS, and neither cbWeA_3 nor cbWeP_3 is ticked, the check fails
            // on that choice.
            if (flags.Any() && !Checked(m(s.BoxA, n)) && !Checked(m(s.BoxP, n)))
                return Invalid(this, choice,
                               QStringLiteral("Brak określenia konfiguracji wyzwolenia i/lub "
                                              "powrotu dla aktywnego wejścia."),
                               Quiet);
            // The two occasions share the channels but have their own numbers and codes; the one
            // whose box is not ticked passes.
            if (!CheckNotificationRow(this, flags, Quiet, m(s.NumA, n), m(s.BtnA, n),
                                      s.CodeA ? m(s.CodeA, n) : nullptr, m(s.BoxA, n)) ||
                !CheckNotificationRow(this, flags, Quiet, m(s.NumP, n), m(s.BtnP, n),
                                      s.CodeP ? m(s.CodeP, n) : nullptr, m(s.BoxP, n)))
                return false;
        }
    }
    // Night-mode lines.
    auto first = [&](const char* Key) -> QWidget* {
        // The first marked control is returned rather than a plain yes, so that an error message
        // can focus it.
        for (int n = 1; n <= 14; ++n)
            if (Checked(m(Key, n))) return m(Key, n);
        return nullptr;
    };
    // Lines marked vWeU and vWeN need each other: one kind without the other fails. A line marked
    // cbWeR alone fails as well, while with both kinds present, or none of the three, there is
    // nothing to report.
    QWidget* u = first("vWeU");
    QWidget* nightArm = first("vWeN");
    QWidget* r = first("cbWeR");
    if (u && !nightArm)
        return FocusAndFail(
            u,
            QStringLiteral(
                "Co najmniej jedna linia musi być w trybie \"Linia blokowana w trybie nocnym\""),
            Quiet);
    if (nightArm && !u)
        return FocusAndFail(
            nightArm,
            QStringLiteral("Co najmniej jedna linia musi być w trybie \"Uzbrojenie nocne\""),
            Quiet);
    if (!u && !nightArm && r)
        return FocusAndFail(
            r, QStringLiteral("Co najmniej jedna linia musi być w trybie \"Uzbrojenie nocne\""),
            Quiet);
    // Violation time against the trigger count and violation length.
    for (int n = 1; n <= 14; ++n) {
        QWidget* time = m("vLLCzas", n);
        QWidget* count = m("edWePob", n);
        QWidget* length = m("vLLNaruszenie", n);
        // The comparison needs all three values in use; an input with a time of 0 or with a hidden
        // or disabled control is passed over.
        if (!OwnVisible(time) || !OwnEnabled(time) || SpinValue(time) <= 0) continue;
        if (!OwnVisible(count) || !OwnEnabled(count) || !OwnVisible(length) || !OwnEnabled(length))
            continue;
        // Three tenths of count times length, rounded up to whole seconds. Count 3 and length 5
        // give (45 - 1) / 10 + 1 = 5, count 2 and length 5 give 29 / 10 + 1 = 3. A product of 0
        // gives 1, because integer division cuts -1 / 10 to 0, and any positive time meets that.
        const int min = (SpinValue(count) * SpinValue(length) * 3 - 1) / 10 + 1;
        if (SpinValue(time) < min) {
            time->setFocus();
            if (!Quiet)
                ShowError(QStringLiteral("Zbyt krótki czas (<") + QString::number(min) +
                          QStringLiteral("s)"));
            return false;
        }
    }
    // In transmitter mode an input without monitoring needs an alarm output that reports.
    if (ItemIndex(Ctl(QStringLiteral("rgMode"))) == 0) {
        // An input is unreported when it has a function but no monitoring. One output with the
        // value 2 and monitoring switched on is enough to cover all such inputs.
        bool unreported = false, alarmOutput = false;
        for (int n = 1; n <= 14; ++n)
            if (ChoiceValue(m("cmWeRo", n)) != 0 && ChoiceValue(m("cmWeRRMonA", n)) == 0)
                unreported = true;
        for (int o = 1; o <= 4; ++o)
            if (ChoiceValue(m("cmWyRo", o)) == 2 && ChoiceValue(m("cmWyRRMonA", o)) != 0)
                alarmOutput = true;
        if (unreported && !alarmOutput)
            return FocusAndFail(nullptr,
                                QStringLiteral("Co najmniej jedno wyjście musi być w trybie "
                                               "\"alarm\" z włączonym powiadomieniem monitoringu."),
                                Quiet);
    }
    return true;
}

bool TFDevice::OutputsValid(bool Quiet, bool All) {
    auto m = [this](const char* Key, int N) {
        return Ctl(QLatin1String(Key) + QLatin1Char('_') + QString::number(N));
    };
    const QString sNoTrigger = QStringLiteral(
        "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wyjścia.");
    bool valid = true;
    // Monitoring notifications.
    const bool monRan = All || SubPageShown(Ctl(QStringLiteral("tsWyMon")));
    bool monFailed = false;
    // The loop stops at the first failing output, so the user gets one message at a time.
    if (monRan) {
        for (int o = 1; o <= 4 && !monFailed; ++o) {
            QWidget* choice = m("cmWyRRMonA", o);
            const TNotifyFlags flags = MonitoringFlags(choice);
            // Invalid and CheckNotificationRow return false on failure, so their results are
            // negated to set the flag.
            if (flags.Any() && !Checked(m("cbWyA", o)) && !Checked(m("cbWyP", o)))
                monFailed = !Invalid(this, choice, sNoTrigger, Quiet);
            else
                monFailed =
                    !CheckNotificationRow(this, flags, Quiet, m("edSBNWyA", o), m("bbWyA", o),
                                          m("edSBLongWyA", o), m("cbWyA", o)) ||
                    !CheckNotificationRow(this, flags, Quiet, m("edSBNWyP", o), m("bbWyP", o),
                                          m("edSBLongWyP", o), m("cbWyP", o));
        }
        valid = !monFailed;
    }
    // User notifications and the numbers allowed to switch the outputs.
    bool clnRan = false, clnFailed = false;
    // Skipped after a monitoring failure, so that a second message does not follow the first.
    if (valid && (All || SubPageShown(Ctl(QStringLiteral("tsWyCln"))))) {
        clnRan = true;
        for (int o = 1; o <= 4 && !clnFailed; ++o) {
            QWidget* choice = m("cmWyRRClnA", o);
            const TNotifyFlags flags = UserFlags(choice);
            if (flags.Any() && !Checked(m("cbClnWyA", o)) && !Checked(m("cbClnWyP", o)))
                clnFailed = !Invalid(this, choice, sNoTrigger, Quiet);
            else
                clnFailed = !CheckNotificationRow(this, flags, Quiet, m("edSBClnNumWyA", o),
                                                  m("bbClnWyA", o), nullptr, m("cbClnWyA", o)) ||
                            !CheckNotificationRow(this, flags, Quiet, m("edSBClnNumWyP", o),
                                                  m("bbClnWyP", o), nullptr, m("cbClnWyP", o));
        }
        valid = !clnFailed;
        for (int o = 1; o <= 4 && valid; ++o) {
            QWidget* button = m("bbWyNum", o);
            // The switching numbers are required only where the output's button is visible.
            if (OwnVisible(button) && TextOf(m("edWyNum", o)).trimmed().isEmpty()) {
                valid = Invalid(this, button, sNoNumbers, Quiet);
                if (o == 1) clnFailed = true;
            }
        }
    }
    // A mark is shown when its part was checked and failed. A part skipped in this run has its
    // mark hidden, whatever an earlier run found.
    if (QWidget* mark = Ctl(QStringLiteral("shMonError"))) mark->setVisible(monRan && monFailed);
    if (QWidget* mark = Ctl(QStringLiteral("shClnError"))) mark->setVisible(clnRan && clnFailed);
    // Tracked lines.
    for (int o = 1; o <= 4 && valid; ++o) {
        QWidget* tracked = m("cmWyLSledzona", o);
        // Index -1 means that no line is chosen; outputs whose choice is hidden are not asked for
        // one.
        if (ShownOnPage(tracked) && ItemIndex(tracked) < 0)
            valid = Invalid(this, tracked, QStringLiteral("Nieprzypisana linia śledzona"), Quiet);
    }
    // Bring the sub-page in view again with its switch down (without the switch's own check,
    // which would run this check again).
    if (!valid) ShowMonitoringSheet(SubPageShown(Ctl(QStringLiteral("tsWyMon"))));
    return valid;
}

bool TFDevice::KeypadsValid(bool Quiet) {
    const int previous = SetAppCursor(crHourGlass);
    // The destructor puts the cursor back at each of the many returns below, without a call in
    // front of every one.
    struct TRestore {
        int Cursor;
        ~TRestore() { SetAppCursor(Cursor); }
    } restore{previous};
    auto m = [this](const char* Key, int N) {
        return Ctl(QLatin1String(Key) + QLatin1Char('_') + QString::number(N));
    };
    auto inUse = [&](int N) {
        // A code is in use when at least one of its four rights is ticked. Codes without rights
        // are left out of the comparisons below.
        for (const char* right : {"cbKbU", "cbKbR", "cbKbB", "cbKbZ"})
            if (Checked(m(right, N))) return true;
        return false;
    };
    auto duress = [&](int N) -> int {
        // The first entry means partition 1; every other state, no selection included, is taken as
        // partition 2.
        const int partition = ItemIndex(m("cmKbPart", N)) == 0 ? 1 : 2;
        const QString p = QString::number(partition);
        // Without duress codes in the partition the offset is 0, so the shifted value equals the
        // code itself. Otherwise it is +1 for the first entry and -1 for any other.
        if (!Checked(Ctl(QStringLiteral("cbKodAktPrzymus") + p))) return 0;
        return ItemIndex(Ctl(QStringLiteral("cmKodPrzymusu") + p)) == 0 ? 1 : -1;
    };
    // The code shifted by its duress offset, when it is a decimal number.
    auto shifted = [&](int N) -> std::optional<int64_t> {
        const auto v = Decimal(TextOf(m("edKbKod", N)));
        return v ? std::optional<int64_t>(*v + duress(N)) : std::nullopt;
    };
    const QString access = TextOf(Ctl(QStringLiteral("edKodDostepu")));
    const auto accessValue = Decimal(access);
    for (int n = 1; n <= 20; ++n) {
        if (!inUse(n)) continue;
        // The duress form of a code must differ from the access code too: code "1234" with offset
        // +1 gives 1235 and is refused when the access code is 1235. Codes that are not numbers
        // are compared as text alone.
        const auto s = shifted(n);
        if (TextOf(m("edKbKod", n)) == access || (s && accessValue && *s == *accessValue))
            return FocusAndFail(
                m("edKbKod", n),
                QStringLiteral("Żaden aktywny kod nie może być taki sam jak kod dostępu!"), Quiet);
    }
    for (int i = 1; i <= 19; ++i) {
        if (!inUse(i)) continue;
        const QString ki = TextOf(m("edKbKod", i));
        const auto vi = Decimal(ki);
        const auto si = shifted(i);
        // Starting at i + 1 compares each pair once and keeps a code from being compared with
        // itself. The error falls on the later code of the pair.
        for (int j = i + 1; j <= 20; ++j) {
            if (!inUse(j)) continue;
            const QString kj = TextOf(m("edKbKod", j));
            const auto vj = Decimal(kj);
            const auto sj = shifted(j);
            // Four ways to collide: equal texts, either code equal to the other's duress form, or
            // equal duress forms. With offset +1 for the first, "1234" and "1235" collide because
            // 1234 under duress is 1235. Two different numbers with the same offset cannot meet in
            // the last way, but 1234 with +1 and 1236 with -1 do.
            const bool collide = kj == ki || (sj && vi && *sj == *vi) || (vj && si && *vj == *si) ||
                                 (sj && si && *sj == *si);
            if (collide)
                return FocusAndFail(m("edKbKod", j),
                                    QStringLiteral("Kody aktywne nie mogą się powtarzać!"), Quiet);
        }
    }
    if (ItemIndex(Ctl(QStringLiteral("rgMode"))) != 0 &&
        ItemIndex(Ctl(QStringLiteral("vLiczbaStref"))) == 1 && !Partition2HasArming) {
        bool zone2 = false;
        // One code other than "0000" assigned to the second partition is enough. Rights are not
        // looked at here, unlike in the comparisons above.
        for (int n = 1; n <= 20; ++n)
            if (TextOf(m("edKbKod", n)) != QLatin1String("0000") &&
                ItemIndex(m("cmKbPart", n)) == 1)
                zone2 = true;
        if (!zone2)
            return FocusAndFail(nullptr,
                                QStringLiteral("Brak kodów przyporządkowanych do strefy 2"), Quiet);
    }
    return true;
}

bool TFDevice::SettingsValid(bool Quiet) {
    auto c = [this](const char* Name) { return Ctl(QLatin1String(Name)); };
    QWidget* testCode = c("edSBKod8");
    // The code is required only while its field is enabled.
    if (OwnEnabled(testCode) && TextOf(testCode).trimmed().isEmpty())
        return Invalid(this, testCode, sEmptyCode, Quiet);
    const char* const pairs[][2] = {{"bbTest", "edSBNumTest"},
                                    {"bbZdalny1", "edSBNumZdalny1"},
                                    {"bbZdalny2", "edSBNumZdalny2"},
                                    {"bbOdsylanieSMS1", "edSBNumOdsylanieSMS1"},
                                    {"bbOdsylanieSMS2", "edSBNumOdsylanieSMS2"},
                                    {"bbNasluch", "edSBNumNasluch"},
                                    {"bbRetransmSMS", "edSBNumRetransmSMS"}};
    for (const auto& p : pairs) {
        QWidget* button = c(p[0]);
        // A disabled button means that the function is switched off, so its numbers may be
        // missing.
        if (!OwnEnabled(button)) continue;
        QString numbers = TextOf(c(p[1]));
        if (button == c("bbTest")) numbers = numbers.trimmed();
        if (numbers.isEmpty()) return Invalid(this, button, sNoNumbers, Quiet);
    }
    for (const char* name : {"edLimitCzasuNar1", "edLimitCzasuNar2"}) {
        QWidget* limit = c(name);
        // Comparing as text gives the order of time as long as all parts have two digits:
        // "18:00:01" is greater and fails, "09:30:00" is smaller and passes.
        if (TextOf(limit) > QLatin1String("18:00:00"))
            return Invalid(this, limit, QStringLiteral("Maksymalna wartość to: 18:00:00"), Quiet);
    }
    return true;
}

bool TFDevice::EventsValid(bool Quiet) {
    auto m = [this](const char* Key, int N) {
        return Ctl(QLatin1String(Key) + QLatin1Char('_') + QString::number(N));
    };
    for (int n = 1; n <= 31; ++n) {
        // These rows have no occasion box, so the choice alone decides. Row 31 has no code field
        // and is checked for its numbers only.
        if (!CheckNotificationRow(this, MonitoringFlags(m("cmEvRRMon", n)), Quiet,
                                  m("edEvSBMon", n), m("bbEvMon", n),
                                  n < 31 ? m("edEvSMS", n) : nullptr, nullptr))
            return false;
        QWidget* button = m("bbEvCln", n);
        // User numbers are required while the button is enabled, independently of the monitoring
        // choice in the same row.
        if (OwnEnabled(button) && TextOf(m("edEvSBCLn", n)).isEmpty())
            return Invalid(this, button, sNoNumbers, Quiet);
    }
    return true;
}

// ---- key filters ----------------------------------------------------------------------------

void TFDevice::InstallKeyFilters() {
    // The texts the device sends by SMS that the page units leave unfiltered.
    auto bindSms = [this](const QString& Name) {
        // A name without a matching line edit is skipped, so the loops below may count further
        // than the form has fields.
        if (auto* edit = qobject_cast<QLineEdit*>(Ctl(Name))) new TKeyGate(edit, IsSmsTextKey);
    };
    // Stops at 30 because event 31 has no text field, as in EventsValid.
    for (int n = 1; n <= 30; ++n)
        bindSms(QStringLiteral("edEvSMS_") + QString::number(n));
    for (int n = 1; n <= 20; ++n)
        bindSms(QStringLiteral("edKodOpis_") + QString::number(n));
    bindSms(QStringLiteral("edSMSHdr"));
    // User codes: digits in overtype from the first character, as the SIM PIN.
    for (int n = 1; n <= 20; ++n)
        if (auto* edit =
                qobject_cast<QLineEdit*>(Ctl(QStringLiteral("edKbKod_") + QString::number(n)))) {
            new TOvertypeGate(edit, QStringLiteral("0123456789"), true);
            new TSelectFirst(edit);
        }
}
