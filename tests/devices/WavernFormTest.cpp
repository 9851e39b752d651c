// The Wavern editor's rules and its connection record, on the real form: each case does what
// a user does and checks what the rules make of it.
#include "devices/Wavern/WavernForm.h"
#include "LibraryModel.h"
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
// hand; without it the form's rules bound to that signal would not run.
void Choose(QComboBox* Combo, int Index) {
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

// A failed assertion here returns from this helper only, and the calling test goes on. It keeps
// Choose from getting -1, which would clear the selection.
void ChooseText(QComboBox* Combo, const QString& Text) {
    const int at = Combo->findText(Text);
    ASSERT_GE(at, 0) << Text.toStdString();
    Choose(Combo, at);
}

QStringList Items(const QComboBox* Combo) {
    QStringList items;
    for (int i = 0; i < Combo->count(); ++i)
        items << Combo->itemText(i);
    return items;
}

// Gives the number attached to the selected item, or -1 when GetComboObject finds none, so such a
// combo stands out in a compared list.
int64_t Value(const QComboBox* Combo) {
    int64_t v = -1;
    return GetComboObject(Combo, v) ? v : -1;
}

class WavernFormTest : public ::testing::Test {
protected:
    // Model is declared before Form, so it exists when the editor is built from it and outlives
    // the form on destruction. The form is shown because the cases send it keys, clicks and focus.
    WavernFormTest() : Form(Model.Editor<TWavernForm>()) { Form->show(); }
    // A typed key at a caret position, as the edit has the focus.
    static void KeyAt(QLineEdit* Edit, int Caret, Qt::Key Key, const QString& Text = {}) {
        Edit->setCursorPosition(Caret);
        QTest::keyClick(Edit, Key, Qt::NoModifier);
        (void)Text;
    }
    static void CharAt(QLineEdit* Edit, int Caret, char Key) {
        Edit->setCursorPosition(Caret);
        QTest::keyClick(Edit, Key);
    }
    TConnectionParams Params() {
        TConnectionParams p;
        // The 0xAA fill exposes a field the function leaves alone: an untouched Flags or Timeout
        // would not compare equal to 0.
        std::memset(&p, 0xAA, sizeof p);
        FillWavernConnectionParams(Form.get(), p);
        return p;
    }

    TLibraryModel Model;
    std::unique_ptr<TWavernForm> Form;
};

TEST_F(WavernFormTest, TheIntervalIsTypedOverAsDaysHoursMinutes) {
    QLineEdit* e = Form->edHBInterval;
    struct TCase {
        const char* Before;
        int Caret;
        char Key;
        const char* After;
        int CaretAfter;
    };
    // Each row gives the text, the caret and key, then the expected text and caret. In the first,
    // a 2 at index 3 of 00:09:00 would make 29 hours, so the units drop to 0 and the caret moves
    // on to 4. A refused key leaves both text and caret as they were.
    const TCase cases[] = {
        {"00:09:00", 3, '2', "00:20:00", 4}, // a 2 as hour tens resets hour units above 3
        {"00:00:10", 0, '4', "00:00:10", 0}, // days up to 39
        {"00:00:10", 0, '3', "30:00:10", 1},
        {"00:00:10", 3, '3', "00:00:10", 3}, // hours up to 23
        {"00:20:10", 4, '4', "00:20:10", 4},
        {"00:10:10", 4, '9', "00:19:10", 6}, // the caret skips the colon
        {"00:00:10", 6, '6', "00:00:10", 6}, // minutes up to 59
        {"00:00:10", 2, '1', "00:00:10", 2}, // the colons take nothing
        {"00:00:10", 5, '1', "00:00:10", 5},
        {"00:00:10", 1, 'a', "00:00:10", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Before + std::string(" @") + std::to_string(c.Caret) + " " + c.Key);
        e->setText(QString::fromLatin1(c.Before));
        e->setFocus();
        CharAt(e, c.Caret, c.Key);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.After));
        EXPECT_EQ(e->cursorPosition(), c.CaretAfter);
    }
    e->setText(QStringLiteral("00:00:10"));
    // Neither key may take a character out: the other rules go by fixed positions, so the text has
    // to stay eight characters long with its colons at 2 and 5.
    KeyAt(e, 4, Qt::Key_Backspace);
    KeyAt(e, 4, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral("00:00:10"));
}

