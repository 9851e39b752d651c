// The rules between the controls of the GSM editor, on the real form of the model: each case
// does what a user does and checks what the rules make of it.
#include "GsmModel.h"

#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Works on the real editor inside the test process, without a host or a device. Each test gets a
// new model and a form with the factory values loaded, changes controls as a user would and reads
// the effect on other controls, on the global ChangedPackets or in the saved list. Combo boxes go
// through ChooseText, which also emits activated, because Qt doesn't emit it for an index set by
// code. The form stays unshown except for the report, so visibility is checked with isHidden or
// isVisibleTo.
class GsmRulesTest : public ::testing::Test {
protected:
    GsmRulesTest() : Form(Model.Editor()) {}
    // The panel working mode, where the input kinds can be chosen.
    void PanelMode() { Form->rgInOutMode->SetItemIndex(1); }

    // Declared before Form on purpose: members are initialised in this order and destroyed in
    // reverse, so the model exists before the editor is made from it and outlives it.
    TGsmModel Model;
    std::unique_ptr<TGsmEditor> Form;
};

TEST_F(GsmRulesTest, ALoadMarksNothingAndShowsOneStationRow) {
    EXPECT_TRUE(ChangedPackets.empty());
    EXPECT_FALSE(Form->DataChanged());
    EXPECT_EQ(Form->StationCount, 1);
    // The second row exists but is hidden. isVisibleTo asks whether it would show if the form did,
    // which works on a form that was never shown.
    EXPECT_FALSE(Form->edStacja[1]->isVisibleTo(Form.get()));
    // One row is there after the load, so 35 clicks reach the limit of 36, where the button
    // switches itself off.
    for (int i = 0; i < 35; ++i)
        Form->bbAdd->click();
    EXPECT_EQ(Form->StationCount, 36);
    EXPECT_FALSE(Form->bbAdd->isEnabled());
}

TEST_F(GsmRulesTest, ARowWhoseEventTheSettingsDropIsNoRowInUse) {
    ExpectARowWhoseEventGoesIsNoRowInUse(*Form);
}

TEST_F(GsmRulesTest, DeletingMarkedRowsClosesUpTheOthersInOrder) {
    for (int i = 0; i < 4; ++i)
        Form->bbAdd->click();
    // The numbers end in 1 to 5, so the checks below can tell which row moved where.
    for (int i = 0; i < 5; ++i)
        Form->edStacja[i]->setText(QStringLiteral("+4860100000%1").arg(i + 1));
    // Indexes 1 and 2 hold the numbers ending in 2 and 3. The rows ending in 1, 4 and 5 remain and
    // move to indexes 0, 1 and 2.
    Form->cbDelete[1]->setChecked(true);
    Form->cbDelete[2]->setChecked(true);
    Form->bbDelete->click();
    EXPECT_EQ(Form->StationCount, 3);
    EXPECT_EQ(Form->edStacja[0]->text(), "+48601000001");
    EXPECT_EQ(Form->edStacja[1]->text(), "+48601000004");
    EXPECT_EQ(Form->edStacja[2]->text(), "+48601000005");
    // The row given up at the end must be emptied, or its old number would come back with the next
    // added row.
    EXPECT_EQ(Form->edStacja[3]->text(), "");
    // The marks must go as well: left in place, they would now point at the rows that moved up.
    for (QCheckBox* box : Form->cbDelete)
        EXPECT_FALSE(box->isChecked());
}

