// The output lines through the editor: the controls each function offers, the lists that
// follow mode, partitions and the fire-reset option, the followed lines.
#include "Pages2Fixture.h"

#include "platform/RadioGroup.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

using OutputLines = Pages2Fixture;

// One row of the table: a function of the output and the groups of controls that must be visible
// for it.
struct TFunctionCase {
    int Function;
    // Phones, Notify and Silent each stand for two controls that appear together. Row 12, for
    // example, has Latch, Notify and Followed set, so the latch box, both notification controls
    // and the followed-line list show, while the time stays hidden.
    bool Phones, Behaviour, Latch, Pulse, Time, Notify, Silent, Followed;
};

// clang-format off
const TFunctionCase FunctionCases[] = {
    // F   phones behav  latch  pulse  time   notify silent follow
    {0,    false, false, false, false, false, false, false, false},
    {2,    false, false, true,  true,  true,  true,  true,  false},
    {1,    false, false, true,  false, true,  true,  true,  false},
    {19,   false, false, true,  true,  true,  false, false, false},
    {12,   false, false, true,  false, false, true,  false, true},
    {13,   false, true,  false, false, true,  true,  false, false},
    {14,   true,  true,  false, false, true,  true,  false, false},
    {15,   true,  true,  false, false, true,  true,  false, false},
    {6,    false, false, false, false, false, true,  false, false},
    {8,    false, false, false, false, false, false, false, false},
};
// clang-format on

TEST_F(OutputLines, EachFunctionOffersItsControlsInPanelMode) {
    // All rows run on the same output without a restart, so each one also checks the change from
    // the row before: 6 must hide the phone controls that 15 had opened, and 8 the notification
    // controls left by 6.
    for (const TFunctionCase& c : FunctionCases) {
        // Puts the function number into every failure message of this pass, as the checks below
        // don't name it.
        SCOPED_TRACE(c.Function);
        Choose("cmWyRo_2", c.Function);
        // Shown() asks for the control's own hidden flag. The result therefore does not depend on
        // which page is in front, as it would with isVisible().
        EXPECT_EQ(Shown("bbWyNum_2"), c.Phones);
        EXPECT_EQ(Shown("edWyNum_2"), c.Phones);
        EXPECT_EQ(Shown("cmWyZach_2"), c.Behaviour);
        EXPECT_EQ(Shown("cbWyZatrzask_2"), c.Latch);
        EXPECT_EQ(Shown("cbWyPuls_2"), c.Pulse);
        EXPECT_EQ(Shown("edWyczas_2"), c.Time);
        EXPECT_EQ(Shown("cmWyRRMonA_2"), c.Notify);
        EXPECT_EQ(Shown("cbClnWyA_2"), c.Notify);
        EXPECT_EQ(Shown("cbWyC_2"), c.Silent);
        EXPECT_EQ(Shown("cbWyS_2"), c.Silent);
        EXPECT_EQ(Shown("cmWyLSledzona_2"), c.Followed);
    }
}

TEST_F(OutputLines, BistableHidesTheActiveTimeAndLatchingToo) {
    Choose("cmWyRo_1", 13);
    // Function 13 shows the time according to the table; the second entry of the behaviour list
    // hides it again, and going back to the first entry restores it.
    Combo("cmWyZach_1")->setCurrentIndex(1);
    EXPECT_FALSE(Shown("edWyczas_1"));
    Combo("cmWyZach_1")->setCurrentIndex(0);
    EXPECT_TRUE(Shown("edWyczas_1"));

    Choose("cmWyRo_1", 2);
    // Function 2 shows both latch and time, so it is the checked latch box that hides the time
    // here, not the function.
    Click("cbWyZatrzask_1");
    EXPECT_FALSE(Shown("edWyczas_1"));
}

TEST_F(OutputLines, LeavingAPhoneControlledFunctionClearsTheAllowedPhones) {
    Choose("cmWyRo_3", 14);
    PhoneBook[0].Number = QStringLiteral("600100200");
    // The low byte of the control's tag is the number of its phone list, which is also the flag
    // number in the rights of a phone book entry.
    const int list = GetTag(W("edWyNum_3")) & 0xFF;
    // The flag is set after 14 was chosen, so the change to function 2 is the only step left that
    // can clear it.
    PhoneBook[0].RightsSet.SetFlag(list);
    Choose("cmWyRo_3", 2);
    EXPECT_FALSE(PhoneBook[0].RightsSet.IsSet(list));
    EXPECT_FALSE(Shown("bbWyNum_3"));
}

