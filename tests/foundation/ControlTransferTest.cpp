/*
 * Checks how the values of a form's controls are saved to "name=value" lines and loaded back, with
 * the object name of a control as the key. Saving walks the controls in the order they were
 * created, and loading looks up each one's name in the list. The kind of control and the bits in
 * its tag decide what its number means: an index, the object value of an item, or the low part of
 * the tag. Exit handlers run at a point that depends on the kind, and a value that can't be
 * converted ends a load midway. CheckControlNumbers finds such a value beforehand without touching
 * the form.
 */
#include "PolishLocale.h"
#include "ScriptedMessages.h"
#include "foundation/Application.h"
#include "foundation/FoundationOptions.h"
#include "foundation/ModTools.h"
#include "platform/CalcEdit.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"
#include "platform/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A form with one data control of every kind, a self-handled edit, a caption label and a
// group box holding one more edit.
class TestForm : public QWidget {
public:
    // The order of creation here is the order of lines that kStored expects, so a control moved or
    // inserted changes the expected list as well.
    TestForm() {
        auto* layout = new QVBoxLayout(this);
        // Gives the widget the name that becomes its key in the list, and returns it as a plain
        // QWidget, hence the casts at the calls.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        cbFlag = static_cast<QCheckBox*>(add(new QCheckBox(this), "cbFlag"));
        // With the bit 0x10000000 the box stores the low part of its tag instead of its checked
        // state: 0x123 is saved as 291, even while the box is unchecked.
        SetTag(cbFlag, 0x10000123);
        cbPlain = static_cast<QCheckBox*>(add(new QCheckBox(this), "cbPlain"));
        edName = static_cast<QLineEdit*>(add(new QLineEdit(this), "edName"));
        stInfo = static_cast<TStaticText*>(add(new TStaticText(this), "stInfo"));
        coPlain = static_cast<QComboBox*>(add(new QComboBox(this), "coPlain"));
        coPlain->addItems({"a", "b", "c"});
        coObj = static_cast<QComboBox*>(add(new QComboBox(this), "coObj"));
        // The bit 0x08000000 makes a choice store the object value of the selected item, so
        // "twenty" is saved as 20 and not as index 1. The radio group rgObj uses the same bit.
        SetTag(coObj, 0x08000000);
        AddComboItem(coObj, "ten", 10);
        AddComboItem(coObj, "twenty", 20);
        AddComboItem(coObj, "thirty", 30);
        seCount = static_cast<TSpinEdit*>(add(new TSpinEdit(this), "seCount"));
        seCount->SetRange(0, 100);
        ipAddr = static_cast<TIPAddressEdit*>(add(new TIPAddressEdit(this), "ipAddr"));
        rgMode = static_cast<TRadioGroup*>(add(new TRadioGroup(this), "rgMode"));
        rgMode->SetItems({"x", "y"});
        rgObj = static_cast<TRadioGroup*>(add(new TRadioGroup(this), "rgObj"));
        SetTag(rgObj, 0x08000000);
        rgObj->AddItem("one", 100);
        rgObj->AddItem("two", 200);
        meCode = static_cast<TMaskEdit*>(add(new TMaskEdit(this), "meCode"));
        // Two digits, a dash, two digits, with "_" shown for an empty place. The dash is part of
        // the saved value: "1234" is stored as "12-34".
        meCode->SetEditMask("99-99;_");
        ceRate = static_cast<TCalcEdit*>(add(new TCalcEdit(this), "ceRate"));
        edSkip = static_cast<QLineEdit*>(add(new QLineEdit(this), "edSkip"));
        // The bit 0x04000000 takes the control out of both saving and loading, as its owner
        // handles it.
        SetTag(edSkip, 0x04000000);
        add(new QLabel("caption", this), "lbCaption");
        gbInner = static_cast<QGroupBox*>(add(new QGroupBox(this), "gbInner"));
        // This edit is a child of the group box, not of the form, so the transfer has to go down
        // into containers to reach it. It doesn't pass through add and therefore sets its own
        // name.
        edInner = new QLineEdit(gbInner);
        edInner->setObjectName("edInner");
    }