TEST_F(GsmRulesTest, TheTransmitterModeLocksEveryInputKindAtTheFirst) {
    for (QComboBox* kind : Form->cmWeRo) {
        EXPECT_FALSE(kind->isEnabled());
        EXPECT_EQ(kind->currentText(), "24 godzinna");
    }
    // Kinds 4 and 5 are never offered.
    EXPECT_EQ(
        Items(Form->cmWeRo[0]),
        QStringList({"24 godzinna", QString::fromUtf8("śledząca"), QString::fromUtf8("opóźniona"),
                     "natychmiastowa", "uzbr./rozbr. impulsem", "uzbr./rozbr. poziomem"}));
    PanelMode();
    EXPECT_TRUE(Form->cmWeRo[0]->isEnabled());
    // In this mode the third and fourth outputs have fixed roles, shown as text, and the third has
    // no time to set while the first keeps its own.
    EXPECT_EQ(Form->txWyMonoBi[2]->text(), "Sygnalizacja optyczna");
    EXPECT_EQ(Form->txWyMonoBi[3]->text(), "Sygnalizacja akustyczna");
    EXPECT_TRUE(Form->cmWyMonoBi[0]->isHidden());
    EXPECT_FALSE(Form->edWyCzas[0]->isHidden());
    EXPECT_TRUE(Form->edWyCzas[2]->isHidden());
}

TEST_F(GsmRulesTest, AnArmingInputTakesTheArmingReactionsAndFiltersTheOtherKinds) {
    PanelMode();
    ChooseText(Form->cmWeRo[2], "uzbr./rozbr. impulsem");
    // The input's own reaction boxes are locked and follow the common arming reactions, one for
    // each side of the communication.
    EXPECT_FALSE(Form->cmWeRR[2]->isEnabled());
    EXPECT_FALSE(Form->cmWeRG[2]->isEnabled());
    EXPECT_EQ(Form->cmWeRR[2]->currentIndex(), Form->cbUzbReactionLong->currentIndex());
    EXPECT_EQ(Form->cmWeRG[2]->currentIndex(), Form->cbUzbReactionGPRS->currentIndex());
    // Pulse and level arming can't be mixed, so the other inputs lose the level kind. The input
    // itself keeps both and can still be switched over.
    EXPECT_FALSE(Items(Form->cmWeRo[0]).contains("uzbr./rozbr. poziomem"));
    EXPECT_TRUE(Items(Form->cmWeRo[2]).contains("uzbr./rozbr. poziomem"));
    // With two pulse inputs the level kind disappears from both of them too, since switching
    // either one would mix the kinds.
    ChooseText(Form->cmWeRo[5], "uzbr./rozbr. impulsem");
    for (QComboBox* kind : Form->cmWeRo)
        EXPECT_FALSE(Items(kind).contains("uzbr./rozbr. poziomem"));
}

TEST_F(GsmRulesTest, TheCommunicationModeSwitchesOffTheOtherSide) {
    Form->rgTrybKom->SetItemIndex(1); // tylko GPRS
    for (QComboBox* r : Form->cmWeRR) {
        // The boxes are not just locked but set back to the first item, so no hidden reaction
        // stays behind.
        EXPECT_FALSE(r->isEnabled());
        EXPECT_EQ(r->currentIndex(), 0);
    }
    EXPECT_FALSE(Form->cmRodzPow->isEnabled());
    EXPECT_FALSE(Form->edHBGodz->isEnabled());
    // Goes straight to the opposite mode on the same form, so the GSM side has to be released
    // again, not merely left alone.
    Form->rgTrybKom->SetItemIndex(0); // tylko GSM
    for (QComboBox* r : Form->cmWeRG)
        EXPECT_FALSE(r->isEnabled());
    EXPECT_FALSE(Form->cmRodzPowGPRS->isEnabled());
    EXPECT_TRUE(Form->cmRodzPow->isEnabled());
}

