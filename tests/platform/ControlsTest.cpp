/*
 * Tests the platform layer's edit controls, radio group, form component look-up and number
 * conversions on Qt widgets that are never shown. User actions are imitated: text is put into a
 * spin box's inner line edit, and leaving a control is a focus event sent straight to it. Widgets
 * can only be built while a QApplication exists, so one must be running before these tests start.
 * The tests build their own widgets, but the default locale belongs to the whole process, so the
 * test that changes it sets it again at its end.
 */
#include "platform/CalcEdit.h"
#include "platform/Components.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// sendEvent runs the handlers before it returns, so the effects can be checked on the next line,
// and the event may live on the stack.
void LeaveControl(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Replaces the whole text of the spin box's inner edit. setText does not refuse what the validator
// calls invalid, so even "abc" gets in.
void Type(TSpinEdit& spin, const QString& text) {
    spin.findChild<QLineEdit*>()->setText(text);
}

TEST(SpinEdit, TypedValueIsCroppedOnExitBeforeOnExitRuns) {
    TSpinEdit spin;
    spin.SetRange(1, 10);
    QString seenByOnExit;
    // Records the text at the moment the handler runs: the crop from 25 to 10 must already have
    // happened, or handlers would read a value outside the range.
    SetOnExit(&spin, [&](QWidget*) { seenByOnExit = spin.text(); });
    Type(spin, "25");
    EXPECT_EQ(spin.text(), "25"); // typing is not clamped at once
    LeaveControl(&spin);
    EXPECT_EQ(spin.text(), "10");
    EXPECT_EQ(seenByOnExit, "10");
}

TEST(OnExit, RunsWhenTheFocusMovesToAnotherControlNotToAnotherWindow) {
    QLineEdit edit;
    int exits = 0;
    SetOnExit(&edit, [&](QWidget*) { ++exits; });
    // When another window or a popup takes the focus, the control is still the current one in its
    // own window, so this is no exit.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    }
    EXPECT_EQ(exits, 0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(exits, 1);
}

TEST(SpinEdit, ValueRules) {
    // Value() already keeps to the limits while the text is still as typed; the text follows in
    // BeforeExit. Text that is no number gives the minimum, not 0: an empty text in -5 to 5 gives
    // -5.
    struct Case {
        double min, max;
        const char* typed;
        double value;
        const char* afterExit;
    } cases[] = {
        {1, 10, "0", 1, "1"},   {1, 10, "7", 7, "7"},
        {1, 10, "abc", 1, "1"}, {0, 0, "-500", -500, "-500"}, // equal limits: no limits
        {-5, 5, "", -5, "-5"},
    };
    for (const Case& c : cases) {
        TSpinEdit spin;
        spin.SetRange(c.min, c.max);
        Type(spin, c.typed);
        EXPECT_EQ(spin.Value(), c.value) << c.typed;
        spin.BeforeExit();
        EXPECT_EQ(spin.text(), c.afterExit) << c.typed;
    }
}

TEST(SpinEdit, StepsAndDecimals) {
    TSpinEdit spin;
    spin.SetRange(0, 3);
    spin.SetValue(2);
    // 2 + 5 would be 7, so the step stops at the maximum, 3.
    spin.stepBy(5);
    EXPECT_EQ(spin.Value(), 3);
    spin.SetDecimals(1);
    spin.SetValue(1.24);
    EXPECT_EQ(spin.text(), "1.2"); // shown with its decimals
    // A comma is read as the decimal sign too.
    Type(spin, "2,5");
    EXPECT_DOUBLE_EQ(spin.Value(), 2.5);
    int pos = 0;
    QString bad = "1x";
    // Invalid, unlike Intermediate, makes the edit refuse the keystroke.
    EXPECT_EQ(spin.validate(bad, pos), QValidator::Invalid);
}

TEST(SpinEdit, MinimumDigitsAreZeroFilled) {
    TSpinEdit spin;
    spin.SetRange(0, 59);
    spin.SetValue(7);
    // Setting the digits rewrites the text already shown, from "7" to "07". Steps and later values
    // keep the filling, and 45 has two digits already.
    spin.SetMinDigits(2);
    EXPECT_EQ(spin.text(), "07");
    spin.stepBy(1);
    EXPECT_EQ(spin.text(), "08");
    spin.SetValue(45);
    EXPECT_EQ(spin.text(), "45");
    Type(spin, "05");
    EXPECT_EQ(spin.Value(), 5);
    spin.SetValue(0);
    EXPECT_EQ(spin.text(), "00");
}

TEST(RoundHalfEven, Halves) {
    struct Case {
        double v;
        // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, where std::round would
        // make 3 of 2.5. 2.49 and 2.51 are no ties and go to the nearest.
        int64_t r;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.49, 2}, {2.51, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
}

TEST(IPAddressEdit, AddressAndText) {
    TIPAddressEdit ip;
    // The first field is the highest byte: C0 A8 01 05 is 192.168.1.5.
    ip.SetAddress(0xC0A80105);
    EXPECT_EQ(ip.text(), "192.168.1.5");
    ip.setText("10.0.300.1"); // a field out of range counts as 0
    EXPECT_EQ(ip.Address(), 0x0A000001u);
    // Missing fields count as 0 at the end, giving 1.2.0.0. inet_aton would read the same text as
    // 1.0.0.2.
    ip.setText("1.2");
    EXPECT_EQ(ip.Address(), 0x01020000u);
}

TEST(RadioGroup, IndexAndObjects) {
    TRadioGroup group;
    int clicks = 0;
    QObject::connect(&group, &TRadioGroup::Clicked, [&] { ++clicks; });
    group.AddItem("a", 5);
    group.AddItem("b", 9);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    EXPECT_EQ(group.ItemObject(1), 9);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    // Setting the index from code counts as a click too: once for 1 and once for -1. Adding items
    // does not.
    EXPECT_EQ(clicks, 2);
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    group.SetItemIndex(7); // past the items: the last one
    EXPECT_EQ(group.ItemIndex(), 1);
    // Anything below -1 also means no selection.
    group.SetItemIndex(-4);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(MaskEdit, EditTextKeepsBlanksAndLiterals) {
    TMaskEdit edit;
    // Each 9 is a place for a digit, and the character after the semicolon is shown in empty
    // places. "1" fills the first place only, and the colon stays.
    edit.SetEditMask("99:99;_");
    edit.SetEditText("1");
    EXPECT_EQ(edit.EditText(), "1_:__");
    // What EditText gives loads back as it was, a blank between digits included.
    for (const char* shown : {"12:30", "26:_6", "_6:1_", "__:__", "1_:__"}) {
        edit.SetEditText(shown);
        EXPECT_EQ(edit.EditText(), shown);
    }
    TMaskEdit spaced;
    // Without that part of the mask, empty places are spaces.
    spaced.SetEditMask("99:99");
    spaced.SetEditText("26: 6");
    EXPECT_EQ(spaced.EditText(), "26: 6");
    spaced.SetEditText("1230"); // another shape: fitted to the mask
    EXPECT_EQ(spaced.EditText(), "12:30");
    // Without a mask the text is kept as given.
    TMaskEdit plain;
    plain.SetEditText("free");
    EXPECT_EQ(plain.EditText(), "free");
}

TEST(CalcEdit, DotDecimalsWhateverTheLocale) {
    // Polish writes decimals with a comma, so a control that followed the default locale would
    // show "1,25".
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TCalcEdit calc;
    calc.SetValue(1.25);
    EXPECT_EQ(calc.text(), "1.25");
    calc.setText("3,5");
    EXPECT_DOUBLE_EQ(calc.Value(), 3.5);
    // Text that is no number counts as 0.
    calc.setText("x");
    EXPECT_EQ(calc.Value(), 0);
    // The failures above are only noted and do not leave the test, so this line is reached and
    // later tests get the C locale.
    QLocale::setDefault(QLocale::c());
}

TEST(Components, NamedWidgetsInOrderFoundWithoutCase) {
    QWidget form;
    auto* a = new QLineEdit(&form);
    a->setObjectName("edFirst");
    auto* box = new QWidget(&form);
    box->setObjectName("pnBox");
    auto* b = new QSpinBox(box); // its inner line edit is no component
    b->setObjectName("seInner");
    auto* c = new QLineEdit(&form);
    c->setObjectName("edLast");
    new QLineEdit(&form); // unnamed
    // A parent comes before its children, and these before the parent's next sibling. Qt itself
    // names the spin box's inner edit, so leaving out unnamed widgets would not be enough to drop
    // it.
    const QList<QWidget*> expected = {a, box, b, c};
    EXPECT_EQ(FormComponents(&form), expected);
    EXPECT_EQ(FindComponent(&form, "SEINNER"), b);
    EXPECT_EQ(FindComponent(&form, "none"), nullptr);
    EXPECT_EQ(ComponentIndex(c), 3);
}

TEST(Components, OrderDoesNotFollowThePageShown) {
    QWidget form;
    auto* pages = new QTabWidget(&form);
    pages->setObjectName("pcPages");
    QList<QWidget*> edits;
    for (const char* name : {"edOne", "edTwo", "edThree"}) {
        auto* page = new QWidget;
        page->setObjectName(QString("ts") + name);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(name);
        pages->addTab(page, name);
        edits.append(edit);
    }
    const QList<QWidget*> before = FormComponents(&form);
    // Showing a page raises it, which moves it to the end of its parent's children. After these
    // two calls the raw child order is one, three, two, while the components must keep the order
    // of the tabs.
    pages->setCurrentIndex(2);
    pages->setCurrentIndex(1);
    EXPECT_EQ(FormComponents(&form), before);
    EXPECT_LT(ComponentIndex(edits[0]), ComponentIndex(edits[1]));
    EXPECT_LT(ComponentIndex(edits[1]), ComponentIndex(edits[2]));
}

// The look-up is answered from an index; every change of the widget tree after a look-up
// must show in the next one.
TEST(Components, FollowChangesAfterALookUp) {
    QWidget form;
    auto* first = new QLineEdit(&form);
    first->setObjectName("edFirst");
    auto* box = new QWidget(&form);
    box->setObjectName("pnBox");
    // This look-up comes before the changes, so that the later ones meet an index already built
    // and would show a stale entry.
    ASSERT_EQ(FindComponent(&form, "edfirst"), first);

    // Added inside a panel, named only after it was added.
    auto* added = new QLineEdit(box);
    added->setObjectName("edAdded");
    EXPECT_EQ(FindComponent(&form, "EDADDED"), added);
    // The order is edFirst 0, pnBox 1, then the panel's child 2.
    EXPECT_EQ(ComponentIndex(added), 2);

    // Renamed: found by its new name only.
    added->setObjectName("edRenamed");
    EXPECT_EQ(FindComponent(&form, "edAdded"), nullptr);
    EXPECT_EQ(FindComponent(&form, "edRenamed"), added);

    // Raised: the panel's children come in their new order; the first of a name wins.
    auto* twin = new QLineEdit(box);
    twin->setObjectName("EDRENAMED");
    // Names are compared without case, so both edits match, and the earlier child is found.
    EXPECT_EQ(FindComponent(&form, "edRenamed"), added);
    // raise() moves the widget behind its siblings in the child list, so the twin now comes first.
    added->raise();
    EXPECT_EQ(FindComponent(&form, "edRenamed"), twin);
    const QList<QWidget*> raised = {first, box, twin, added};
    EXPECT_EQ(FormComponents(&form), raised);

    // Gone: deleted, moved into a window of its own, moved to another form.
    delete twin;
    EXPECT_EQ(FindComponent(&form, "edRenamed"), added);
    // The edit keeps pnBox as its parent but is now a window, so following parents alone would
    // still count it in the form.
    added->setWindowFlags(Qt::Window);
    EXPECT_EQ(FindComponent(&form, "edRenamed"), nullptr);
    QWidget other;
    first->setParent(&other);
    EXPECT_EQ(FindComponent(&form, "edFirst"), nullptr);
    EXPECT_EQ(FindComponent(&other, "edFirst"), first);
    // The index is counted within the form the widget is in now.
    EXPECT_EQ(ComponentIndex(first), 0);
    const QList<QWidget*> left = {box};
    EXPECT_EQ(FormComponents(&form), left);
    // It still belongs to the panel; deleting it here also takes it off the panel's list of
    // children, so it is not deleted twice.
    delete added;
}

TEST(Components, AFormGoneAndAnotherInItsPlace) {
    // The memory of a deleted form can be given to the next one. An index kept by address alone
    // would then answer with the old form's widgets, so each round uses a new name and also asks
    // for one that does not exist.
    for (int round = 0; round < 3; ++round) {
        auto* form = new QWidget;
        auto* edit = new QLineEdit(form);
        edit->setObjectName(QString("edRound%1").arg(round));
        EXPECT_EQ(FindComponent(form, edit->objectName()), edit);
        EXPECT_EQ(FindComponent(form, "edRound9"), nullptr);
        delete form;
    }
}

TEST(Convert, IntegersAndFloats) {
    struct IntCase {
        const char* text;
        std::optional<int64_t> v;
    } ints[] = {{"12", 12},
                {" -3", -3},
                {"$1F", 31},
                {"0x10", 16},
                {"", {}},
                {"1 ", {}},
                {"9223372036854775808", {}},
                {"-9223372036854775808", INT64_MIN},
                {"+7", 7},
                {"1.0", {}}};
    for (const IntCase& c : ints)
        EXPECT_EQ(TryStrToInt64(c.text), c.v) << c.text;
    // Where TryStrToInt64 gives an empty optional, StrToInt64 throws.
    EXPECT_THROW(StrToInt64("a"), EConvertError);
    struct FloatCase {
        const char* text;
        std::optional<double> v;
    } floats[] = {{"1.5", 1.5}, {" 2 ", 2},  {"-1e3", -1000}, {".5", 0.5},
                  {"1,5", {}},  {"inf", {}}, {"", {}}};
    for (const FloatCase& c : floats)
        EXPECT_EQ(TryStrToFloat(c.text), c.v) << c.text;
    // The exponent has a capital E, no plus sign and no leading zeros, where printf's %g would
    // give 1e-05.
    EXPECT_EQ(FloatToStr(1e-5), "1E-5");
    EXPECT_EQ(FloatToStr(-2.5e30), "-2.5E30");
}

} // namespace