    QCheckBox *cbFlag, *cbPlain;
    QLineEdit* edName;
    TStaticText* stInfo;
    QComboBox *coPlain, *coObj;
    TSpinEdit* seCount;
    TIPAddressEdit* ipAddr;
    TRadioGroup *rgMode, *rgObj;
    TMaskEdit* meCode;
    TCalcEdit* ceRate;
    QLineEdit* edSkip;
    QGroupBox* gbInner;
    QLineEdit* edInner;
};

const QStringList kStored = {"cbFlag=291", "cbPlain=1",    "edName=Zażółć",     "coPlain=2",
                             "coObj=20",   "seCount=42",   "ipAddr=3232235781", "rgMode=1",
                             "rgObj=200",  "meCode=12-34", "ceRate=2.75",       "edInner=in"};

TEST(ControlTransfer, SavesEveryKindInComponentOrder) {
    // The Polish locale writes a decimal comma, yet ceRate has to be saved as "2.75".
    PolishLocale polish;
    TestForm form;
    form.cbPlain->setChecked(true);
    form.edName->setText("Zażółć");
    form.stInfo->setText("not saved");
    form.coPlain->setCurrentIndex(2);
    form.coObj->setCurrentIndex(1);
    form.seCount->SetValue(42);
    form.ipAddr->SetAddress(0xC0A80105);
    form.rgMode->SetItemIndex(1);
    form.rgObj->SetItemIndex(1);
    form.meCode->setText("1234");
    form.ceRate->SetValue(2.75);
    form.edSkip->setText("skip");
    form.edInner->setText("in");
    QStringList list;
    SaveControls(&form, list);
    EXPECT_EQ(list, kStored);
}

TEST(ControlTransfer, LoadRoundTripsIntoAFreshForm) {
    PolishLocale polish;
    TestForm form;
    LoadControls(&form, kStored);
    QStringList again;
    // Saving again and comparing with the input covers every stored kind at once; the two checks
    // below look at what the list alone can't show.
    SaveControls(&form, again);
    EXPECT_EQ(again, kStored);
    EXPECT_EQ(form.ipAddr->text(), "192.168.1.5");
    EXPECT_EQ(form.stInfo->text(), ""); // not in the list: unchanged
}

TEST(ControlTransfer, LoadRulesPerKind) {
    TestForm form;
    form.cbFlag->setChecked(true);
    form.edSkip->setText("mine");
    // Names match without case. A tab, a carriage return and a line feed each become one space in
    // an edit, which is why two spaces stand before "c". The negative address is the signed 32-bit
    // form of 3232235781, and a static text is loaded although it is never saved.
    LoadControls(&form, {"CBFLAG=5", "edname=a\tb\r\nc", "stInfo=info", "coObj=99", "rgObj=7",
                         "ipAddr=-1062731515", "edSkip=other", "seCount=250"});
    // The loaded 5 replaces the low part of the tag, 0x123, while the marking bit stays.
    EXPECT_EQ(GetTag(form.cbFlag), 0x10000005);
    EXPECT_TRUE(form.cbFlag->isChecked());
    EXPECT_EQ(form.edName->text(), "a b  c");
    EXPECT_EQ(form.stInfo->text(), "info");
    EXPECT_EQ(form.coObj->currentIndex(), 0); // value not among the items: first item
    EXPECT_EQ(form.rgObj->ItemIndex(), 0);
    EXPECT_EQ(form.ipAddr->text(), "192.168.1.5");
    EXPECT_EQ(form.edSkip->text(), "mine");
    EXPECT_EQ(form.seCount->Value(), 100); // cropped to its range

    // An index past the end is handled differently by the two kinds: the combo box ignores it, and
    // the radio group goes to its last item.
    LoadControls(&form, {"coPlain=7", "rgMode=9"});
    EXPECT_EQ(form.coPlain->currentIndex(), 0); // no such item: the value it had
    EXPECT_EQ(form.rgMode->ItemIndex(), 1);     // a radio group takes its last item
    // -1 is the stored form of "nothing selected" and clears the combo box. A negative number
    // doesn't clear the radio group.
    LoadControls(&form, {"coPlain=-1", "rgMode=-5"});
    EXPECT_EQ(form.coPlain->currentIndex(), -1); // nothing selected, as stored
    EXPECT_EQ(form.rgMode->ItemIndex(), 1);      // no item: the one it had
    // These numbers don't fit 32 bits. They must be judged at their full size, since cutting them
    // down first could turn them into some other index.
    LoadControls(&form, {"coPlain=99999999999", "rgMode=99999999999"});
    EXPECT_EQ(form.coPlain->currentIndex(), -1);
    EXPECT_EQ(form.rgMode->ItemIndex(), 1);
}