TEST_F(OutputLines, SilentBoxExcludesTheBeepBox) {
    // Function 2 is one of those that show the silent and beep boxes at all.
    Choose("cmWyRo_2", 2);
    Click("cbWyC_2");
    EXPECT_FALSE(Enabled("cbWyS_2"));
    Click("cbWyC_2");
    EXPECT_TRUE(Enabled("cbWyS_2"));
}

// "1+2" only for functions 1, 2, 3, 4 and 19 in panel mode with two partitions.
TEST_F(OutputLines, BothPartitionsOnlyForAlarmFunctionsWithTwoPartitions) {
    // findText() returns -1 for a missing text. The list is searched anew on every call, so the
    // lambda sees what each choice made of it.
    auto offersBoth = [this] { return Combo("cmWyPart_1")->findText(QStringLiteral("1+2")) >= 0; };
    Partitions(2);
    for (auto [function, both] :
         {std::pair{1, true}, std::pair{2, true}, std::pair{3, true}, std::pair{4, true},
          std::pair{19, true}, std::pair{12, false}, std::pair{13, false}, std::pair{0, false}}) {
        Choose("cmWyRo_1", function);
        EXPECT_EQ(offersBoth(), both) << function;
    }
    // The loop ended with function 0, which never offers "1+2". Function 2 does with two
    // partitions, so its absence below is due to the partition count alone.
    Choose("cmWyRo_1", 2);
    Partitions(1);
    EXPECT_FALSE(offersBoth());
    // With a single partition there is nothing to choose: one entry remains and the list is
    // disabled.
    EXPECT_EQ(Combo("cmWyPart_1")->count(), 1);
    EXPECT_FALSE(Enabled("cmWyPart_1"));
}

TEST_F(OutputLines, UncheckingTheFireResetOfPartition2DropsAutomaticReset) {
    Partitions(2);
    Choose("cmWyRo_2", 2);
    // Output 2 goes to partition 2 before it gets function 10, while output 1 takes the same
    // function in partition 1. The click below must then hit only the first of them.
    Choose("cmWyPart_2", 2);
    Choose("cmWyRo_2", 10);
    Choose("cmWyRo_1", 10); // partition 1 keeps it
    Click("cbResetPPoz2");
    // The chosen function is no longer offered, so the output falls back to 0 and the entry
    // disappears from its list.
    EXPECT_EQ(Chosen("cmWyRo_2"), 0);
    EXPECT_LT(Combo("cmWyRo_2")->findText(QStringLiteral("reset czujek ppoż. automat.")), 0);
    EXPECT_EQ(Chosen("cmWyRo_1"), 10);
    // Checking the option again brings the entry back into the list; the lost choice is not
    // expected to return with it.
    Click("cbResetPPoz2");
    EXPECT_GE(Combo("cmWyRo_2")->findText(QStringLiteral("reset czujek ppoż. automat.")), 0);
}

TEST_F(OutputLines, TransmitterModeNarrowsFunctionsAndHidesPanelOptions) {
    Choose("cmWyRo_1", 2);
    // Latch and silent are checked beforehand, so finding them unchecked later shows that the
    // change of mode cleared them.
    Click("cbWyZatrzask_1");
    Click("cbWyC_1");
    TransmitterMode();
    QList<int> offered;
    for (int i = 0; i < Combo("cmWyRo_1")->count(); ++i)
        offered << Combo("cmWyRo_1")->itemData(i).toInt();
    // The comparison covers the order and the length of the list, so an extra function or another
    // sequence fails too.
    EXPECT_EQ(offered, (QList<int>{0, 2, 8, 9, 12, 13, 14, 15}));
    for (const char* name : {"cbWyZatrzask_1", "cbWyC_1", "cbWyS_1"}) {
        EXPECT_FALSE(Shown(name)) << name;
        // Hiding is not enough: a box left checked would be an option in force that the user can
        // no longer see or change.
        EXPECT_FALSE(Checked(name)) << name;
    }
}