// A base station that receives an input's SMS event enables the input's SMS text with its
// default; taking the event away disables and empties it.
TEST_F(GsmRulesTest, AStationEventEnablesTheInputsSmsText) {
    // Set before the event is chosen, because on the QX547 the description becomes part of the
    // event's caption and of the default text.
    if (!Is539) Form->edWeOpis[1]->setText(QString::fromUtf8("Wejście ąę"));
    // The reaction comes first: the station list names the event by input and reaction, as in
    // "(SMS)".
    ChooseText(Form->cmWeRR[1], "SMS");
    const QString event =
        Is539 ? QString::fromUtf8("Wejście 2 (SMS)") : QString::fromUtf8("Wejście ąę (SMS)");
    ChooseText(Form->cmSBOpis[0], event);
    EXPECT_TRUE(Form->edSBLongWeA[1]->isEnabled());
    // The QX539 default is a code, hexadecimal 10 plus the input number, so input 2 gives 12. The
    // QX547 takes the description with its Polish letters made plain.
    EXPECT_EQ(Form->edSBLongWeA[1]->text(), Is539 ? "12" : "Wejscie ae");
    // The station receives only the first of the input's two events, so the second text stays
    // locked.
    EXPECT_FALSE(Form->edSBLongWeP[1]->isEnabled());
    ChooseText(Form->cmSBOpis[0], "Brak");
    EXPECT_FALSE(Form->edSBLongWeA[1]->isEnabled());
    EXPECT_EQ(Form->edSBLongWeA[1]->text(), "");
}

TEST_F(GsmRulesTest, TheTechnicalEventsEnableTheirTexts) {
    ChooseText(Form->cmSBOpis[0], QString::fromUtf8("Brak 230V (SMS)"));
    // The mains failure event belongs to text 2 alone; its neighbour must stay locked.
    EXPECT_TRUE(Form->edSBKodLong[2]->isEnabled());
    EXPECT_EQ(Form->edSBKodLong[2]->text(), Is539 ? "E2" : "Brak 230V");
    EXPECT_FALSE(Form->edSBKodLong[3]->isEnabled());
}

TEST_F(GsmRulesTest, TheTestMessageFollowsTheTests) {
    EXPECT_FALSE(Form->edSBKod8->isEnabled());
    EXPECT_EQ(Form->edSBKod8->text(), "  ");
    // An emptied text, like the two blanks before it, has to be replaced by the default once a
    // test is switched on.
    Form->edSBKod8->clear();
    ChooseText(Form->cmRodzPow, "SMS");
    EXPECT_TRUE(Form->edSBKod8->isEnabled());
    EXPECT_EQ(Form->edSBKod8->text(), "FF");
    // The GPRS test is switched on before the SMS test goes off, so one of them is active
    // throughout and the text must survive.
    ChooseText(Form->cmRodzPowGPRS, "TAK oraz...");
    ChooseText(Form->cmRodzPow, "brak");
    EXPECT_TRUE(Form->edSBKod8->isEnabled());
    EXPECT_EQ(Form->edSBKod8->text(), "FF");
}

TEST_F(GsmRulesTest, TheTestMinutesHaveAMinimumWhileTheHoursAreZero) {
    ChooseText(Form->cmRodzPow, "CLIP");
    Form->edHBMin->SetValue(0);
    // The correction is made on leaving the field. Nothing has the focus on an unshown form, so
    // the step is called directly.
    Form->edHBMin->BeforeExit();
    EXPECT_EQ(Form->edHBMin->Value(), 1);
    // With two hours set, zero minutes is a valid period and must be left as it is.
    Form->edHBGodz->SetValue(2);
    Form->edHBMin->SetValue(0);
    Form->edHBMin->BeforeExit();
    EXPECT_EQ(Form->edHBMin->Value(), 0);
}

// The test kinds and text first, each period in its sub-group as "Powtarzaj co" hours "godz."
// minutes "min.", the CLIP length with the GSM period.
TEST_F(GsmRulesTest, TheActivityTestHasItsSubGroupsAndPeriodRows) {
    const QStringList expected = {QString::fromUtf8("Test GSM cmRodzPow"),
                                  QString::fromUtf8("Wiadomość edSBKod8"),
                                  "Test GPRS cmRodzPowGPRS",
                                  "cbTestOnRing",
                                  "[Testy SMS/CLIP]",
                                  "  Powtarzaj co edHBGodz godz. edHBMin min.",
                                  QString::fromUtf8("  Długość CLIP cmDlugoscCLIP"),
                                  "[Testy GPRS]",
                                  "  Powtarzaj co edHBGodzGPRS godz. edHBMinGPRS min."};
    EXPECT_EQ(GroupRows(Form->gbTestAktywnosci), expected);
}

