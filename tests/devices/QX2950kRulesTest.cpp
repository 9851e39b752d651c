// The QX2950k tables and the rules between the controls of its editor, in-process: the
// library started in a temporary folder, its tables built, its form with the factory values.
#include "LibraryModel.h"
#include "devices/QX2950k/QX2950kDefs.h"
#include "devices/QX2950k/QX2950kForm.h"
#include "devices/QX2950k/QX2950kTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "foundation/mSimples.h"
#include "platform/SpinEdit.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <fstream>
#include <memory>

namespace {

using namespace QX2950kDefs;

// setCurrentIndex does not emit activated, which Qt keeps for a user's choice. It is emitted by
// hand so that the rules connected to it run.
void Choose(QComboBox* Combo, int Index) {
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

// Picks an entry by the value stored with it, not by its position. A failed ASSERT leaves only
// this helper, so the calling test goes on with the old choice.
void ChooseObject(QComboBox* Combo, int64_t Object) {
    const int at = IndexOfObjectOr(Combo, Object, -1);
    ASSERT_GE(at, 0) << Object;
    Choose(Combo, at);
}

// findText matches the whole text and the case by default, so a caption that differs slightly
// fails here instead of choosing a neighbour.
void ChooseText(QComboBox* Combo, const QString& Text) {
    const int at = Combo->findText(Text);
    ASSERT_GE(at, 0) << Text.toStdString();
    Choose(Combo, at);
}

// click() toggles the box and emits clicked as a user's press does, while setChecked would not
// emit it. On a disabled box it does nothing.
void Click(QCheckBox* Box) {
    Box->click();
}

// Returns a pointer into the table itself, or null for an unknown name. The order check in the
// table test depends on this, as it subtracts such pointers.
const TDataRec* Row(const char* Name) {
    for (const TDataRec& r : DataRecs())
        if (r.Name.compare(QString::fromLatin1(Name), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

TEST(QX2950kTablesTest, TheMapAndTheDefaultsHaveTheirRows) {
    EXPECT_EQ(DataRecs().size(), 747u);
    EXPECT_EQ(FieldDefaults().size(), 37);
    struct TCase {
        const char* Name;
        uint8_t Kind;
        uint16_t Address, P1, Group, Sub;
        uint32_t Mask;
    };
    // The addresses can be worked out: a receiver takes 20 bytes and four share a sub-record, so
    // edStacja36, index 35, has sub-record 35 / 4 = 8 and address 3 * 20 = 60. Flag 8 of a keypad
    // field is bit 0 of its second byte, hence cbKbUzb8 at 49 with the field starting at 48. Hours
    // and minutes share address 43 and differ only in kind.
    for (const TCase& c : {
             TCase{"edStacja1", dkShortText, 0, 0, 3, 0, 0x100},
             TCase{"edStacja4", dkShortText, 60, 0, 3, 0, 0x100},
             TCase{"edStacja36", dkShortText, 60, 0, 3, 8, 0x100},
             TCase{"edHBGodz", dkHours, 43, 0, 2, 255, 0x020},
             TCase{"edHBMin", dkMinutes, 43, 0, 2, 255, 0x020},
             TCase{"cbKbUzb8", dkBit, 49, 0, 11, 255, 0x008},
             TCase{"cbKbRozb8", dkBit, 52, 0, 11, 255, 0x008},
             TCase{"cbKbBlok8", dkBit, 55, 0, 11, 255, 0x008},
             TCase{"cmWyNieakt3", dkBit, 18, 7, 1, 255, 0x002},
             TCase{"cbPowSMS2Wy4", dkBit, 19, 3, 8, 255, 0x004},
             TCase{"edMobil8SMS2", dkShortText, 0, 0, 7, 122, 0x010},
             TCase{"edMobil8SMS3", dkShortText, 0, 0, 7, 123, 0x010},
             TCase{"edSBWeP15", dkShortText, 0, 0, 7, 166, 0x010},
             TCase{"edSBKod6", dkShortText, 0, 0, 7, 171, 0x010},
             TCase{"edPIN", dkPaddedText, 0, '0', 6, 255, 0x040},
         }) {
        SCOPED_TRACE(c.Name);
        const TDataRec* r = Row(c.Name);
        // Ends the test on an unknown name, because the lines below use the pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Kind, c.Kind);
        EXPECT_EQ(r->Address, c.Address);
        EXPECT_EQ(r->Param1, c.P1);
        EXPECT_EQ(r->Group, c.Group);
        EXPECT_EQ(r->SubIndex, c.Sub);
        EXPECT_EQ(r->Mask, c.Mask);
    }
    // The swapped pair stands in the device's order.
    const auto at = [](const char* Name) { return Row(Name) - DataRecs().data(); };
    // Subtracting the table's start turns a row into its index. edMobil8SMS3 stands directly
    // before edMobil8SMS2 although its sub-index, 123, is the higher one.
    EXPECT_EQ(at("edMobil8SMS3") + 1, at("edMobil8SMS2"));
}

// Each test works on a form of its own with the factory values. Beeps are caught by a counter, so
// that a test can tell when a rule has rejected a choice.
class QX2950kFormTest : public ::testing::Test {
protected:
    QX2950kFormTest() : Form(Model.Editor<TQX2950kForm>()) {
        // SetBeepHook returns the hook it replaces. The new one is set after the form is built, so
        // beeps during its creation are not counted.
        oldBeep_ = SetBeepHook([this] { ++Beeps; });
    }
    // The hook is shared by the whole process and holds this fixture's address; left in place it
    // would count into a destroyed object during the next test.
    ~QX2950kFormTest() override { SetBeepHook(oldBeep_); }

    // Stands before Form, as the form is made from it and has to be destroyed first.
    TLibraryModel Model;
    std::unique_ptr<TQX2950kForm> Form;
    int Beeps = 0;

private:
    std::function<void()> oldBeep_;
};

TEST_F(QX2950kFormTest, TheChooserOffersTheEightUsedSets) {
    TObjectStrings list;
    uint16_t changed = 0;
    QX2950kTrans::GetTransmissionSets(list, changed);
    ASSERT_EQ(list.size(), 8);
    // The name in the comparison is that of a set which the chooser leaves out.
    for (int i = 0; i < list.size(); ++i)
        EXPECT_NE(list[i].Text, QString::fromUtf8("Stacje bazowe - Kody SMS"));
}

TEST_F(QX2950kFormTest, ASecondSignallingOutputReturnsToItsFactoryKind) {
    // Index 3 is the signalling kind, which output 7 has by factory. Only one output may have it,
    // so the choice on output 2 goes back to index 1 with a beep and output 7 keeps its own.
    Choose(Form->cmWyAkt[1], 3);
    EXPECT_EQ(Form->cmWyAkt[1]->currentIndex(), 1);
    EXPECT_EQ(Form->cmWyAkt[6]->currentIndex(), 3);
    EXPECT_GE(Beeps, 1);
    // Output 7's time is hidden, its input bindings locked.
    EXPECT_TRUE(Form->edWyCzas[6]->isHidden());
    EXPECT_FALSE(Form->cbPowWe[6][0]->isEnabled());
}

TEST_F(QX2950kFormTest, AnOutputByInputStateHasNoSmsCommands) {
    // Toggles one box before the kind changes, so the rule also has to deal with a box the user
    // has touched.
    Click(Form->cbPowSMS[2][0]);
    Choose(Form->cmWyAkt[2], 0);
    for (QCheckBox* b : Form->cbPowSMS[2]) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(b->isChecked());
    }
    // Only the SMS commands are locked by this kind; the other bindings of the same output stay
    // open to the user.
    for (QCheckBox* b : Form->cbPowAT[2])
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(QX2950kFormTest, SmsCommandsAndInputBindingsExcludeEachOther) {
    Click(Form->cbPowAT[1][0]);
    EXPECT_FALSE(Form->cbPowSMS[1][0]->isChecked()); // factory: checked
    // The opposite direction: checking the SMS command again has to clear both kinds of binding on
    // output 2.
    Click(Form->cbPowSMS[1][0]);
    for (QCheckBox* b : Form->cbPowWe[1] + Form->cbPowAT[1])
        EXPECT_FALSE(b->isChecked());
    // Another output and the second SMS box, to show that the exclusion is not tied to one pair of
    // controls.
    Click(Form->cbPowSMS[0][1]);
    for (QCheckBox* b : Form->cbPowWe[0])
        EXPECT_FALSE(b->isChecked());
}

TEST_F(QX2950kFormTest, AnArmingInputLosesItsReactionAndBindings) {
    QComboBox* kind = Form->cmWeRo[14];
    // Input 15 arms by factory, so it first gets the ordinary kind 0. Only then are its reaction
    // and bindings enabled, and there is something to lose when kind 6 comes back.
    ChooseObject(kind, 0);
    EXPECT_TRUE(Form->cmWeRR[14]->isEnabled());
    Click(Form->cbPowWe[0][14]);
    EXPECT_TRUE(Form->cbPowWe[0][14]->isChecked());
    ChooseText(Form->cbUzbReaction, QStringLiteral("CLIP")); // disabled boxes keep no reaction
    ChooseObject(kind, 6);
    EXPECT_FALSE(Form->cmWeRR[14]->isEnabled());
    // The reaction is not just locked: the input takes over the index of the arming reaction
    // chosen above.
    EXPECT_EQ(Form->cmWeRR[14]->currentIndex(), Form->cbUzbReaction->currentIndex());
    // Only the binding to output 1 was checked, but the input has to be locked and cleared on
    // every output.
    for (int o = 0; o < OutputCount; ++o) {
        EXPECT_FALSE(Form->cbPowWe[o][14]->isEnabled());
        EXPECT_FALSE(Form->cbPowWe[o][14]->isChecked());
    }
}

TEST_F(QX2950kFormTest, AReceiverCodeFollowsTheInputReaction) {
    Choose(Form->cmWeRR[3], 1); // CLIP
    // The event codes of the inputs follow one another, so adding 3 gives the alarm of input 4,
    // whose reaction was set above.
    ChooseObject(Form->cmSBOpis[0], InputAlarmCode + 3);
    EXPECT_FALSE(Form->edSBWeA[3]->isEnabled());
    EXPECT_EQ(Form->edSBWeA[3]->text(), "  ");
    // The receiver's row is not touched again. Changing the reaction alone has to enable the code
    // and replace the two blanks with its default.
    Choose(Form->cmWeRR[3], 4); // SMS
    EXPECT_TRUE(Form->edSBWeA[3]->isEnabled());
    EXPECT_EQ(Form->edSBWeA[3]->text(), "14");
}

TEST_F(QX2950kFormTest, DeletedReceiverRowsCloseUp) {
    // One row is in use at the start, so four clicks make the five rows that are filled below.
    for (int i = 0; i < 4; ++i)
        Form->bbAdd->click();
    for (int i = 0; i < 5; ++i)
        Form->edStacja[i]->setText(QString::number(i + 1));
    // Rows 2 and 4 of the values 1 to 5 are marked. They are not neighbours, so 3 has to move up
    // by one row and 5 by two, leaving 1, 3, 5.
    Form->cbDelete[1]->setChecked(true);
    Form->cbDelete[3]->setChecked(true);
    Form->bbDelete->click();
    EXPECT_EQ(Form->StationCount, 3);
    EXPECT_EQ(Form->edStacja[0]->text(), "1");
    EXPECT_EQ(Form->edStacja[1]->text(), "3");
    EXPECT_EQ(Form->edStacja[2]->text(), "5");
}

TEST_F(QX2950kFormTest, ARowWhoseEventTheSettingsDropIsNoRowInUse) {
    ExpectARowWhoseEventGoesIsNoRowInUse(*Form);
}

TEST_F(QX2950kFormTest, TheTestKindRulesItsFields) {
    ChooseText(Form->cmRodzPow, QStringLiteral("CLIP"));
    EXPECT_TRUE(Form->cmDlugoscCLIP->isEnabled());
    EXPECT_FALSE(Form->edSBKod8->isEnabled());
    EXPECT_EQ(Form->edSBKod8->text(), "  ");
    // The CLIP kind has left two blanks in the code; they count as no value, so enabling the edit
    // fills in "FF".
    ChooseText(Form->cmRodzPow, QStringLiteral("SMS"));
    EXPECT_TRUE(Form->edSBKod8->isEnabled());
    EXPECT_EQ(Form->edSBKod8->text(), "FF");
}

TEST_F(QX2950kFormTest, TheGsmReactionShowsTheTexts) {
    // Index 1 uses no text and index 3 does. isHidden answers this without showing the form.
    Choose(Form->cbReakcjaGSM[2], 1);
    EXPECT_TRUE(Form->edMobilSMS[2][0]->isHidden());
    Choose(Form->cbReakcjaGSM[2], 3);
    EXPECT_FALSE(Form->edMobilSMS[2][0]->isHidden());
}

// The report shows the settings of the showing pages, and the codes only as stars.
TEST_F(QX2950kFormTest, TheReportPrintsTheCodesAsStars) {
    // Two codes are typed in besides the factory ones, so the report is tested with values from
    // the user as well.
    Form->edZdalnyKod[0]->setText(QStringLiteral("AB12"));
    Form->edKbKod[1]->setText(QStringLiteral("5531"));
    Form->show();
    for (QWidget* page : {Form->tsKlawiatura, Form->tsInne}) {
        SCOPED_TRACE(page->objectName().toStdString());
        Form->PageControl->setCurrentWidget(page);
        // Needed in each round, as a timer fires once and every PrintConfig opens a preview that
        // waits to be closed.
        QTimer::singleShot(0, [] {
            if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
        });
        Form->PrintConfig();
        const QString report = Form->PlinPrinter->Pages().join(u'\n');
        EXPECT_TRUE(report.contains("QX-2950/k"));
        for (const char* secret : {"7169", "5531", "8462", "D4B8", "AB12"})
            EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
        // Without this the test would also pass if the report left the code rows out altogether.
        EXPECT_TRUE(report.contains("****"));
    }
    // The printer keeps the pages of its latest report, which is the one for tsInne, the last page
    // of the loop.
    const QString last = Form->PlinPrinter->Pages().join(u'\n');
    EXPECT_TRUE(last.contains(Form->edSMSCenter->text()));
    // The input table is titled as the page's columns.
    EXPECT_TRUE(last.contains("pobudzenia"));
}

TEST_F(QX2950kFormTest, TheSecretsComeFromTheSettings) {
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // ReadGsmSecrets reads it.
    std::ofstream(Model.App / "TOLVERN.INI", std::ios::binary)
        << "[QX-2950/k]\r\nDefaultUserCode=1234\r\nDefaultPIN=1111\r\nAccessCode=ABCD\r\n";
    const QStringList factory = QX2950kDefs::FactoryValues(ReadGsmSecrets());
    EXPECT_TRUE(factory.contains("edKbKod0=1234"));
    EXPECT_TRUE(factory.contains("edPIN=1111"));
    EXPECT_TRUE(factory.contains("CACode=ABCD"));
    EXPECT_EQ(factory.size(), 749);
    // In this mode the characters show only while they are being typed. The form was built before
    // the settings file was written, so only the mode is checked here, not the values.
    EXPECT_EQ(Form->edPIN->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_EQ(Form->edKbKod[0]->echoMode(), QLineEdit::PasswordEchoOnEdit);
}

} // namespace