TEST_F(OutputLines, ManualFireResetChecksTheKeypadOptionOfItsPartition) {
    ASSERT_TRUE(Enabled("cbKodAktResetPP1")); // keypad 1 serves partition 1
    // The option starts unchecked, so only the choice of function 11 can have checked it.
    EXPECT_FALSE(Checked("cbKodAktResetPP1"));
    Choose("cmWyRo_1", 11);
    EXPECT_TRUE(Checked("cbKodAktResetPP1"));
}

TEST_F(OutputLines, FollowedLinesAreTheLinesOfTheOutputsPartition) {
    Partitions(2);
    Combo("cmWeGlownaPart_3")->setCurrentIndex(1);
    Choose("cmWyRo_4", 12);
    // Reads the list afresh on each call, since choosing another partition for the output refills
    // it.
    auto lines = [this] {
        QStringList t;
        for (int i = 0; i < Combo("cmWyLSledzona_4")->count(); ++i)
            t << Combo("cmWyLSledzona_4")->itemText(i);
        return t;
    };
    EXPECT_FALSE(lines().contains(QStringLiteral("3")));
    Choose("cmWyPart_4", 2);
    EXPECT_TRUE(lines().contains(QStringLiteral("3")));
    EXPECT_FALSE(lines().contains(QStringLiteral("1")));
}

} // namespace

namespace {

// Which sheet each page shows, and which switches are down: "MM" / "CC" for the sheets, then
// the four switches sbWeMon, sbWeCln, sbWyMon, sbWyCln as 1/0.
QString Sheets(const TFDevice& Form) {
    // With both pages on their first tab and only the two Mon switches down, the result is "MM
    // 1010".
    QString s;
    for (const char* name : {"pgWePowiadomienia", "pgWyPowiadomienia"})
        s += qobject_cast<QTabWidget*>(Form.Control(QLatin1String(name)))->currentIndex() == 0
                 ? QLatin1Char('M')
                 : QLatin1Char('C');
    s += QLatin1Char(' ');
    for (const char* name : {"sbWeMon", "sbWeCln", "sbWyMon", "sbWyCln"})
        s += qobject_cast<QToolButton*>(Form.Control(QLatin1String(name)))->isChecked()
                 ? QLatin1Char('1')
                 : QLatin1Char('0');
    return s;
}

TEST_F(OutputLines, SheetSwitchesOfEitherPageMoveBothSheets) {
    // Clicks one switch and returns the state of both pages after it, so each expectation below is
    // one step of a sequence that builds on the one before.
    auto click = [this](const char* Name) {
        qobject_cast<QToolButton*>(W(QLatin1String(Name)))->click();
        return Sheets(*form).toStdString();
    };
    // Drops messages from the start of the editor, so the check after the clicks covers the clicks
    // alone.
    boxes.shown.clear();
    EXPECT_EQ(Sheets(*form).toStdString(), "MM 1010");
    EXPECT_EQ(click("sbWyCln"), "CC 0101");
    EXPECT_EQ(click("sbWeMon"), "MM 1010");
    EXPECT_EQ(click("sbWeCln"), "CC 0101");
    EXPECT_EQ(click("sbWyMon"), "MM 1010");
    // An ordinary checkable button would come up on a second click and leave no switch down for
    // the shown sheet.
    EXPECT_EQ(click("sbWyMon"), "MM 1010") << "the shown sheet's own switch stays down";
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();

    // A row of the shown sheet that fails its check keeps both sheets where they are.
    Choose("cmWyRo_2", 2);
    Choose("cmWyRRMonA_2", 1); // "Tylko CLIP" with neither direction
    boxes.shown.clear();
    // The switch belongs to the input page and the bad row to the output page, yet the move is
    // refused. The clicked switch comes up again as well, so the switches still match the sheets.
    EXPECT_EQ(click("sbWeCln"), "MM 1010");
    // The joined texts must equal this one message, so a second message or a repetition of it
    // fails.
    EXPECT_EQ(boxes.Texts().join('|').toStdString(),
              "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wyjścia.");
}

} // namespace
