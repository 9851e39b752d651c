// Rules of the other settings: "Bez zabezpieczeń", the activity test and its periods, the
// rights lists, the maximum violation time and the keeping of loaded spin values.
#include "QX417Form.h"

#include "QX417Rules.h"
#include "foundation/MAFTools.h"
#include "foundation/SpinRanges.h"
#include "platform/Components.h"
#include "platform/SpinEdit.h"

#include <QKeyEvent>
#include <QLabel>

#include <span>
#include <tuple>

using namespace qx417rules;

namespace {

constexpr int Inputs = 14;
// Checking cbBezZabezp sends these spins to their minimum and those of the next list to their
// maximum. A name belongs in one list only, as each list is applied in turn.
const char* const LowestLimits[] = {"edResetIlWyzw1", "edResetIlWyzw2", "edCzestSMS1",
                                    "edCzestSMS2"};
const char* const HighestLimits[] = {"edHBIlPow",     "edMaxSMSWe",   "edMaxSMSWy",
                                     "edMaxSMSPozar", "edMaxSMSTest", "edMaxSMSTech"};

// A choice and the phone list it makes usable; Usable tells from the choice.
struct TRightsList {
    const char* Choice;
    const char* Edit;
    const char* Button;
    bool ByValue; // value 3 opens the list; otherwise any index but 0
};
// For a ByValue row the stored value of the selected item decides, for the others its position in
// the list.
const TRightsList RightsLists[] = {
    {"cmOdsylanieSMS1", "edSBNumOdsylanieSMS1", "bbOdsylanieSMS1", true},
    {"cmOdsylanieSMS2", "edSBNumOdsylanieSMS2", "bbOdsylanieSMS2", true},
    {"cmUzbSMS1", "edSBNumZdalny1", "bbZdalny1", false},
    {"cmUzbSMS2", "edSBNumZdalny2", "bbZdalny2", false},
};
// A check box and what it makes usable, the phone list first.
struct TRightsBox {
    // The edit and the button are cleared as a phone list when the box is off, while Others are
    // only enabled or disabled. Unused places in Others are null and are skipped.
    const char* Box;
    const char* Edit;
    const char* Button;
    const char* Others[2];
};
const TRightsBox RightsBoxes[] = {
    {"cbRetransmSMS", "edSBNumRetransmSMS", "bbRetransmSMS", {"edSMSHdr", "cbDodajNrDoSMS"}},
    {"cbNasluch", "edSBNumNasluch", "bbNasluch", {nullptr, nullptr}},
};
// Phone lists of this page: button, edit and set.
const std::tuple<const char*, const char*, int> PhoneLists[] = {
    {"bbTest", "edSBNumTest", 0},
    {"bbOdsylanieSMS1", "edSBNumOdsylanieSMS1", 2},
    {"bbOdsylanieSMS2", "edSBNumOdsylanieSMS2", 2},
    {"bbZdalny1", "edSBNumZdalny1", 2},
    {"bbZdalny2", "edSBNumZdalny2", 2},
    {"bbRetransmSMS", "edSBNumRetransmSMS", 2},
    {"bbNasluch", "edSBNumNasluch", 2},
};

// The keys of the maximum violation time "hh:mm:ss", at most 18:00:00.
class TViolationTimeKeys : public QObject {
public:
    // The edit is the parent of the filter, so the filter is deleted together with it and needs no
    // other owner.
    explicit TViolationTimeKeys(QLineEdit* Edit) : QObject(Edit) { Edit->installEventFilter(this); }

protected:
    // The filter sees each key before the edit does. Returning true swallows the key, and
    // returning false lets the edit handle it with its mask.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(Event)->text();
        // Arrows have no text and Backspace gives a control character, so editing and moving keys
        // reach the edit untouched.
        if (typed.isEmpty() || typed[0].unicode() < 32) return false;
        auto* edit = static_cast<QLineEdit*>(Watched);
        const QChar key = typed[0];
        QString text = edit->text();
        // A typed key replaces the selection, so the place to judge is where the selection starts.
        int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (pos == 2 || pos == 5) ++pos; // the mask steps over the colons
        // The digits lie at 0 to 7, so 8 is past the last second. Keys that are not digits are
        // swallowed as well.
        if (pos >= 8 || !key.isDigit()) return true;
        const QChar second = text.size() > 1 ? text[1] : QChar(u'0');
        bool allowed = true;
        // The hour is judged together with its other digit. In "09:00:00" a 1 typed at 0 would
        // give 19 and is refused, while in "08:30:00" it gives 18 and passes. At 1, a 9 is refused
        // only after a leading 1. The tens of minutes and seconds stop at 5, and their units take
        // any digit.
        if (pos == 0)
            allowed = key == u'0' || (key == u'1' && !(second.isDigit() && second >= u'9'));
        else if (pos == 1)
            allowed = text[0] != u'1' || key <= u'8';
        else if (pos == 3 || pos == 6)
            allowed = key <= u'5';
        if (!allowed) return true;
        text[pos] = key;
        // An hour of 18 leaves no room for minutes or seconds. Typing 1 at the start of "08:30:00"
        // gives "18:30:00", so the whole text becomes "18:00:00" and the key is swallowed because
        // it is already in the text.
        if (text.left(2) != QLatin1String("18")) return false; // the mask writes the key
        edit->setText(QStringLiteral("18:00:00"));
        // setText moves the cursor to the end, so the place is set again: after the first digit
        // the second is selected, otherwise the digit at the typed place.
        edit->setSelection(pos == 0 ? 1 : pos, 1);
        return true;
    }
};

} // namespace

