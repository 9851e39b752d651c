// The QX286 tables and the rules of its editor in-process: the constant tables in the
// framework, a new configuration, what the rules make of what a user does, the Alt+R key and
// the report.
#include "GsmModel.h"

#include "devices/QX286/QX286Defs.h"
#include "devlib/ATFTools.h"
#include "devlib/ATFTrans.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/SpinEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Reads the literal as UTF-8, so that expected captions with Polish letters equal the form's text.
// With fromLatin1 each such letter would become two characters and the comparison would fail.
QString U(const char* Text) {
    return QString::fromUtf8(Text);
}

// GoogleTest builds a new fixture for each test, so every test starts from a fresh editor and may
// change controls without restoring them. Report() drives the same form as the tests do, so it
// prints whatever the test has set before.
class QX286Test : public ::testing::Test {
protected:
    QX286Test() : Form(Model.Editor()) {}
    // The report's text (the preview closed at once).
    QString Report() {
        Form->show();
        // Queued before PrintConfig because that call stays inside the modal preview until it is
        // closed. The zero timer fires in the preview's own event loop and ends it; started after
        // PrintConfig it would come too late.
        QTimer::singleShot(0, [] {
            if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
        });
        Form->PrintConfig();
        return Form->PlinPrinter->Pages().join(u'\n');
    }

    // Declared before Form because the constructor makes the form from the model. Members are
    // destroyed in reverse order, so the model also outlives the form.
    TGsmModel Model;
    std::unique_ptr<TGsmEditor> Form;
};

TEST_F(QX286Test, TheTablesHaveTheirSizesAndEachRowItsControl) {
    EXPECT_EQ(ATFTools::CommOps.size(), 21u);
    EXPECT_EQ(ATFTools::DataGroups.size(), 8u);
    EXPECT_EQ(ATFTools::TransmissionSets.size(), 9u);
    EXPECT_EQ(ATFTools::DataRecs.size(), 159u);
    EXPECT_EQ(FactoryValues.size(), 162);
    EXPECT_EQ(DefaultValues.size(), 18);
    // These two rows are checked by position, the others by name through ValueIn, so the order at
    // the head of the list matters here.
    EXPECT_EQ(FactoryValues.mid(0, 2), QStringList({"cbUzyjZarvek=0", "CACode=D4B8"}));
    EXPECT_EQ(ValueIn(FactoryValues, "edPIN"), "8462");
    EXPECT_EQ(ValueIn(DefaultValues, "edSBKodLong4"), "Niskie napiecie AKU");
    EXPECT_EQ(ATFTools::SpecialOps, (std::array<int32_t, 5>{-1, -1, 19, 20, 17}));
    ExpectMapNamesOnce(*Form);
    // What the QX547 has and this transmitter lacks.
    for (const char* gone :
         {"rgInOutMode", "cbUzbReactionLong", "edWeOp", "edCzasWyj", "edOpoznRap", "cmWeRG1",
          "edWeWyz9", "edSBKodLong0", "edSBKodLong2", "rgTrybKom", "edCipherKey", "cmRodzPowGPRS"})
        EXPECT_FALSE(Form->findChild<QWidget*>(gone)) << gone;
}

// Check 1 lists the factory names no control bears; the saved defaults never hold the stray one.
TEST_F(QX286Test, TheDebugCheckListsTheStrayFactoryName) {
    // The list is read after the second double click; one alone is not enough to expect it.
    Form->MemoDblClick();
    Form->MemoDblClick();
    const QStringList lines = Form->Memo->toPlainText().split(u'\n');
    EXPECT_EQ(lines.value(0), U("Wartości fabryczne bez kontrolek"));
    EXPECT_EQ(lines.mid(2), QStringList({"cbUzyjZarvek", "CACode"}));
    QStringList saved;
    ASSERT_TRUE(Form->SaveConfig(saved, 0));
    EXPECT_EQ(ValueIn(saved, "cbUzyjZarvek"), "<none>");
}