TEST(ControlTransfer, EditValuesStayRawInTheVariantThatAsksForIt) {
    TestForm form;
    // With this switch the tab stays in the edit instead of becoming a space. It is shared by the
    // whole program, so it goes back right after the load.
    FoundationOptions.EditValuesRaw = true;
    LoadControls(&form, {"edName=a\tb"});
    FoundationOptions.EditValuesRaw = false;
    EXPECT_EQ(form.edName->text(), "a\tb");
}

TEST(ControlTransfer, ChoicesWithNothingSelected) {
    TestForm form;
    // With nothing selected, a choice that stores an index writes -1, and one that stores an
    // object value writes 0.
    form.coPlain->setCurrentIndex(-1);
    form.coObj->setCurrentIndex(-1);
    form.rgMode->SetItemIndex(-1);
    form.rgObj->SetItemIndex(-1);
    QStringList list;
    SaveControls(&form, list);
    for (const char* line : {"coPlain=-1", "coObj=0", "rgMode=-1", "rgObj=0"})
        EXPECT_TRUE(list.contains(line)) << line;
}

TEST(ControlTransfer, ParentAndAppend) {
    TestForm form;
    form.edInner->setText("x");
    QStringList list = {"keep=1"};
    // The last argument keeps the lines already in the list. Without it, as in the second call,
    // the list is emptied before saving.
    SaveControls(&form, list, form.gbInner, true);
    EXPECT_EQ(list, QStringList({"keep=1", "edInner=x"}));
    SaveControls(&form, list, form.gbInner);
    EXPECT_EQ(list, QStringList({"edInner=x"}));

    form.edName->setText("outside");
    // Given a parent, the load touches only what lies inside it: edName has a line in the list but
    // stays as it was.
    LoadControls(&form, {"edName=changed", "edInner=y"}, form.gbInner);
    EXPECT_EQ(form.edName->text(), "outside");
    EXPECT_EQ(form.edInner->text(), "y");
    EXPECT_TRUE(IsInside(form.edInner, &form));
    EXPECT_FALSE(IsInside(form.edName, form.gbInner));
}

// Where each kind runs its OnExit handler relative to the value.
TEST(ControlTransfer, ExitHandlersRunWhereEachKindRunsThem) {
    TestForm form;
    QStringList seen;
    // Installs an exit handler that notes the control's name and its value at that moment, so the
    // entry shows whether the handler ran before or after the value was set.
    auto watch = [&](QWidget* w, auto text) {
        SetOnExit(w, [&seen, w, text](QWidget* sender) {
            EXPECT_EQ(sender, w);
            seen.append(w->objectName() + ":" + text());
        });
    };
    watch(form.edName, [&] { return form.edName->text(); });
    watch(form.meCode, [&] { return form.meCode->EditText(); });
    watch(form.ceRate, [&] { return form.ceRate->text(); });
    watch(form.seCount, [&] { return QString::number(form.seCount->Value()); });

    LoadControls(&form, {"edName=new", "meCode=56-78", "ceRate=1.5", "seCount=3"});
    // edit and calculator edit: after the value; mask edit: before it; spin edit: not at all.
    EXPECT_EQ(seen, QStringList({"edName:new", "meCode:__-__", "ceRate:1.5"}));

    seen.clear();
    // A control has one exit handler, so this replaces the recording one, and edName no longer
    // appears in seen.
    SetOnExit(form.edName, [&](QWidget*) { form.edName->setText("fixed"); });
    QStringList list;
    SaveControls(&form, list);
    EXPECT_TRUE(list.contains("edName=fixed")); // edit: handler first, then the value
    // On saving, the spin edit runs its handler too, which it doesn't do on loading. The entries
    // follow the order of the controls.
    EXPECT_EQ(seen, QStringList({"seCount:3", "meCode:56-78", "ceRate:1.5"}));
}