// Checking the box moves each limit to the end of its range and locks it. Unchecking unlocks the
// limits and gives them their default values, not the ones they had before the box was checked.
void TFDevice::cbBezZabezpClick() {
    const bool on = Checked(Control(QStringLiteral("cbBezZabezp")));
    auto set = [this, on](const char* Name, bool Lowest) {
        auto* spin = qobject_cast<TSpinEdit*>(Control(QLatin1String(Name)));
        // The range is read from the spin itself, so the value follows whatever minimum and
        // maximum it has at that moment.
        if (on)
            spin->SetValue(Lowest ? spin->MinValue() : spin->MaxValue());
        else
            spin->SetValue(GetDefaultValue(QLatin1String(Name), QStringLiteral("0")).toDouble());
        spin->setEnabled(!on);
    };
    for (const char* name : LowestLimits)
        set(name, true);
    for (const char* name : HighestLimits)
        set(name, false);
    for (int i = 0; i < Inputs; ++i) {
        // The input counts become 0 instead of a range end and are not locked here. The
        // notifications of an input are updated after its count is set, so they follow the new
        // value.
        auto* count = qobject_cast<TSpinEdit*>(Member("edWeWyz", i));
        count->SetValue(on ? 0
                           : GetDefaultValue(count->objectName(), QStringLiteral("0")).toDouble());
        UpdateInputNotifications(i);
    }
}