TEST_F(QX286Test, ANewConfigurationHasFixedKindsAndEveryTextOff) {
    EXPECT_EQ(Form->cmWeRo.size(), 8);
    for (QComboBox* kind : Form->cmWeRo) {
        EXPECT_FALSE(kind->isEnabled());
        EXPECT_EQ(kind->currentText(), "24 godzinna");
    }
    EXPECT_EQ(Items(Form->cmWeTyp[0]), QStringList({"normalnie otwarta", "normalnie zwarta"}));
    EXPECT_EQ(Form->StationCount, 1);
    // isHidden tells whether a widget was hidden on purpose. The form is not shown in this test,
    // so isVisible would be false for both rows and prove nothing.
    EXPECT_FALSE(Form->edStacja[0]->isHidden());
    EXPECT_TRUE(Form->edStacja[1]->isHidden());
    for (QLineEdit* e : Form->edSBLongWeA + Form->edSBLongWeP + Form->edSBKodLong) {
        // The lists keep null entries for numbers that have no control, so that index and name
        // agree: edSBKodLong[4] is edSBKodLong4, while there is no edSBKodLong0 or edSBKodLong2.
        if (!e) continue;
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    }
    // A disabled test code holds two blanks, not an empty string, unlike the long texts above.
    EXPECT_EQ(Form->edSBKod8->text(), "  ");
    EXPECT_FALSE(Form->edSBKod8->isEnabled());
    EXPECT_TRUE(Form->cbSN->isHidden());
}

// All events offered: the test, the two battery events and each input's pair, by code.
TEST_F(QX286Test, TheStationsOfferTheBatteryAndInputEventsOnly) {
    Form->LoadConfig(nullptr, 0); // loading offers every event before the rules narrow it
    // A test kind and a reaction on each input have to be set first, since the rules take events
    // out of the list when the settings give them no use. Index 1 of a reaction box is "CLIP", as
    // the captions below show.
    ChooseText(Form->cmRodzPow, "CLIP");
    for (int i = 0; i < 8; ++i)
        Choose(Form->cmWeRR[i], 1);
    QComboBox* events = Form->cmSBOpis[0];
    QStringList texts;
    QList<int> codes;
    for (int i = 0; i < events->count(); ++i) {
        texts << events->itemText(i);
        codes << events->itemData(i).toInt();
    }
    // Four fixed codes come first, 0 for "Brak" and 128 for "Test" among them, then alarm and
    // restore in turn for eight inputs: 4 + 16 = 20 entries. Comparing whole lists checks the
    // order and rules out extra events.
    QList<int> wanted = {0, 128, QX286Defs::TechnicalEventCodes[4],
                         QX286Defs::TechnicalEventCodes[5]};
    for (int i = 0; i < 8; ++i)
        wanted << QX286Defs::InputAlarmCode(i) << QX286Defs::InputRestoreCode(i);
    EXPECT_EQ(codes, wanted);
    // Six texts cover the fixed entries and the first input's pair. A caption carries the input's
    // reaction in brackets, and the restore event has the prefix "p/".
    EXPECT_EQ(texts.mid(0, 6),
              QStringList({"Brak", "Test", "Awaria akumulatora (SMS)", "Akumulator OK (SMS)",
                           U("Wejście 1 (CLIP)"), U("p/ Wejście 1 (CLIP)")}));
}

TEST_F(QX286Test, TheRulesEnableWhatTheChoicesNeed) {
    // The battery fault enables its text with the field default.
    ChooseText(Form->cmSBOpis[0], "Awaria akumulatora (SMS)");
    // The index of the text follows the event chosen: the fault uses text 4. Text 5 belongs to the
    // other battery event, which no station has chosen, so it stays off.
    EXPECT_TRUE(Form->edSBKodLong[4]->isEnabled());
    EXPECT_EQ(Form->edSBKodLong[4]->text(), "Niskie napiecie AKU");
    EXPECT_FALSE(Form->edSBKodLong[5]->isEnabled());

    // An input's alarm: "CLIP" needs no text, "SMS" the description without Polish letters.
    struct TReaction {
        const char* Reaction;
        bool Enabled;
        const char* Text;
    };
    // The cases run one after another on the same form, so the last one also checks that going
    // back to "brak" disables the text and empties it.
    for (const TReaction& c :
         {TReaction{"CLIP", false, ""}, TReaction{"SMS", true, "Wejscie 3"},
          TReaction{"CLIP+SMS", true, "Wejscie 3"}, TReaction{"brak", false, ""}}) {
        SCOPED_TRACE(c.Reaction);
        // The reaction goes first because the event's caption contains it: only after "SMS" is
        // chosen can "Wejście 3 (SMS)" be found in the station's list.
        ChooseText(Form->cmWeRR[2], QString::fromLatin1(c.Reaction));
        // "CLIP" needs naming here because it has an event to choose although its text stays off.
        // For "brak" no event is chosen and the station keeps its row as the rules leave it.
        if (c.Enabled || std::string(c.Reaction) == "CLIP")
            ChooseText(Form->cmSBOpis[1],
                       U("Wejście 3 (") + QString::fromLatin1(c.Reaction) + u')');
        EXPECT_EQ(Form->edSBLongWeA[2]->isEnabled(), c.Enabled);
        // Index 2 is input 3. Its description "Wejście 3" arrives as "Wejscie 3", and only in the
        // alarm text, since the restore event was not chosen.
        EXPECT_EQ(Form->edSBLongWeA[2]->text(), QString::fromLatin1(c.Text));
        EXPECT_FALSE(Form->edSBLongWeP[2]->isEnabled());
    }
}