TEST_F(WavernFormTest, TheIntervalChoiceHidesAndRefillsTheEdit) {
    Form->rgHBInterval->SetItemIndex(0);
    Form->rgHBIntervalClick();
    EXPECT_EQ(Form->edHBInterval->text(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(Form->edHBInterval->isHidden());
    Form->rgHBInterval->SetItemIndex(1);
    Form->rgHBIntervalClick();
    // Going back to the second item puts in 00:00:10 and not the zeros left by the first, since
    // 00:00:00 is the text that stands for the first item.
    EXPECT_EQ(Form->edHBInterval->text(), QStringLiteral("00:00:10"));
    EXPECT_FALSE(Form->edHBInterval->isHidden());
    // A loaded "own interval" selects the first item.
    const QStringList list = {QStringLiteral("edHBInterval=00:00:00")};
    // The second item is selected at this point, so the load has to switch the group itself, and
    // it has only the interval's text to go by.
    Form->LoadConfig(&list, 0);
    EXPECT_EQ(Form->rgHBInterval->ItemIndex(), 0);
    EXPECT_TRUE(Form->edHBInterval->isHidden());
}

TEST_F(WavernFormTest, EventCodesTakeTwoCharacters) {
    QLineEdit* e = Form->edSBLongWeA[0];
    e->setFocus();
    e->setText(QStringLiteral("11"));
    // Space blanks both characters wherever the caret stands, and the text stays two characters
    // long.
    KeyAt(e, 0, Qt::Key_Space);
    EXPECT_EQ(e->text(), QStringLiteral("  "));
    // Typing into a blank code fills the other place with 0, so half a code never remains. The e
    // keeps its lower case, while the b typed further down becomes B.
    CharAt(e, 0, 'e');
    EXPECT_EQ(e->text(), QStringLiteral("e0"));
    EXPECT_EQ(e->cursorPosition(), 1);
    CharAt(e, 1, '3');
    EXPECT_EQ(e->text(), QStringLiteral("e3"));
    CharAt(e, 1, '#');
    EXPECT_EQ(e->text(), QStringLiteral("e3"));
    CharAt(e, 0, 'b');
    EXPECT_EQ(e->text(), QStringLiteral("B3"));
    KeyAt(e, 0, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral("  "));
}

TEST_F(WavernFormTest, InputKindsFollowTheArmingInputs) {
    const QString impulse = QString::fromUtf8("uzbr./rozbr. impulsem");
    const QString level = QString::fromUtf8("uzbr./rozbr. poziomem");
    // Never offered with this device's options.
    EXPECT_FALSE(Items(Form->cmWeRo[0]).contains(QString::fromUtf8("informacyjna")));
    EXPECT_FALSE(Items(Form->cmWeRo[0]).contains(QString::fromUtf8("sterowanie uzbrajaniem")));
    // With two inputs armed by impulse, arming by level disappears from all six lists, the two
    // arming inputs' own included.
    ChooseText(Form->cmWeRo[0], impulse);
    ChooseText(Form->cmWeRo[1], impulse);
    for (QComboBox* c : Form->cmWeRo)
        EXPECT_FALSE(Items(c).contains(level));
    ChooseText(Form->cmWeRo[1], QString::fromUtf8("24 godzinna"));
    // One arming input left: it is offered arming by level again, the others are not.
    EXPECT_TRUE(Items(Form->cmWeRo[0]).contains(level));
    EXPECT_FALSE(Items(Form->cmWeRo[1]).contains(level));

    Form->BitBtn1Click();
    // Level arming on input 3 cuts the lists of the other five to four kinds each; input 3 is left
    // out of the loop because its own list differs.
    ChooseText(Form->cmWeRo[3], level);
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_EQ(Items(Form->cmWeRo[i]).size(), 4) << i;

    // The attached values are compared and not the item indexes, because the rules add and remove
    // items and the same kind can sit at different indexes in two lists.
    Form->BitBtn2Click();
    QList<int64_t> kinds;
    for (QComboBox* c : Form->cmWeRo)
        kinds << Value(c);
    EXPECT_EQ(kinds, QList<int64_t>({2, 1, 3, 3, 0, 6}));
}

TEST_F(WavernFormTest, ADelayedInputCountsOnceAndItsCodesFollowItsBox) {
    // The count starts at 7 so that the 1 expected below can only come from the rule for a delayed
    // input.
    Form->edWeLicz[0]->SetValue(7);
    ChooseText(Form->cmWeRo[0], QString::fromUtf8("opóźniona"));
    EXPECT_EQ(Form->edWeLicz[0]->Value(), 1);
    EXPECT_FALSE(Form->edWeLicz[0]->isEnabled());
    EXPECT_FALSE(Form->edSBLongWeA[0]->isEnabled());
    // The code edits need both conditions: the delayed kind alone left them disabled, and ticking
    // the box enables them. Changing the kind below disables them again with the box still ticked.
    Form->cbWeAkt[0]->setChecked(true);
    Form->cbWeAktClick(0);
    EXPECT_TRUE(Form->edSBLongWeA[0]->isEnabled());
    EXPECT_TRUE(Form->edSBLongWeP[0]->isEnabled());
    ChooseText(Form->cmWeRo[0], QString::fromUtf8("uzbr./rozbr. impulsem"));
    EXPECT_FALSE(Form->edSBLongWeA[0]->isEnabled());
}

TEST_F(WavernFormTest, OutputTimesShowForTheSignallingKinds) {
    // Kinds 1, 2 and 4 show the time and the other eleven hide it. isHidden is asked because
    // isVisible would also depend on the parents, such as a tab page that is not in front.
    for (int kind = 0; kind < 14; ++kind) {
        Choose(Form->cmWyRo[1], kind);
        EXPECT_EQ(!Form->edWyCzas[1]->isHidden(), kind == 1 || kind == 2 || kind == 4) << kind;
    }
    EXPECT_EQ(Form->cmWyRo[0]->count(), 14);
}

TEST_F(WavernFormTest, TheDownloadingRuleEnablesAddressesAndPorts) {
    struct TCase {
        int Rule;
        int Protocol;
        bool Addresses;
        bool Ports;
    };
    // Addresses depend on the rule alone and need rule 2; ports need a rule other than 0 together
    // with protocol 0. So rule 2 with protocol 1 enables the addresses but not the ports.
    for (const TCase& c :
         {TCase{0, 0, false, false}, TCase{1, 0, false, true}, TCase{1, 1, false, false},
          TCase{2, 0, true, true}, TCase{2, 1, true, false}}) {
        Form->rbAccess->SetItemIndex(c.Rule);
        Form->rgProtocol->SetItemIndex(c.Protocol);
        Form->OnDownloadChange(Form->rbAccess);
        EXPECT_EQ(Form->edUser1IP->isEnabled(), c.Addresses) << c.Rule << c.Protocol;
        EXPECT_EQ(Form->edUser2IP->isEnabled(), c.Addresses);
        EXPECT_EQ(Form->edUser1Port->isEnabled(), c.Ports);
        EXPECT_EQ(Form->edUser2Port->isEnabled(), c.Ports);
        // The second port stays hidden in every row, even where it is enabled along with the
        // first.
        EXPECT_TRUE(Form->edUser2Port->isHidden());
    }
}

TEST_F(WavernFormTest, TheConnectionRecordComesFromTheEditor) {
    TConnectionParams p = Params();
    EXPECT_EQ(GetShortString(p.Host), "10.0.0.200");
    EXPECT_EQ(p.RemotePort, 8082);
    EXPECT_EQ(p.LocalPort, 8083);
    EXPECT_EQ(p.Flags, 0);
    EXPECT_EQ(p.Timeout, 0);
    const uint8_t key[16] = {0x9F, 0x3B, 0x6D, 0x1E, 0x8A, 0x4C, 0x7F, 0x25,
                             0xB0, 0xE9, 0xD3, 0xA6, 0x1C, 0x8F, 0x4B, 0x72};
    EXPECT_EQ(std::memcmp(p.Key, key, 16), 0);
    Form->edCipherKey->setText(QStringLiteral("ABC"));
    p = Params();
    // A short key is aligned to the right, as a number with leading zeros: ABC is taken as 0ABC
    // and fills the last two bytes with 0A and BC.
    const uint8_t abc[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xBC};
    EXPECT_EQ(std::memcmp(p.Key, abc, 16), 0);
    Form->edCipherKey->clear();
    p = Params();
    const uint8_t zero[16] = {};
    EXPECT_EQ(std::memcmp(p.Key, zero, 16), 0);
    // p still holds the record of the call before, so the comparison proves that a null form
    // clears all of it, host and ports included.
    FillWavernConnectionParams(nullptr, p);
    const TConnectionParams none{};
    EXPECT_EQ(std::memcmp(&p, &none, sizeof p), 0);
}

TEST_F(WavernFormTest, ClicksThatChangeNothingMarkNothing) {
    // Marking has to follow a changed value, not a click or the focus it brings; otherwise looking
    // through the editor would queue packets for sending.
    for (QWidget* w : std::initializer_list<QWidget*>{Form->edWeOp, Form->edCipherKey, Form->edMAC})
        QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_TRUE(ChangedPackets.empty());
    EXPECT_FALSE(Form->DataChanged());
}

// The report shows the settings and the MAC, the access code and the cipher key only as stars.
TEST_F(WavernFormTest, TheReportMasksTheSecretsButNotTheMac) {
    // This MAC differs from the editor's initial one, so finding it in the report shows that the
    // edit's present text was printed.
    Form->edMAC->setText(QStringLiteral("001122AABBCC"));
    Form->rbAccess->SetItemIndex(2);
    Form->OnDownloadChange(Form->rbAccess);
    // PrintConfig opens its preview as a modal window and returns after that closes. The zero
    // timer is queued beforehand and fires inside the preview's own event loop; set after the
    // call, it would come too late and the test would hang.
    QTimer::singleShot(0, [] {
        if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    Form->PrintConfig();
    const QString report = Form->PlinPrinter->Pages().join(u'\n');
    for (const char* shown : {"Wavern", "001122AABBCC", "10.0.0.200", "Adres MAC"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(shown))) << shown;
    for (const char* secret : {"D4B8", "9F31F945A71CC3BCD1DF89C9C3A13866"})
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
    // The cipher key prints one star for each of its 32 digits, so its length still shows in the
    // report.
    EXPECT_TRUE(report.contains(QString(32, u'*')));
}

} // namespace