// Derives the state of the activity test controls from the chosen kind and the ring box. It can
// run repeatedly: handlers call it on each change and DeriveSettings calls it after a load.
void TFDevice::UpdateActivityTest() {
    auto spin = [this](const char* Name) {
        return qobject_cast<TSpinEdit*>(Control(QLatin1String(Name)));
    };
    // 1.
    bool gprs = false, clip = false, sms = false;
    const int kind = GetKind(qobject_cast<QComboBox*>(Control(QStringLiteral("cmTestAction"))));
    // One kind may set several of the flags, so the steps below test each flag and not the kind.
    DecodeMonitoringKind(kind, gprs, clip, sms);
    const bool callOrSms = clip || sms;
    const bool onRing = Checked(Control(QStringLiteral("cbTestOnRing")));
    // 2.
    for (const char* name : {"edHBGodz", "edHBMin", "gbTest"})
        if (QWidget* w = Control(QLatin1String(name))) w->setEnabled(callOrSms);
    // 3.
    auto* button = qobject_cast<QPushButton*>(Control(QStringLiteral("bbTest")));
    auto* phones = qobject_cast<QLineEdit*>(Control(QStringLiteral("edSBNumTest")));
    // The form itself may be disabled during a transfer: decide on the rule, not on isEnabled().
    const bool usable = callOrSms || onRing;
    // A ring test needs phones even when the kind has neither a call nor a message. With GPRS
    // alone and the ring box off, the list is disabled and its phones are cleared.
    button->setEnabled(usable);
    phones->setEnabled(usable);
    if (!usable) ClearListPhones(0, phones, button);
    // 4.
    TSpinEdit* hours = spin("edHBGodzGPRS");
    TSpinEdit* minutes = spin("edHBMinGPRS");
    // Disabled spins that both hold 0 are in the state this method leaves when GPRS is off, so
    // they get their defaults back first. This must be tested before setEnabled below changes the
    // state. If GPRS is still off, the defaults are replaced by 0 again further down.
    if (!hours->isEnabled() && hours->Value() == 0 && minutes->Value() == 0)
        for (TSpinEdit* s : {hours, minutes})
            s->SetValue(GetDefaultValue(s->objectName(), QStringLiteral("0")).toDouble());
    // The minimum of the minutes depends on whether the hours are enabled, so this comes before
    // edHBGodzGPRSChange. With GPRS off that call lowers the minimum to 0, and only then does a 0
    // fit into the minutes.
    hours->setEnabled(gprs);
    edHBGodzGPRSChange();
    if (!gprs) {
        hours->SetValue(0);
        minutes->SetValue(0);
    }
    minutes->setEnabled(gprs);
    // 5.
    auto* code = qobject_cast<QLineEdit*>(Control(QStringLiteral("edSBKod8")));
    // The enabled state is set before FillDefaultIfEnabled, which is to act only on an enabled
    // edit.
    code->setEnabled(sms);
    spin("edDlugoscCLIP")->setEnabled(clip);
    FillDefaultIfEnabled(code);
    // 6.
    for (const char* name : {"bvTest", "bvTestOnRing"})
        ShowNamed(QLatin1String(name), kind == 0 && onRing);
}

void TFDevice::edHBGodzChange() {
    const auto* hours = qobject_cast<TSpinEdit*>(Control(QStringLiteral("edHBGodz")));
    // With 0 hours the minutes start at 5, so the two cannot both be 0; with 1 hour they may be 0.
    SetSpinMinimum(QStringLiteral("edHBMin"), hours->Value() != 0 ? 0 : 5);
}

// Works like edHBGodzChange, but a disabled hours spin also gives a minimum of 0.
// UpdateActivityTest relies on this to store 0 in both spins.
void TFDevice::edHBGodzGPRSChange() {
    const auto* hours = qobject_cast<TSpinEdit*>(Control(QStringLiteral("edHBGodzGPRS")));
    SetSpinMinimum(QStringLiteral("edHBMinGPRS"),
                   hours->Value() == 0 && hours->isEnabled() ? 5 : 0);
}

void TFDevice::UpdateRightsLists() {
    for (const TRightsList& r : RightsLists) {
        auto* choice = qobject_cast<QComboBox*>(Control(QLatin1String(r.Choice)));
        // With nothing selected, Value gives 0 and currentIndex is -1, so both kinds of row count
        // as not usable.
        const bool usable = r.ByValue ? Value(choice) == 3 : choice->currentIndex() > 0;
        auto* edit = qobject_cast<QLineEdit*>(Control(QLatin1String(r.Edit)));
        auto* button = qobject_cast<QPushButton*>(Control(QLatin1String(r.Button)));
        // The phones are dropped as soon as the choice closes the list; choosing it again opens an
        // empty one.
        if (!usable) ClearListPhones(2, edit, button);
        edit->setEnabled(usable);
        button->setEnabled(usable);
    }
    for (const TRightsBox& r : RightsBoxes) {
        const bool usable = Checked(Control(QLatin1String(r.Box)));
        auto* edit = qobject_cast<QLineEdit*>(Control(QLatin1String(r.Edit)));
        auto* button = qobject_cast<QPushButton*>(Control(QLatin1String(r.Button)));
        if (!usable) ClearListPhones(2, edit, button);
        edit->setEnabled(usable);
        button->setEnabled(usable);
        for (const char* other : r.Others)
            if (other) Control(QLatin1String(other))->setEnabled(usable);
    }
}