TEST_F(QX286Test, TheTestKindRulesPeriodLengthAndText) {
    struct TCase {
        const char* Kind;
        bool Period, Length, Text;
        const char* TextValue;
    };
    // A CLIP needs its length, an SMS its text, and the combined kind both; the period goes with
    // every kind but "brak". A text that is switched off shows two blanks, one that is switched on
    // while empty gets "00".
    for (const TCase& c :
         {TCase{"CLIP", true, true, false, "  "}, TCase{"SMS", true, false, true, "00"},
          TCase{"CLIP/SMS", true, true, true, "00"}, TCase{"brak", false, false, false, "  "}}) {
        SCOPED_TRACE(c.Kind);
        // Cleared before each choice so that the value read below comes from the rule. Otherwise
        // "CLIP/SMS" would find the "00" left by "SMS" and pass without any filling.
        Form->edSBKod8->clear();
        ChooseText(Form->cmRodzPow, QString::fromLatin1(c.Kind));
        EXPECT_EQ(Form->edHBGodz->isEnabled(), c.Period);
        EXPECT_EQ(Form->edHBMin->isEnabled(), c.Period);
        EXPECT_EQ(Form->cmDlugoscCLIP->isEnabled(), c.Length);
        EXPECT_EQ(Form->edSBKod8->isEnabled(), c.Text);
        EXPECT_EQ(Form->edSBKod8->text(), QString::fromLatin1(c.TextValue));
    }
    // An enabled text keeps what it holds.
    ChooseText(Form->cmRodzPow, "SMS");
    // Not cleared this time: both kinds use the text, so it stays enabled and the default must not
    // replace it.
    Form->edSBKod8->setText("TEST");
    ChooseText(Form->cmRodzPow, "CLIP+SMS");
    EXPECT_EQ(Form->edSBKod8->text(), "TEST");
}

// The rows stand in the group itself, the period on one row; the report names its rows by
// their captions, the text's row by none.
TEST_F(QX286Test, TheActivityTestRowsStandInTheGroupAndNameTheReportRows) {
    // GroupRows gives one string per row, the captions mixed with the object names of the controls
    // in the order they stand, so a control moved to another row changes two strings.
    const QStringList expected = {
        "Rodzaj testu cmRodzPow", "Powtarzaj co edHBGodz godz. edHBMin min.",
        U("- Długość CLIP cmDlugoscCLIP"), "- Kod SMS edSBKod8", "cbTestOnRing"};
    EXPECT_EQ(GroupRows(Form->gbTestAktywnosci), expected);
    EXPECT_FALSE(Form->gbTest);

    ChooseText(Form->cmRodzPow, "CLIP/SMS");
    // Three hours and seven minutes print as "3:07": the minutes are padded to two digits, the
    // hours are not.
    Form->edHBGodz->SetValue(3);
    Form->edHBMin->SetValue(7);
    Form->edSBKod8->setText("TESTX");
    const QString report = Report();
    // The search starts at the group's title because the same words may also stand earlier in the
    // report.
    const qsizetype test = report.indexOf(U("Test aktywności"));
    ASSERT_GE(test, 0);
    // The report's order is not the form's: the text comes second here but fourth in the group,
    // and the period comes after the CLIP length.
    const QStringList names = {"Rodzaj testu", "TESTX", U("- Długość CLIP"),
                               "Powtarzaj co", "3:07",  "Odpowiadaj testem na dzwonienie"};
    qsizetype at = test;
    for (const QString& name : names) {
        const qsizetype next = report.indexOf(name, at);
        EXPECT_GT(next, at) << name.toStdString();
        // A missing name gives -1; keeping the old position then lets the remaining names be
        // searched from a valid place, so only the missing one is reported.
        at = std::max(at, next);
    }
    EXPECT_FALSE(report.contains("Kod SMS"));
}