TEST(ControlTransfer, SpinSavesRoundedHalfToEven) {
    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, where
    // rounding away from zero would give 3, 4 and -3.
    struct Case {
        double value;
        const char* saved;
    } cases[] = {{2.5, "seCount=2"},
                 {3.5, "seCount=4"},
                 {2.4, "seCount=2"},
                 {-2.5, "seCount=-2"},
                 {7.6, "seCount=8"}};
    TestForm form;
    // The form's own range starts at 0, which has no room for -2.5, and without a decimal place
    // the halves couldn't be entered.
    form.seCount->SetRange(-10, 10);
    form.seCount->SetDecimals(1);
    for (const Case& c : cases) {
        form.seCount->SetValue(c.value);
        QStringList list;
        SaveControls(&form, list);
        EXPECT_TRUE(list.contains(c.saved)) << c.value;
    }
}

// A value that is no number stops the load at that control; what came before stays, and the
// application's error box shows the conversion message.
TEST(ControlTransfer, BadValueStopsTheLoadAndIsShown) {
    // Collects the message boxes so that the test can read them and none waits for a click.
    ScriptedMessages boxes;
    TestForm form;
    form.seCount->SetValue(9);
    try {
        // coPlain comes after cbPlain and edName and before seCount, so the first two are applied
        // and the spin edit keeps its 9.
        LoadControls(&form, {"cbPlain=1", "edName=applied", "coPlain=x", "seCount=5"});
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        HandleException(e);
    }
    EXPECT_TRUE(form.cbPlain->isChecked());
    EXPECT_EQ(form.edName->text(), "applied");
    EXPECT_EQ(form.seCount->Value(), 9);
    EXPECT_EQ(boxes.Texts(), QStringList({"'x' is not a valid integer value"}));
    EXPECT_EQ(boxes.shown[0].Kind, TMsgKind::Error);
}

// The check before a load refuses exactly what the load would, with its message, and changes
// no control: every kind given a value of no number, a number and a text.
TEST(ControlTransfer, TheNumberCheckRefusesWhatTheLoadWouldAndChangesNothing) {
    PolishLocale polish;
    // Gives the text of a conversion error, or an empty string when there was none, so that "both
    // accept" and "both refuse with the same words" can be compared in one check. Exceptions of
    // other types pass through.
    const auto errorOf = [](const std::function<void()>& Run) {
        try {
            Run();
        } catch (const EConvertError& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    for (const QString& line : kStored) {
        const QString name = line.section(u'=', 0, 0);
        // The four values separate the kinds: "7" is good for an integer, "1.5" for a float but
        // not for an integer, and the other two for neither, while a text edit takes them all.
        for (const char* value : {"x", "12abc", "7", "1.5"}) {
            const QStringList list = {name + u'=' + QString::fromLatin1(value)};
            // A fresh form for each value, so that nothing loaded in an earlier round has an
            // effect.
            TestForm form;
            QStringList before;
            SaveControls(&form, before);
            const QString checked = errorOf([&] { CheckControlNumbers(&form, list); });
            QStringList after;
            SaveControls(&form, after);
            EXPECT_EQ(after, before) << list[0].toStdString();
            // The real load comes last because it changes the form, which must first be compared
            // with its state before the check.
            EXPECT_EQ(checked, errorOf([&] { LoadControls(&form, list); }))
                << list[0].toStdString();
        }
    }
}

TEST(ControlTransfer, AbortIsSilent) {
    ScriptedMessages boxes;
    // EAbort ends an operation without a message, so the handler that shows other exceptions must
    // stay quiet for it.
    HandleException(EAbort());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

} // namespace