// Blanks left by deleted digits become zeros: "1 :30:00" turns into "10:30:00".
void TFDevice::edLimitCzasuNarChange(QLineEdit* Edit) {
    QString text = Edit->text();
    // setText below raises textChanged and enters this method again; that inner call finds no
    // blank and ends here.
    if (!text.contains(QLatin1Char(' '))) return;
    text.replace(QLatin1Char(' '), QLatin1Char('0'));
    // setText puts the cursor at the end, so its place is kept and set again for typing to go on.
    const int pos = Edit->cursorPosition();
    Edit->setText(text);
    Edit->setCursorPosition(pos);
}

// After a load only the enabled state of the limits is set. Calling cbBezZabezpClick instead would
// replace the loaded values with defaults or range ends.
void TFDevice::DeriveSettings() {
    const bool unlimited = Checked(Control(QStringLiteral("cbBezZabezp")));
    for (const auto& names :
         {std::span<const char* const>(LowestLimits), std::span<const char* const>(HighestLimits)})
        for (const char* name : names)
            Control(QLatin1String(name))->setEnabled(!unlimited);
    UpdateActivityTest();
    // UpdateActivityTest already updates the GPRS minutes, so only the minimum of the other pair
    // is left to derive.
    edHBGodzChange();
    UpdateRightsLists();
}

// ---- loaded values outside a spin's range -----------------------------------------------------

void TFDevice::LooseSpinRanges() {
    ::LooseSpinRanges(FormComponents(this));
}

void TFDevice::RestoreSpinRanges() {
    ::RestoreSpinRanges(FormComponents(this), [](const TSpinEdit* Spin) {
        // A spin is looked up by its object name, and its value is compared as a whole number with
        // the fraction cut off.
        return DataRecHolds(Spin->objectName(), static_cast<int64_t>(Spin->Value()));
    });
}

void TFDevice::SetSpinMinimum(const QString& Name, int Minimum) {
    ::SetSpinMinimum(qobject_cast<TSpinEdit*>(Control(Name)), Minimum);
}