TEST_F(QX286Test, NoHoursKeepAtLeastOneMinute) {
    ChooseText(Form->cmRodzPow, "CLIP");
    Form->edHBGodz->SetValue(2);
    Form->edHBMin->SetValue(0);
    // Choosing another kind makes the rules run again on the values just set. With two hours, zero
    // minutes are allowed and stay.
    ChooseText(Form->cmRodzPow, "SMS");
    EXPECT_EQ(Form->edHBMin->Value(), 0);
    Form->edHBGodz->SetValue(0);
    // The same step with zero hours: 0:00 would be no period at all, so the minutes are raised to
    // 1.
    ChooseText(Form->cmRodzPow, "CLIP");
    EXPECT_EQ(Form->edHBMin->Value(), 1);
}

TEST_F(QX286Test, AltRShowsTheExtendedReportOnTheOutputsPageOnly) {
    // The window has to be shown for the page change, the focus and the key events to work as they
    // do for a user.
    Form->show();
    QTabWidget* pages = Form->PageControl;
    pages->setCurrentWidget(Form->tsWejscia);
    QTest::keyClick(Form->edWeOpis[0], Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(Form->cbSN->isHidden());
    pages->setCurrentWidget(Form->tsWyjscia);
    Form->cmWyMonoBi[0]->setFocus();
    // A combo box also picks entries by typed letters. The index is kept to prove that Alt+R only
    // reveals the check box and does not change the output's kind.
    const int kind = Form->cmWyMonoBi[0]->currentIndex();
    QTest::keyClick(Form->cmWyMonoBi[0], Qt::Key_R, Qt::AltModifier);
    EXPECT_FALSE(Form->cbSN->isHidden());
    EXPECT_EQ(Form->cmWyMonoBi[0]->currentIndex(), kind);
    // Shown or not, its value is saved.
    Form->cbSN->setChecked(true);
    QStringList saved;
    ASSERT_TRUE(Form->SaveConfig(saved, 0));
    EXPECT_EQ(ValueIn(saved, "cbSN"), "1");
}

TEST_F(QX286Test, ABistableOutputHidesItsTimeAndPrintsNone) {
    ChooseText(Form->cmWyMonoBi[0], "monostabilne");
    // 77 and 88 serve as markers to look for in the report. Output 2 gets its time before it is
    // made bistable, so there is a value that the report has to leave out.
    Form->edWyCzas[0]->SetValue(77);
    Form->edWyCzas[1]->SetValue(88);
    ChooseText(Form->cmWyMonoBi[1], "bistabilne");
    Form->show();
    EXPECT_FALSE(Form->edWyCzas[0]->isHidden());
    EXPECT_TRUE(Form->edWyCzas[1]->isHidden());
    const QString report = Report();
    EXPECT_TRUE(report.contains("QX-286"));
    EXPECT_TRUE(report.contains(U("Reset ilości wyzwoleń [h]")));
    EXPECT_TRUE(report.contains("77"));
    EXPECT_FALSE(report.contains("88"));
    EXPECT_FALSE(report.contains("GPRS"));
    // These are the factory values of edPIN and CACode, which the form still holds when the report
    // is printed.
    for (const char* secret : {"8462", "D4B8"})
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
}

// No clock: the tools dialog shows the events and the version, no time group.
TEST_F(QX286Test, TheToolsDialogHasNoTimeGroup) {
    std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
    // The factory returns the general window type, so the cast is needed to reach the two groups;
    // the ASSERT ends the test before a null pointer is used.
    auto* tools = dynamic_cast<DevLib::TModTransmitForm*>(window.get());
    ASSERT_TRUE(tools);
    tools->SetManualMode(true);
    // The dialog is never shown, so isVisible would be false for both groups. isVisibleTo asks
    // whether a group would show if the dialog did.
    EXPECT_FALSE(tools->gbTime->isVisibleTo(tools));
    EXPECT_TRUE(tools->gbEvents->isVisibleTo(tools));
}

} // namespace