// A load marks nothing, keeps a value outside a spin's range until it is edited, and a value
// that is no number is refused with the lock released.
TEST_F(GsmRulesTest, LoadedValuesAreKeptAndABadOneIsRefused) {
    // Both values are meant to lie outside what their spins accept; a save must give them back
    // unclamped.
    const QStringList list = {QStringLiteral("edWePob1=500"), QStringLiteral("edWeLicz2=0")};
    Form->LoadConfig(&list, 0);
    EXPECT_TRUE(ChangedPackets.empty());
    QStringList saved;
    ASSERT_TRUE(Form->SaveConfig(saved, 0));
    EXPECT_EQ(GetValueStr(saved, "edWePob1", {}), "500");
    EXPECT_EQ(GetValueStr(saved, "edWeLicz2", {}), "0");
    // The access code goes into every command: a loaded one has no control character.
    const QStringList code = {QStringLiteral("CACode=12\r3\x01")};
    Form->LoadConfig(&code, 0);
    // The carriage return turns into a space and the control character at the end leaves nothing
    // behind.
    EXPECT_EQ(Form->GetAccessCode(), "12 3");
    const QStringList bad = {QStringLiteral("edWePob1=abc")};
    try {
        Form->LoadConfig(&bad, 0);
        // Reached only when the load didn't throw.
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    // The exception leaves LoadConfig halfway, and the lock must be released on that path too, or
    // later edits would go unrecorded.
    EXPECT_FALSE(Form->IsUpdating());
}

TEST_F(GsmRulesTest, DebugChecksFindNothingMissingAndCycle) {
    // There are four reports, one for each double click; the fifth click has to bring the first
    // one back.
    for (int i = 0; i < 5; ++i) {
        Form->MemoDblClick();
        const QStringList lines = Form->Memo->toPlainText().split(u'\n');
        static const char* const titles[] = {
            "Rekordy VARS bez kontrolek", "Wartości fabryczne bez kontrolek",
            "Wartości domyślne bez kontrolek", "Kontrolki bez ustawień fabrycznych",
            "Rekordy VARS bez kontrolek"};
        EXPECT_EQ(lines.value(0), QString::fromUtf8(titles[i]));
        // The access code is a header, not a control; the input descriptions are set by number.
        QStringList expected;
        if (i % 4 == 1) expected << "CACode";
        if (i % 4 == 3)
            for (int n = 1; n <= 14; ++n)
                expected << QStringLiteral("edWeOpis%1").arg(n);
        // The findings start at the third line of the memo, below the title.
        EXPECT_EQ(lines.mid(2), expected) << i;
    }
}

// The report shows the device and its settings, and the secrets only as stars.
TEST_F(GsmRulesTest, TheReportPrintsSecretsAsStars) {
    // A password typed here has to be hidden as well, not only the secrets that come with the
    // factory values.
    Form->edHasloAPN[0]->setText(QStringLiteral("tajne77"));
    Form->show();
    Form->PageControl->setCurrentWidget(Form->tsGPRS);
    // PrintConfig opens a modal preview that blocks until it is closed. The timer has to be set
    // beforehand: it fires inside the preview's own event loop and closes it.
    QTimer::singleShot(0, [] {
        if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    Form->PrintConfig();
    const QString report = Form->PlinPrinter->Pages().join(u'\n');
    EXPECT_TRUE(report.contains(Is539 ? "QX-539" : "QX-547"));
    EXPECT_TRUE(report.contains(Form->edSMSCenter->text()));
    // Looks for the PIN, the access code, the typed password and the cipher key in the text of all
    // pages together.
    for (const char* secret : {"8462", "D4B8", "tajne77", "9F31F945A71CC3BCD1DF89C9C3A13866"})
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
    // Stars must be present too, so leaving the secret fields out of the report altogether would
    // not pass.
    EXPECT_TRUE(report.contains("*******"));
}

} // namespace