// Must run once after the controls exist, as most of them are used without a null check. Each
// further call would connect the handlers again.
void TFDevice::ConnectSettingsHandlers() {
    RestoreSpinRangesOnEdit(FormComponents(this), this, [this] { return IsUpdateLocked(); });
    // This box uses clicked, so setting it by code leaves the limits alone. The boxes connected by
    // toggled also react to changes made by code, and their dependent controls follow.
    connect(qobject_cast<QCheckBox*>(Control(QStringLiteral("cbBezZabezp"))), &QCheckBox::clicked,
            this, [this] { cbBezZabezpClick(); });
    connect(qobject_cast<QComboBox*>(Control(QStringLiteral("cmTestAction"))),
            &QComboBox::currentIndexChanged, this, [this] { UpdateActivityTest(); });
    connect(qobject_cast<QCheckBox*>(Control(QStringLiteral("cbTestOnRing"))), &QCheckBox::toggled,
            this, [this] { UpdateActivityTest(); });
    for (const char* name : {"edHBGodz", "edDlugoscCLIP"})
        connect(qobject_cast<TSpinEdit*>(Control(QLatin1String(name))), &TSpinEdit::Changed, this,
                [this] { edHBGodzChange(); });
    connect(qobject_cast<TSpinEdit*>(Control(QStringLiteral("edHBGodzGPRS"))), &TSpinEdit::Changed,
            this, [this] { edHBGodzGPRSChange(); });
    for (const TRightsList& r : RightsLists)
        connect(qobject_cast<QComboBox*>(Control(QLatin1String(r.Choice))),
                &QComboBox::currentIndexChanged, this, [this] { UpdateRightsLists(); });
    for (const TRightsBox& r : RightsBoxes)
        connect(qobject_cast<QCheckBox*>(Control(QLatin1String(r.Box))), &QCheckBox::toggled, this,
                [this] { UpdateRightsLists(); });
    for (auto [buttonName, editName, s] : PhoneLists) {
        auto* button = qobject_cast<QPushButton*>(Control(QLatin1String(buttonName)));
        auto* edit = qobject_cast<QLineEdit*>(Control(QLatin1String(editName)));
        // A structured binding cannot be captured by a lambda before C++20, so the set number is
        // copied to a plain variable.
        const int set = s;
        connect(button, &QPushButton::clicked, this, [this, button, edit, set] {
            EditListPhones(set, edit, nullptr, button);
            // The page is checked after the list editor returns, so the new phones are in the edit
            // by then.
            if (!IsUpdateLocked()) ValidateActivePage(true);
        });
    }
    for (int p = 1; p <= 2; ++p) {
        auto* limit = qobject_cast<QLineEdit*>(Control(QStringLiteral("edLimitCzasuNar%1").arg(p)));
        // Nothing is kept of the pointer, because the edit owns the filter.
        new TViolationTimeKeys(limit);
        connect(limit, &QLineEdit::textChanged, this,
                [this, limit] { edLimitCzasuNarChange(limit); });
        connect(qobject_cast<QCheckBox*>(Control(QStringLiteral("cbResetPPoz%1").arg(p))),
                &QCheckBox::toggled, this, [this] { cbResetPPozClick(); });
    }
    for (const char* name : {"bvTest", "bvTestOnRing"})
        if (auto* mark = qobject_cast<QLabel*>(Control(QLatin1String(name))))
            mark->setText(QStringLiteral("!"));
}

// ---- the pages of outputs, events, keypads, schedule and settings -----------------------------

void TFDevice::DerivePagesTwo() {
    // The steps run as one update. Lists are filled before the output lines that show them are
    // updated, and the spin ranges come last because DeriveSettings may still change the minimums.
    BeginUpdate();
    FillOutputFunctions(false, -1);
    FillAllOutputPartitions(false);
    for (int i = 0; i < 4; ++i)
        UpdateOutputLine(i);
    cbResetPPozClick();
    UpdateEventRows();
    ArrangePartitionEventPanels();
    DeriveKeypads();
    DeriveSchedule();
    DeriveSettings();
    RestoreSpinRanges();
    EndUpdate();
}

void TFDevice::ConnectPagesTwo() {
    ConnectOutputHandlers();
    ConnectEventHandlers();
    ConnectKeypadHandlers();
    ConnectScheduleHandlers();
    ConnectSettingsHandlers();
    // A change of the outputs mode may alter both functions and partitions, so both lists are
    // filled again before the four lines are updated. The hook below concerns partitions alone and
    // leaves the functions as they are.
    Hooks.OutputsModeApplied = [this] {
        FillOutputFunctions(false, -1);
        FillAllOutputPartitions(false);
        for (int i = 0; i < 4; ++i)
            UpdateOutputLine(i);
        UpdateCodesEnabled();
    };
    Hooks.OutputPartitions = [this] {
        FillAllOutputPartitions(false);
        UpdateCodesEnabled();
    };
    // Before a load every list is full, so that every stored value finds its item.
    PageResetHooks.append([this] {
        FillAllFollowedLinesPlain();
        FillOutputFunctions(true, -1);
        FillAllOutputPartitions(true);
        LooseSpinRanges();
    });
    // The hook above runs only on a page reset, so these lists are also filled in full once at the
    // start.
    FillAllFollowedLinesPlain();
    FillOutputFunctions(true, -1);
}
